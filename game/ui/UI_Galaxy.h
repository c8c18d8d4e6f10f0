#pragma once
// The galaxy scene's interface root: a label over every discovered star (drawn nearest last, so
// on top), the hint over a tapped undiscovered star, the main panel, the galaxy's popup manager
// and the fades into and out of the scene.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"

class PopupManager;
class Popup_SolarSystemFound;
class UI_GalaxyMain;
class UI_SolarSystemIndicator;
class UI_UndiscoveredIndicator;
class GalaxySolarSystemStar;
namespace vx {
class RectTransform;
}

class UI_Galaxy : public vx::SingletonBehaviour<UI_Galaxy> {
  public:
    ::PopupManager* PopupManager() const { return m_popupManager.Get(); }
    Popup_SolarSystemFound* PopupSolarSystem() const { return m_popupSolarSystem.Get(); }
    UI_GalaxyMain* Main() const { return m_main.Get(); }

    // Scene data.
    vx::Prefab m_solarSystemIndicatorModel;
    vx::Ref<vx::RectTransform> m_indicatorParent;
    vx::Ref<vx::GameObject> m_toggleInventionsButton;
    vx::Ref<UI_UndiscoveredIndicator> m_undiscoveredIndicator;
    // Height of the camera above which the map counts as zoomed out.
    float m_zoomedOutHeight = 11.0f;

    const std::vector<vx::Ref<UI_SolarSystemIndicator>>& Indicators() const { return m_ssIndicators; }

    void InstantiateSolarSystemIndicator(GalaxySolarSystemStar* star);
    void ShowUndiscovered(vx::Transform* node);
    void SetDragging(bool enabled);
    void OnLaunchGalaxyShip();
    void OnLoadSolarSystem();
    void ShowDefaultIndicators();
    void ShowTechIndicators();
    // The canvas point (units, origin at the centre) over a world point of the galaxy camera.
    glm::vec2 GetCanvasPositionFromWorld(const glm::vec3& position) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void OnZoom();

    vx::Ref<::PopupManager> m_popupManager;
    vx::Ref<Popup_SolarSystemFound> m_popupSolarSystem;
    vx::Ref<UI_GalaxyMain> m_main;
    std::vector<vx::Ref<UI_SolarSystemIndicator>> m_ssIndicators;
    std::vector<UI_SolarSystemIndicator*> m_drawOrder;  // as last applied
    vx::Subscription m_zoomSub, m_toggleSub;
    // Held from Awake: the map's stars, camera and manager reach this screen while it is hidden.
    std::vector<vx::Subscription> m_mapSubs;
};
