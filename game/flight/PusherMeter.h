#pragma once
// The boost meter of the in-flight screen: a ring timer that follows the burning pod across the
// screen and shows how much of the window is left, flashes the rank of each boost, and pays and
// shows the coin bonus of the three best ranks.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/animation/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/flight/BoostRankValue.h"
#include "game/flight/SpaceshipMaster.h"

class VisualFX;
namespace vx {
class AnimationPlayer;
class Canvas;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace vx

class PusherMeter : public vx::Component {
public:
    // Settings (scene data).
    vx::Ref<vx::GameObject> m_content;
    std::vector<vx::Ref<vx::Image>> m_scaleables;  // the ring: [0] bg colour, [1] add colour
    vx::Ref<vx::Image> m_colorable;                // the rank flash
    vx::Ref<vx::GameObject> m_rotateNode;
    vx::Ref<vx::Image> m_perfectArea;
    vx::Ref<VisualFX> m_fx;
    vx::Gradient m_bgColor;
    vx::Gradient m_addColor;
    std::vector<vx::Ref<vx::GameObject>> m_texts;  // index = rank value
    glm::vec2 m_positionOffset{0};
    float m_moveSpeed = 10;
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_highlightClip;
    std::string m_disappearClip;
    vx::Ref<vx::ParticleSystem> m_particleInsane;
    vx::Ref<vx::AnimationPlayer> m_coinBonusAnimation;
    vx::Ref<vx::Text> m_coinBonusText;

    void SetEnabled(bool enabled);
    bool IsShown() const;
    void OnBoostStarted(BoostRankValue boost, bool lastPod);
    void OnFlightEnded(SpaceshipMaster::FlightEndCause cause);

    // The coin bonus of a rank for a base bonus b: 16b, 4b, 2b for the three best, else 0.
    static float CoinBonusFor(BoostRankValue::RankValue rank, float base);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ShowText(int index);
    void UpdatePosition();
    glm::vec2 GetCanvasPositionFromWorld(const glm::vec3& p) const;
    vx::Sequence CoinBonusSequence();
    vx::Sequence LastBoostSequence();
    vx::Sequence TextSequence();

    vx::Ref<vx::Canvas> m_canvas;
    vx::Ref<vx::RectTransform> m_canvasRect;
    float m_prevFill = 0;
    vx::Subscription m_flightEndedSub, m_boostStartedSub;
};
