#pragma once
// The map's labels: one over each discovered star (name, population, income per hour, founding
// year, discovery number; or, switched, its invention), and the short hint over an undiscovered
// star that was tapped.

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace vx {
class AnimationPlayer;
class Image;
class RectTransform;
class Text;
}  // namespace vx
class GalaxySolarSystemStar;
class StarLandFX;

class UI_SolarSystemIndicator : public vx::Component, public vx::PointerHandler {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::GameObject> m_hideOnZoomOut;
    vx::Ref<vx::GameObject> m_techContent;
    vx::Ref<vx::GameObject> m_normalContent;
    vx::Ref<vx::Text> m_planetNameText, m_populationText, m_incomeText, m_inventionYearText,
        m_inventionText, m_indexText;
    vx::Ref<vx::RectTransform> m_indexParent;
    vx::Ref<vx::AnimationPlayer> m_toggleFX;
    vx::Ref<vx::Image> m_inputArea;

    GalaxySolarSystemStar* Star() const { return m_solarSystemStar.Get(); }
    vx::RectTransform* Rect() const { return m_rect.Get(); }
    bool Shown() const;
    // The star's world depth: labels of nearer stars draw over farther ones.
    float ParentDepth() const;

    void Initialize(GalaxySolarSystemStar* star);
    void SetZoomedOut(bool zoomedOut);
    void OnBeginDrag();
    void OnEndDrag();
    void ShowDefault();
    void ShowTech();
    void Follow();

    void OnPointerClick(const vx::PointerEvent& e) override;

  private:
    vx::Sequence DelayIncomeUpdate();
    void SetFace(bool tech);

    vx::Ref<vx::RectTransform> m_rect;
    vx::Ref<GalaxySolarSystemStar> m_solarSystemStar;
};

class UI_UndiscoveredIndicator : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::AnimationPlayer> m_animation;

    vx::GameObject* Target() const { return m_target.Get(); }
    bool Showing() const;
    void Show(vx::Transform* node);
    void LateUpdate() override;

  private:
    vx::Sequence HintSequence();

    vx::Ref<vx::GameObject> m_target;
    vx::SequenceHandle m_routine;
};

// The main panel of the map: the launch, back, boost and label-switch buttons.
class UI_GalaxyMain : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_appearClip, m_disappearClip;
    vx::Ref<vx::GameObject> m_incomeBoostButton;

    void Show();
    void Hide();
    void SetButtonsRaycastEnabled(bool enabled);
    void Start() override;

  private:
    std::vector<vx::Ref<vx::Image>> m_childImages;
    std::vector<bool> m_childRaycast;
};
