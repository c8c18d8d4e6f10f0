#pragma once
// Scenes are registered by name with a builder that creates their objects. Loading a scene
// destroys every object not marked to survive, then runs the builder inside a build, so all of
// the scene's creation steps run before any first-frame step. Class-wide data survives.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace vx {

class SceneManager {
public:
    using Builder = std::function<void()>;

    static SceneManager& Current();

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Deferred to the end of the frame; an unknown name is logged and ignored.
    void LoadScene(std::string_view name);
    // At once (start-up, tests). Returns false for an unknown name.
    bool LoadSceneNow(std::string_view name);
    const std::string& ActiveSceneName() const { return m_active; }
    bool HasPendingLoad() const { return !m_pending.empty(); }
    // Called by the frame loop after the deferred destroys.
    void ApplyPendingLoad();

    Event<const std::string&> OnSceneUnloading;  // before the old objects are destroyed
    Event<const std::string&> OnSceneLoaded;     // after the builder and the creation steps

private:
    std::map<std::string, Builder, std::less<>> m_builders;
    std::string m_active;
    std::string m_pending;
};

}  // namespace vx
