#pragma once
// Collects the log lines written while it lives, and keeps the console quiet.

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace testsupport {

class LogCapture {
  public:
    LogCapture() {
        vx::Log::SetConsole(false);
        m_id = vx::Log::AddListener([this](vx::LogLevel level, const std::string& line) {
            lines.push_back(line);
            levels.push_back(level);
        });
    }
    ~LogCapture() {
        vx::Log::RemoveListener(m_id);
        vx::Log::SetConsole(true);
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += (l == line) ? 1 : 0;
        return n;
    }

    std::vector<std::string> lines;
    std::vector<vx::LogLevel> levels;

  private:
    int m_id = 0;
};

}  // namespace testsupport
