#include "game/flight/FlightSettings.h"

namespace FlightSettings {

BoostRankValues BoostValues() {
    using R = BoostRankValue::RankValue;
    BoostRankValues v;
    // Insane is the ring's end zone (its last 7%), so the gold arc the player aims at is exactly
    // the Insane window; each lower rank takes a wider, earlier slice. The shakes follow the art
    // direction: strong and short for Insane, none for the two weakest ranks. The colours are a
    // little translucent: they tint the flash halo over the sky.
    v.Values = {
        {R::Insane, 0.93f, CameraShakeValues(0.55f, 0.25f), glm::vec4(1.00f, 0.16f, 0.72f, 0.85f)},
        {R::Perfect, 0.80f, CameraShakeValues(0.30f, 0.30f), glm::vec4(1.00f, 0.80f, 0.16f, 0.85f)},
        {R::Great, 0.60f, CameraShakeValues(0.12f, 0.25f), glm::vec4(0.30f, 0.95f, 0.36f, 0.85f)},
        {R::Good, 0.35f, CameraShakeValues(0.0f, 0.0f), glm::vec4(0.22f, 0.86f, 1.00f, 0.85f)},
        {R::OK, 0.0f, CameraShakeValues(0.0f, 0.0f), glm::vec4(0.82f, 0.84f, 0.88f, 0.85f)},
    };
    return v;
}

vx::AnimationCurve BoostCurve() {
    // Rising and steepening towards the end: waiting pays, and the last instants pay most. A tap
    // at once still gives a third of the force, so an early tap climbs less but never stalls;
    // past 1 (inside the grace) the force keeps the top value rather than dropping.
    vx::AnimationCurve c;
    c.AddKey(0.0f, 0.34f, 0.0f, 0.25f);
    c.AddKey(0.5f, 0.52f, 0.45f, 0.45f);
    c.AddKey(0.85f, 0.80f, 1.3f, 1.3f);
    c.AddKey(1.0f, 1.0f, 1.2f, 0.0f);
    return c;
}

vx::Gradient MeterBackground() {
    // A dark, translucent track under the fill so the ring reads over any sky.
    return vx::Gradient(
        {{glm::vec3(0.05f, 0.07f, 0.16f), 0.0f}, {glm::vec3(0.08f, 0.1f, 0.22f), 1.0f}},
        {{0.55f, 0.0f}, {0.45f, 1.0f}});
}

vx::Gradient MeterFill() {
    // Cool while there is time, hot magenta as the window closes: the colour itself says "now".
    return vx::Gradient({{glm::vec3(1.0f, 0.16f, 0.72f), 0.0f},
                         {glm::vec3(1.0f, 0.78f, 0.18f), 0.2f},
                         {glm::vec3(0.35f, 0.95f, 0.45f), 0.55f},
                         {glm::vec3(0.25f, 0.85f, 1.0f), 1.0f}},
                        {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

}  // namespace FlightSettings
