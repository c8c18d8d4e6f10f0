#pragma once
// The game's achievements and the identifiers the achievement service knows them by.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class AchievementIDs {
public:
    enum class ID : std::int32_t {
        FastLifter = 0,
        Gold = 1,
        Insane = 2,
        BurntButt = 3,
        Colonizer = 4,
        Master = 5,
        CriminalPunisher = 6,
        Insanotron = 7,
        ANewStart = 8,
        PreciseExploder = 9,
    };
    static constexpr int Count = 10;

    // The local service is ours, so its identifiers are the achievements' own names: they read
    // plainly in the save.
    static constexpr std::array<std::string_view, Count> PlatformIDs = {
        "FastLifter", "Gold",        "Insane",     "BurntButt", "Colonizer",
        "Master",     "CriminalPunisher", "Insanotron", "ANewStart", "PreciseExploder"};

    static std::string_view GetPlatformID(ID id) { return PlatformIDs[std::size_t(id)]; }
    static std::optional<ID> FromPlatformID(std::string_view platformId) {
        for (int i = 0; i < Count; ++i)
            if (PlatformIDs[std::size_t(i)] == platformId) return ID(i);
        return std::nullopt;
    }
};

class LeaderboardID {
public:
    enum class ID : std::int32_t { HighestAltitude = 0, HighestPopulation = 1, DeadAstronauts = 2 };
    static constexpr int Count = 3;
    static constexpr std::array<std::string_view, Count> PlatformIDs = {
        "HighestAltitude", "HighestPopulation", "DeadAstronauts"};

    static std::string_view GetPlatformID(ID id) { return PlatformIDs[std::size_t(id)]; }
    static bool Valid(int id) { return id >= 0 && id < Count; }
};
