#include "game/content/SoundWarmUp.h"

#include "game/audio/AudioMaster.h"
#include "game/content/GenericSounds.h"
#include "game/content/RocketSounds.h"
#include "game/content/ScreenSounds.h"
#include "game/content/WorldSounds.h"

SoundWarmUp::SoundWarmUp()
    : m_thread([] {
          // In the order the solar-system scene asks for them.
          RocketSounds::Sounds();
          GenericAudio generic;
          BuildGenericSounds(generic);
          ScreenSounds::Get();
          WorldSounds::AstronautBoard();
          WorldSounds::LaunchRadio();
          WorldSounds::PodConstructBegin();
          WorldSounds::PodConstructEnd();
          WorldSounds::VisitorBeep();
      }) {}

SoundWarmUp::~SoundWarmUp() {
    if (m_thread.joinable()) m_thread.join();
}
