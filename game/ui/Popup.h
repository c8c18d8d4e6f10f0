#pragma once
// A modal panel (settings, offline income, level-up, …). Popups live under a PopupManager, which
// shows one at a time; opening and closing play optional clips, and while any popup animates the
// whole popup system refuses further requests and the flight ignores taps.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PopupManager;
namespace vx {
class AnimationClip;
class AnimationPlayer;
}  // namespace vx

class Popup : public vx::Component {
  public:
    // Every popup type with its stored value (a 32-bit integer in scene data; 12 is unused) and
    // its name in snapshots and logs, side by side so the two cannot drift apart.
#define VX_POPUP_TYPES(X)    \
    X(Settings, 0)           \
    X(Help, 1)               \
    X(SolarSystemFound, 2)   \
    X(LevelUp, 3)            \
    X(SolarSystemWelcome, 4) \
    X(OfflineIncome, 5)      \
    X(EarthTransmission, 6)  \
    X(VideoFailed, 7)        \
    X(VoyagerMessage, 8)     \
    X(HatchFound, 9)         \
    X(LostAstronauts, 10)    \
    X(QuitDialog, 11)        \
    X(Hospital, 13)          \
    X(NotificationPrompt, 14) \
    X(Achievements, 15)      \
    X(Leaderboards, 16)
#define VX_POPUP_TYPE_VALUE(name, value) name = value,
    enum class Type : std::int32_t { VX_POPUP_TYPES(VX_POPUP_TYPE_VALUE) };
#undef VX_POPUP_TYPE_VALUE
    // The screen whose manager a popup-open button addresses.
    enum class Parent : std::int32_t { SolarSystem = 0, Galaxy = 1, Generic = 2 };

    static std::string_view TypeName(Type type);

    // Scene data. m_content must be a child of the popup's node, never the node itself.
    Type m_type = Type::Settings;
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::shared_ptr<const vx::AnimationClip> m_appearAnimation;
    std::shared_ptr<const vx::AnimationClip> m_disappearAnimation;

    virtual bool ReadyToOpen() const {
        return m_readyToOpen;
    }
    // The start-up step: once, when the popup is first active in its scene. Subclasses that
    // extend it call it first.
    void Start() override;
    virtual void Open();
    virtual void Close();

    void SetReadiness(bool ready) {
        m_readyToOpen = ready;
    }
    void SetClips(vx::AnimationPlayer* animator, std::shared_ptr<const vx::AnimationClip> appear,
                  std::shared_ptr<const vx::AnimationClip> disappear);
    void PlayAnimation(const std::shared_ptr<const vx::AnimationClip>& clip);
    void StopOnGoingRoutine();

    PopupManager* Manager() const {
        return m_popupManager.Get();
    }
    // The content is shown: opening, open or closing.
    bool IsShown() const;

    void OnDisable() override;

    Popup();
    ~Popup() override;

  protected:
    vx::Ref<PopupManager> m_popupManager;

  private:
    friend class PopupManager;
    // Every popup alive, in the order made: a manager's start picks its own from these instead
    // of asking every object of its screen.
    static inline std::vector<Popup*> s_all;
    vx::Sequence OpenSequence();
    vx::Sequence CloseSequence();
    // Opens once no popup animates any more (checked at once, then every frame).
    vx::Sequence OpenWhenIdle();
    bool HasClip(const std::shared_ptr<const vx::AnimationClip>& clip) const;
    void FinishActing();

    bool m_readyToOpen = false;
    bool m_acting = false;  // this popup's open or close animation holds the shared flag
    vx::SequenceHandle m_onGoingRoutine;
};
