/*
 * Hides both variants first, then shows the one chosen by RunningOnAndroid.
 */
#include "game/ui/PlatformSpecificObject.h"

#include "game/widgets/UiNodes.h"

void PlatformSpecificObject::Start() {
    SetNodeShown(m_iosObject, false);
    SetNodeShown(m_androidObject, false);
    SetNodeShown(RunningOnAndroid() ? m_androidObject : m_iosObject, true);
}
