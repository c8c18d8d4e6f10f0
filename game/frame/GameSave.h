#pragma once
// The game's save schema over Save: every key with its type and default, the composed keys of
// solar systems and planets, and the saved record of one solar system. Nothing is cached; every
// read goes to the store and every write goes back at once.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/Constants.h"

class GameSave {
  public:
    // One solar system as stored. Each read makes a fresh record; changes reach the store only
    // through SaveSolarSystemData.
    struct SolarSystemData {
        // The values of GalaxySolarSystemStar::Status, stored as an int.
        static constexpr int Undiscovered = 0;
        static constexpr int Discovered = 1;

        std::string Name;
        int ID = 0;
        int DiscoveredSeqIndex = 0;  // 1-based order of discovery; 0 = never discovered
        int FoundingYear = Constants::StartYear;
        int Population = 0;
        int PodCount = 5;
        int AstronautsInShip = 0;
        int Status = Undiscovered;

        SolarSystemData() = default;
        SolarSystemData(std::string name, int id, int discoveredSeqIndex, int foundingYear,
                        int population, int podCount, int astronautsInShip, int status)
            : Name(std::move(name)),
              ID(id),
              DiscoveredSeqIndex(discoveredSeqIndex),
              FoundingYear(foundingYear),
              Population(population),
              PodCount(podCount),
              AstronautsInShip(astronautsInShip),
              Status(status) {}
        bool operator==(const SolarSystemData&) const = default;
    };

    static void SaveCoinCount(float count);
    static float GetCoinCount();

    static int GetBestScore();
    // A higher score than the stored best stores it with the rocket's height at that moment
    // (the caller owns the rocket and passes its y). Every score is then offered to the
    // highest-altitude leaderboard.
    static void SaveBestScore(int score, float rocketHeight);
    // -1 until a best score has been stored.
    static float GetHighscoreAltitude();

    static void AddDeadAstronauts(int amount);
    static int GetDeadAstronauts();

    static void SaveDiscoveredSolarSystemCount(int count);
    // Read as 1 .. SolarSystemCount: a count outside it is clamped (with a warning).
    static int GetDiscoveredSolarSystemCount();
    // A galaxy-ship launch paid for whose trip has not founded a system yet (the game was left
    // mid-flight): the next launch is not paid again.
    static void SetGalaxyShipLaunchPaid(bool paid);
    static bool IsGalaxyShipLaunchPaid();
    static void SaveCurrentSolarSystemIndex(int index);
    static int GetCurrentSolarSystemIndex();

    static void OnLaunch();
    static int GetLaunchCount();
    // One in-game year per ten launches, from Constants::StartYear.
    static int GetYear();

    static void SaveDoubleIncomeSecondsLeft(int seconds);
    static int GetDoubleIncomeSecondsLeft();
    static void SaveVoyagerIncomeSecondsLeft(int seconds);
    static int GetVoyagerIncomeSecondsLeft();

    // The offline-income offer on screen, kept until the player collects it so a quit or a
    // scene change cannot lose it. 0 means none; a damaged value (negative, not finite) too.
    static void SavePendingOfflineIncome(float amount, bool doubled);
    static float GetPendingOfflineIncome();
    static bool IsPendingOfflineIncomeDoubled();
    static void ClearPendingOfflineIncome();

    static void SaveCapsuleIndex(int index);
    static int GetCapsulesIndex();
    static void SaveCapsuleFound(int index);
    static bool IsCapsuleFound(int index);

    static void SetNotificationsEnabled(bool enabled);
    static bool IsNotificationsEnabled();
    static void SetHospitalNewSignShown();
    static bool HasHospitalNewSignShown();
    static bool HasVisitedGalaxy();

    // Composed keys: "SolarSystem" + index + field, and the planet population of the running
    // scene's solar system, "SolarSystem" + seed + "PlanetPopulation" + planet.
    static std::string SolarSystemKey(int index, std::string_view field);
    static std::string PlanetPopulationKey(int seed, int planetIndex);

    static SolarSystemData GetSolarSystemData(int index);
    // Stores the eight fields in order; the "ID" key always receives `index`.
    static void SaveSolarSystemData(int index, const SolarSystemData& data);
    // Only the discovery position of one record (one read, for the price curves). Positions are
    // read as 0 (never discovered) .. SolarSystemCount; others are clamped (with a warning).
    static int GetDiscoveredSeqIndex(int index);
    // Only the population of one record (one read), read as GetSolarSystemData reads it.
    static int GetSolarSystemPopulation(int index);
    // Indices 0..SolarSystemCount, then the home system as the last element (52 records).
    static std::vector<SolarSystemData> GetAllSolarSystemsData();
    // The home system plus every index 0..SolarSystemCount.
    static int GetTotalPopulation();

    // Keyed by Constants::CurrentSeed, so the same planet index of two systems never collides.
    static void SavePlanetPopulation(int planetIndex, int count);
    static int GetPlanetPopulation(int planetIndex);

    // Scores for the leaderboards, raised where the save learns of them; the social services
    // listen and forward them, so the save does not depend on that layer.
    static inline vx::Event<long long> OnHighestPopulationReport;
    static inline vx::Event<long long> OnHighestAltitudeReport;
};
