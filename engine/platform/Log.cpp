/*
 * Sends each message to stderr, to an optional log file and to registered listeners. One mutex
 * guards the shared state, which is built on first use, so logging works before any set-up call.
 * Write does its console and file output under that lock, then calls a copy of the listeners after
 * releasing it.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

namespace vx {

namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    bool consoleEnabled = true;
    std::map<int, Log::Listener> listeners;
    int nextId = 0;

    LogState() {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console = std::make_shared<spdlog::logger>("vornaxis", sink);
        console->set_pattern("[%l] %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

std::string Log::Quote(std::string_view text, std::size_t maxChars) {
    std::string out = "\"";
    std::size_t chars = 0, i = 0;
    for (; i < text.size() && chars < maxChars; ++chars) {
        // Unsigned, so that bytes from 0x80 up compare as large values and not as negative ones.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A whole UTF-8 sequence at a time, so the cut never splits a character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        if (i + len > text.size()) len = text.size() - i;
        if (len == 1 && (c < 0x20 || c == 0x7f))
            out += '?';  // one line per entry
        else
            out.append(text.substr(i, len));
        i += len;
    }
    out += '"';
    // Bytes remain only when maxChars ended the loop. "héllo" with a limit of 2 gives "hé" in
    // quotes, then the mark and the full size, 6 bytes.
    if (i < text.size()) out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        // The message goes in as an argument, so braces in it are not read as format fields.
        if (s.consoleEnabled) s.console->log(ToSpd(level), "{}", message);
        if (s.file) {
            s.file->log(ToSpd(level), "{}", message);
            // Flushed per message, so the last entries reach the file even if the process then
            // dies.
            s.file->flush();
        }
        listeners = s.listeners;
    }
    const std::string text(message);
    // Called without the lock, so a listener may itself log, add or remove listeners without
    // deadlock. A listener removed meanwhile can still get this message from the copy.
    for (auto& [id, fn] : listeners) fn(level, text);
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& s = State();
    try {
        // False means append, so earlier entries survive. The sink throws if the file cannot be
        // opened, which leaves any log file already in use in place.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        auto logger = std::make_shared<spdlog::logger>("vornaxis-file", sink);
        logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        std::lock_guard lock(s.mutex);
        s.file = logger;
        return true;
    } catch (const std::exception& e) {
        std::lock_guard lock(s.mutex);
        // Goes straight to the console logger: Write would lock the mutex already held here. It
        // therefore shows even with the console switched off.
        s.console->warn("Cannot open the log file {}: {}", file.string(), e.what());
        return false;
    }
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    // The state holds the last reference, so the reset closes the file.
    State().file.reset();
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

int Log::AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    // Ids start at 1 and are not reused after removal; the map's order makes listeners run in the
    // order they were added.
    int id = ++State().nextId;
    State().listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    // An unknown or already removed id does nothing.
    State().listeners.erase(id);
}

}  // namespace vx
