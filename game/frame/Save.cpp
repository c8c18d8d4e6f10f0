/*
 * Reads and writes typed values in the preference store. Numbers and strings pass straight
 * through, while booleans and vectors are assembled from the int and float calls, so a bool and an
 * int of the same name share one entry. Each vector getter relies on the exact suffixes its setter
 * writes. Code that needs to know about a first launch must ask before FirstLaunch clears the
 * flag.
 */
#include "game/frame/Save.h"

#include <exception>

#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"

namespace {

constexpr std::string_view kFirstLaunchKey = "IsFirstLaunch";

std::string Suffixed(std::string_view name, std::string_view suffix) {
    // No separator is added: "Foo" with "Vector3X" becomes "FooVector3X". Changing this would
    // orphan vectors already saved.
    std::string key(name);
    key += suffix;
    return key;
}

}  // namespace

bool Save::IsFirstLaunch() {
    // An absent key reads as 1, so an empty store counts as a first launch.
    return vx::Prefs().GetInt(kFirstLaunchKey, 1) == 1;
}

void Save::FirstLaunch() {
    if (!IsFirstLaunch()) return;
    vx::Log::Info("First launch initialized.");
    SetBool(kFirstLaunchKey, false);
}

bool Save::HasKey(std::string_view name) {
    return vx::Prefs().HasKey(name);
}

int Save::GetInt(std::string_view name, int defaultValue) {
    return vx::Prefs().GetInt(name, defaultValue);
}

void Save::SetInt(std::string_view name, int value) {
    vx::Prefs().SetInt(name, value);
}

float Save::GetFloat(std::string_view name, float defaultValue) {
    return vx::Prefs().GetFloat(name, defaultValue);
}

void Save::SetFloat(std::string_view name, float value) {
    vx::Prefs().SetFloat(name, value);
}

std::string Save::GetString(std::string_view name) {
    return vx::Prefs().GetString(name, "");
}

void Save::SetString(std::string_view name, std::string_view value) {
    vx::Prefs().SetString(name, value);
}

bool Save::GetBool(std::string_view name, bool defaultValue) {
    return vx::Prefs().GetInt(name, defaultValue ? 1 : 0) == 1;
}

bool Save::SetBool(std::string_view name, bool value) {
    try {
        vx::Prefs().SetInt(name, value ? 1 : 0);
        // Must directly follow the write, as it reports on the latest one.
        return vx::Prefs().LastWriteOk();
    } catch (const std::exception& e) {
        vx::Log::Warning("Could not store " + std::string(name) + ": " + e.what());
        return false;
    }
}

void Save::SetVector2(std::string_view name, const glm::vec2& v) {
    SetFloat(Suffixed(name, "Vector2X"), v.x);
    SetFloat(Suffixed(name, "Vector2Y"), v.y);
}

glm::vec2 Save::GetVector2(std::string_view name) {
    return glm::vec2(GetFloat(Suffixed(name, "Vector2X"), 0.0f),
                     GetFloat(Suffixed(name, "Vector2Y"), 0.0f));
}

void Save::SetVector3(std::string_view name, const glm::vec3& v) {
    SetFloat(Suffixed(name, "Vector3X"), v.x);
    SetFloat(Suffixed(name, "Vector3Y"), v.y);
    SetFloat(Suffixed(name, "Vector3Z"), v.z);
}

glm::vec3 Save::GetVector3(std::string_view name, const glm::vec3& defaultValue) {
    // X alone decides whether a vector was saved, so a stored zero vector is returned as zero, not
    // as the default.
    if (!HasKey(Suffixed(name, "Vector3X"))) return defaultValue;
    return glm::vec3(GetFloat(Suffixed(name, "Vector3X"), 0.0f),
                     GetFloat(Suffixed(name, "Vector3Y"), 0.0f),
                     GetFloat(Suffixed(name, "Vector3Z"), 0.0f));
}

void Save::DeleteSaveData() {
    // This removes the first-launch flag too, so IsFirstLaunch is true again.
    vx::Prefs().DeleteAll();
}
