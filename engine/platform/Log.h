#pragma once
// The platform log: information, warning and error lines to standard error and, once a data dir
// is known, to <data dir>/vornaxis.log. Listeners see every line (the cheats' on-screen log).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // `text` in double quotes for a log line: at most `maxChars` characters of it (then "…" and
    // its full size), control characters shown as '?'. For values that come from a save or from
    // outside, which may be of any size or content.
    static std::string Quote(std::string_view text, std::size_t maxChars = 200);

    // Adds the log file (appending). Returns false, with a warning on standard error, if it
    // cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // Standard error output on or off (tests keep it quiet).
    static void SetConsole(bool enabled);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace vx
