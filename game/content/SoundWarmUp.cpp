#include "game/content/SoundWarmUp.h"

#include "game/audio/AudioMaster.h"
#include "game/content/GenericSounds.h"
#include "game/content/RocketSounds.h"
#include "game/content/ScreenSounds.h"
#include "game/content/WorldSounds.h"

void WarmUpSounds() {
    // In the order the solar-system scene asks for them: the shared sounds and the
    // visitors' as its controllers are built, the launch tower's, the screens', and the
    // rocket's last, when the rocket is assembled on the scene's first frame.
    GenericAudio generic;
    BuildGenericSounds(generic);
    WorldSounds::VisitorBeep();
    WorldSounds::AstronautBoard();
    WorldSounds::LaunchRadio();
    WorldSounds::PodConstructBegin();
    WorldSounds::PodConstructEnd();
    ScreenSounds::Get();
    RocketSounds::Sounds();
}
