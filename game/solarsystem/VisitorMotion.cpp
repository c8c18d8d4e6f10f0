/*
 * Shared orbit, ping and first-time marker for a visitor, kept as free functions without state of
 * their own. The caller owns the axis and the ping timer and passes them to Orbit every frame; the
 * save remembers whether the marker was shown.
 */
#include "game/solarsystem/VisitorMotion.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/frame/Save.h"
#include "game/frame/Constants.h"

namespace VisitorMotion {

namespace {
constexpr float kOrbitDegreesPerSecond = 15.0f;
constexpr float kPingIntervalSeconds = 2.0f;
}  // namespace

glm::vec3 RandomAxis() {
    const glm::vec3 axis(Constants::GetTrueRandomFloat(-1, 1), Constants::GetTrueRandomFloat(-1, 1),
                         Constants::GetTrueRandomFloat(-1, 1));
    // The axis is not normalised; only a nearly zero vector is replaced, by straight up.
    return glm::length(axis) < 1e-3f ? glm::vec3(0, 1, 0) : axis;
}

void ShowTapOnce(std::string_view shownKey, vx::Transform& visitor) {
    if (Save::GetBool(shownKey, false)) return;
    OnTapMarker.Invoke(&visitor);
    Save::SetBool(shownKey, true);
}

bool Orbit(vx::Transform& visitor, const vx::Transform& centre, const glm::vec3& axis,
           float& pingTimer, const AudioClipData& ping) {
    const float dt = vx::Time::DeltaTime();
    // At 15 degrees per second a full circle takes 24 seconds.
    visitor.RotateAround(centre.Position(), axis, dt * kOrbitDegreesPerSecond);
    pingTimer += dt;
    if (pingTimer <= kPingIntervalSeconds) return false;
    // A visitor built without a ping stays silent instead of logging every two seconds.
    if (AudioManager* am = AudioManager::Instance(); am && ping.IsValid()) am->PlaySFX(ping);
    pingTimer = 0;
    // Reported even when no sound played, so the caller's visual cue keeps its rhythm.
    return true;
}

}  // namespace VisitorMotion
