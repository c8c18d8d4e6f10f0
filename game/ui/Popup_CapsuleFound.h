#pragma once
// A capsule satellite was tapped: it offers a capsule nobody has found yet (fixed when the
// popup starts, once per scene), which a rewarded video opens and the apply button mounts.

#include "engine/core/GameObject.h"
#include "game/solarsystem/BoxItem.h"
#include "game/ui/Popup.h"

namespace vx {
class Image;
class Text;
}  // namespace vx

class Popup_CapsuleFound : public Popup {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_capsuleName;
    vx::Ref<vx::GameObject> m_satelliteParent;
    vx::Ref<vx::GameObject> m_capsuleParent;
    vx::Ref<vx::GameObject> m_popupDefault;  // before the video
    vx::Ref<vx::GameObject> m_popupOpened;   // after it
    vx::Ref<vx::Image> m_flag;               // shows the capsule's flag

    // The capsule offered (none while every capsule is found). Points into the vessel library's
    // catalogue, which lives as long as the scene.
    const BoxItem* Capsule() const { return m_capsule; }

    void Start() override;
    // Button actions.
    void OpenHatch();
    void ApplyCapsule();
    void OnAdSuccess();
    void OnAdFailed();

  private:
    const BoxItem* m_capsule = nullptr;
};
