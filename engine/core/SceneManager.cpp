/*
 * Changes scenes in two steps: LoadScene only records a known name, and ApplyPendingLoad later
 * makes the change through LoadSceneNow.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace vx {

SceneManager& SceneManager::Current() { return Engine::Current().Scenes(); }

void SceneManager::Register(std::string name, Builder builder) {
    m_builders[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const { return m_builders.find(name) != m_builders.end(); }

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered.");
        return;
    }
    // A later request before the change replaces this one.
    m_pending = std::string(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered.");
        return false;
    }
    Builder builder = it->second;  // copy: a builder may register scenes
    OnSceneUnloading(m_active);
    World::Current().DestroyAllExceptSurvivors();
    m_active = std::string(name);
    // Cleared before the builder runs: a LoadScene call made by the builder stays pending, one
    // made by an unloading handler is dropped.
    m_pending.clear();
    {
        BuildScope build;
        builder();
    }
    OnSceneLoaded(m_active);
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (m_pending.empty()) return;
    // Copied because LoadSceneNow holds only a view, and an unloading handler calling LoadScene
    // would overwrite m_pending under it.
    std::string name = m_pending;
    LoadSceneNow(name);
}

}  // namespace vx
