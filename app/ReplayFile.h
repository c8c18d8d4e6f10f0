#pragma once
// A recording of one run, enough to play it again exactly: what the run started from (the save's
// rows, the options that shape play, the cosmetic seed, the clock, the screen), every frame time,
// every input event with its frame, and the `game` snapshot it ended with.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputRecording.h"

struct SaveRow {
    std::string key, kind;  // kind: int | float | string
    nlohmann::json value;
};

struct ScreenChange {
    long long frame = 0;  // applied before this frame
    int width = 0, height = 0;
    float dpi = 96;
};

struct ReplayFile {
    static constexpr int kFormat = 1;

    int format = kFormat;
    std::string version;      // of the game that recorded it
    nlohmann::json options;   // the command-line options that shape play (see GameApp)
    std::uint64_t trueRandomSeed = 0;
    std::int64_t clockStartMs = 0;  // the device clock at the start, ms since 1970 UTC
    std::vector<SaveRow> save;
    std::optional<float> frameTime;  // every frame had this time (headless)...
    std::vector<float> frameTimes;   // ...or each frame its own (a window)
    long long frames = 0;
    std::vector<ScreenChange> screens;
    std::vector<vx::RecordedInput> events;
    nlohmann::json final;  // the game snapshot after the last frame

    float FrameTime(long long frame) const {
        return frameTime ? *frameTime : frameTimes[std::size_t(frame)];
    }

    // One line saying why a file is refused when it is not a recording this game can play.
    static std::optional<ReplayFile> Load(const std::filesystem::path& path, std::string* error);
    bool Write(const std::filesystem::path& path, std::string* error) const;
    // Writes an already serialized recording.
    static bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error);
    // The events and frame times as text, kept from one Serialize of a growing recording to the
    // next (each round's file holds the run so far), so only what was added is written again.
    struct SerializedArrays {
        std::size_t events = 0, frameTimes = 0;  // how many of each the texts hold
        std::string eventsText, frameTimesText;
    };
    // The same text with or without `kept`.
    std::string Serialize(SerializedArrays* kept = nullptr) const;
};

// The rows of a save file as they are stored (read-only; the game may hold it open).
bool ReadSaveRows(const std::filesystem::path& file, std::vector<SaveRow>& rows, std::string* error);
// A fresh save file in `dataDir` holding exactly `rows`.
bool WriteSaveRows(const std::filesystem::path& dataDir, const std::vector<SaveRow>& rows,
                   std::string* error);

// The first field where two snapshots differ, as "path: recorded A, replayed B"; none if equal.
std::optional<std::string> FirstDifference(const nlohmann::json& recorded,
                                           const nlohmann::json& replayed,
                                           const std::string& path = "game");
