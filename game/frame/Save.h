#pragma once
// The typed wrapper over the preference store: booleans as the ints 1/0, vectors as one float
// key per component, and the first-launch flag. Nothing is cached: every call goes to the store.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

class Save {
  public:
    static bool IsFirstLaunch();
    // On the very first run: logs it and clears the flag; afterwards does nothing.
    static void FirstLaunch();

    static bool HasKey(std::string_view name);
    static int GetInt(std::string_view name, int defaultValue);
    static void SetInt(std::string_view name, int value);
    static float GetFloat(std::string_view name, float defaultValue);
    static void SetFloat(std::string_view name, float value);
    // An absent key reads as the empty string.
    static std::string GetString(std::string_view name);
    static void SetString(std::string_view name, std::string_view value);

    // True only when the stored int is exactly 1 (a stored 2 reads as false).
    static bool GetBool(std::string_view name, bool defaultValue);
    // False when the store refused the write; callers may ignore it.
    static bool SetBool(std::string_view name, bool value);

    static void SetVector2(std::string_view name, const glm::vec2& v);
    // Absent components read as 0.
    static glm::vec2 GetVector2(std::string_view name);
    static void SetVector3(std::string_view name, const glm::vec3& v);
    // `defaultValue` unless the X component exists; then absent Y/Z read as 0.
    static glm::vec3 GetVector3(std::string_view name, const glm::vec3& defaultValue);

    // Deletes every key: the game is back to a fresh install.
    static void DeleteSaveData();
};
