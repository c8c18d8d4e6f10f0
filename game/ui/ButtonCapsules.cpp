/*
 * Shows the current capsule's icon and switches the notification badge on request; the icon is set
 * at start and again whenever UpdateIcon is called.
 */
#include "game/ui/ButtonCapsules.h"

#include "engine/ui/Image.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/widgets/UiNodes.h"

void ButtonCapsules::Start() {
    UpdateIcon();
}

void ButtonCapsules::UpdateIcon() {
    VesselLibrary* library = VesselLibrary::Instance();
    const BoxItem* current = library ? library->CurrentCapsule : nullptr;
    // With no library or no current capsule the image keeps its texture.
    if (m_capsuleImage && current) m_capsuleImage->texture = CapsuleCatalogue::Icon(current->Index);
}

void ButtonCapsules::SetNotification(bool enabled) {
    SetNodeShown(m_notification, enabled);
}

bool ButtonCapsules::NotificationShown() const {
    return NodeShown(m_notification);
}
