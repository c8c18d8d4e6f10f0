#pragma once
// Small helpers for the platform tests: a scratch folder per test, a log catcher, and a guard
// that puts environment variables back as they were.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace vx::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vx-platform-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Collects error lines while it lives, and keeps standard error quiet.
class LogCatcher {
public:
    LogCatcher() {
        Log::SetConsole(false);
        m_id = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    ~LogCatcher() {
        Log::RemoveListener(m_id);
        Log::SetConsole(true);
    }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    int m_id = 0;
};

class EnvGuard {
public:
    explicit EnvGuard(std::vector<std::string> names) {
        for (auto& n : names) {
            const char* v = getenv(n.c_str());
            m_saved.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~EnvGuard() {
        for (auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // nullptr unsets.
    static void Put(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

}  // namespace vx::test
