/*
 * Maps typed game progress onto single keys in Save, with each getter supplying the default for a
 * key not yet written. Setters store numbers as given; the getters for coins, people, discovery
 * counts and pending income bound or reject bad values, so damage is handled on reading. A solar
 * system is spread over eight composed keys and rebuilt from them at each request. Planet counts
 * also depend on Constants::CurrentSeed, so SetSeed must have run before they are read or written.
 * Best scores and planet populations are stored first and reported through events afterwards.
 */
#include "game/frame/GameSave.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/platform/Log.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/Constants.h"

namespace {

// Field names of the composed solar-system keys.
constexpr std::string_view kName = "Name";
// These spellings are part of the stored keys; changing one makes existing saves fall back to the
// default for that field.
constexpr std::string_view kID = "ID";
constexpr std::string_view kDiscoveredSeqIndex = "DiscoveredSeqIndex";
constexpr std::string_view kFoundingYear = "FoundingYear";
constexpr std::string_view kPopulation = "Population";
constexpr std::string_view kPodCount = "PodCount";
constexpr std::string_view kAstronautsInShip = "AstronautsInShip";
constexpr std::string_view kStatus = "Status";

// Used when a record has no pod count yet; keep it equal to the initial PodCount in
// SolarSystemData.
constexpr int kDefaultPodCount = 5;

// 32-bit counters wrap like the store's ints rather than overflowing (undefined in C++).
int WrapAdd(int a, int b) {
    // Unsigned addition is defined to wrap, so 2147483647 plus 1 comes back as -2147483648.
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

// Save tools write these files too. Some values are read every frame: one line per odd key.
void WarnOnce(const std::string& key, const std::string& message) {
    // Lasts for the whole run and remembers keys, not values: a second, different bad value under
    // the same key is not logged.
    static std::set<std::string> warned;
    if (warned.insert(key).second) vx::Log::Warning(message);
}

// People counts below zero mean nobody. Far above anything a thousand-person system reaches,
// the sums over every system, planet and ship would overflow 32 bits.
constexpr int kMaxStoredPeople = 1'000'000;

// A stored -3 reads as 0 and 5000000 as 1000000. The store itself keeps the odd number until
// something writes that key again.
int PeopleCount(const std::string& key) {
    const int stored = Save::GetInt(key, 0);
    const int count = std::clamp(stored, 0, kMaxStoredPeople);
    if (count != stored)
        WarnOnce(key, "Saved count \"" + key + "\" is " + std::to_string(stored) + "; using " +
                          std::to_string(count) + ".");
    return count;
}

// Prices are compared with the balance rounded up, so a purchase may leave it up to one coin
// below zero; a lower balance is damage and reads as none.
constexpr float kLowestBalance = -1.0f;
// "999T", the largest balance the coin counter shows in full. A save tool's 1e308 or 9e999
// reads as infinity, which no price or text can use.
constexpr float kHighestBalance = 999e12f;

std::string CapsuleFoundKey(int index) {
    return std::string(SaveKeys::CapsuleFoundPrefix) + std::to_string(index);
}

}  // namespace

void GameSave::SaveCoinCount(float count) {
    Save::SetFloat(SaveKeys::CoinCount, count);
}

// A balance of -0.5 is returned unchanged, while exactly -1 reads as 0 because the lower
// comparison is strict.
float GameSave::GetCoinCount() {
    const float coins =
        Save::GetFloat(SaveKeys::CoinCount, static_cast<float>(Constants::CoinStartAmount));
    if (coins > kHighestBalance) {
        // The suffix gives this warning its own entry in WarnOnce, so it does not silence the one
        // for a low balance.
        WarnOnce(std::string(SaveKeys::CoinCount) + " (too large)",
                 "Saved coin balance " + std::to_string(coins) + " is beyond what can be shown; using " +
                     std::to_string(kHighestBalance) + ".");
        return kHighestBalance;
    }
    // NaN fails this comparison and the one above, so it also ends up as 0.
    if (coins > kLowestBalance) return coins;
    WarnOnce(std::string(SaveKeys::CoinCount),
             "Saved coin balance " + std::to_string(coins) + " is below zero; using 0.");
    return 0.0f;
}

int GameSave::GetBestScore() {
    return Save::GetInt(SaveKeys::BestScore, 0);
}

void GameSave::SaveBestScore(int score, float rocketHeight) {
    // Strictly greater, so an equal score keeps the earlier height. With nothing stored the best
    // is 0, and a score of 0 therefore leaves the altitude at its -1 default.
    if (GetBestScore() < score) {
        Save::SetFloat(SaveKeys::HighscoreAltitude, rocketHeight);
        Save::SetInt(SaveKeys::BestScore, score);
    }
    OnHighestAltitudeReport.Invoke(score);
}

float GameSave::GetHighscoreAltitude() {
    return Save::GetFloat(SaveKeys::HighscoreAltitude, -1.0f);
}

void GameSave::AddDeadAstronauts(int amount) {
    Save::SetInt(SaveKeys::DeadAstronauts, WrapAdd(GetDeadAstronauts(), amount));
}

int GameSave::GetDeadAstronauts() {
    return Save::GetInt(SaveKeys::DeadAstronauts, 0);
}

void GameSave::SaveDiscoveredSolarSystemCount(int count) {
    Save::SetInt(SaveKeys::DiscoveredSolarSystems, count);
}

int GameSave::GetDiscoveredSolarSystemCount() {
    const int stored = Save::GetInt(SaveKeys::DiscoveredSolarSystems, 1);
    const int count = std::clamp(stored, 1, Constants::SolarSystemCount);
    static int warned = 0;  // once per bad value, not at every read
    // The exchange runs only for a bad value, so good reads in between do not reset it. A stored
    // 70 reads as 50 each time but is logged once, until a different bad value appears.
    if (count != stored && std::exchange(warned, stored) != stored)
        vx::Log::Warning("Stored discovery count " + std::to_string(stored) + " read as " +
                         std::to_string(count));
    return count;
}

void GameSave::SetGalaxyShipLaunchPaid(bool paid) {
    Save::SetBool(SaveKeys::GalaxyShipLaunchPaid, paid);
}

bool GameSave::IsGalaxyShipLaunchPaid() {
    return Save::GetBool(SaveKeys::GalaxyShipLaunchPaid, false);
}

void GameSave::SaveCurrentSolarSystemIndex(int index) {
    Save::SetInt(SaveKeys::SolarSystemSelected, index);
}

// A save without a selection starts in the home system.
int GameSave::GetCurrentSolarSystemIndex() {
    return Save::GetInt(SaveKeys::SolarSystemSelected, Constants::FirstSeed);
}

void GameSave::OnLaunch() {
    Save::SetInt(SaveKeys::LaunchCount, WrapAdd(GetLaunchCount(), 1));
}

int GameSave::GetLaunchCount() {
    return Save::GetInt(SaveKeys::LaunchCount, 0);
}

// Derived from the launch count rather than stored. Integer division drops the remainder: 27
// launches give 2 years, so 2024 from a start year of 2022.
int GameSave::GetYear() {
    return GetLaunchCount() / 10 + Constants::StartYear;
}

void GameSave::SaveDoubleIncomeSecondsLeft(int seconds) {
    Save::SetInt(SaveKeys::DoubleIncomeSecondsLeft, seconds);
}

int GameSave::GetDoubleIncomeSecondsLeft() {
    return Save::GetInt(SaveKeys::DoubleIncomeSecondsLeft, 0);
}

void GameSave::SaveVoyagerIncomeSecondsLeft(int seconds) {
    Save::SetInt(SaveKeys::VoyagerIncomeSecondsLeft, seconds);
}

int GameSave::GetVoyagerIncomeSecondsLeft() {
    return Save::GetInt(SaveKeys::VoyagerIncomeSecondsLeft, 0);
}

// The amount and its flag describe one offer, so they are written together; clearing resets both.
void GameSave::SavePendingOfflineIncome(float amount, bool doubled) {
    Save::SetFloat(SaveKeys::PendingOfflineIncome, amount);
    Save::SetBool(SaveKeys::PendingOfflineIncomeDoubled, doubled);
}

float GameSave::GetPendingOfflineIncome() {
    const float amount = Save::GetFloat(SaveKeys::PendingOfflineIncome, 0);
    // Infinity would pass the test for a positive amount, hence the separate finite check.
    return std::isfinite(amount) && amount > 0 ? amount : 0;
}

bool GameSave::IsPendingOfflineIncomeDoubled() {
    return Save::GetBool(SaveKeys::PendingOfflineIncomeDoubled, false);
}

void GameSave::ClearPendingOfflineIncome() {
    SavePendingOfflineIncome(0, false);
}

void GameSave::SaveCapsuleIndex(int index) {
    Save::SetInt(SaveKeys::CapsuleIndex, index);
}

int GameSave::GetCapsulesIndex() {
    return Save::GetInt(SaveKeys::CapsuleIndex, 0);
}

// Each capsule has its own key, so marking one never touches another, and nothing is ever reset to
// false here.
void GameSave::SaveCapsuleFound(int index) {
    Save::SetBool(CapsuleFoundKey(index), true);
}

bool GameSave::IsCapsuleFound(int index) {
    return Save::GetBool(CapsuleFoundKey(index), false);
}

void GameSave::SetNotificationsEnabled(bool enabled) {
    Save::SetBool(SaveKeys::NotificationsEnabled, enabled);
}

bool GameSave::IsNotificationsEnabled() {
    return Save::GetBool(SaveKeys::NotificationsEnabled, false);
}

void GameSave::SetHospitalNewSignShown() {
    Save::SetBool(SaveKeys::HospitalNewSignShown, true);
}

bool GameSave::HasHospitalNewSignShown() {
    return Save::GetBool(SaveKeys::HospitalNewSignShown, false);
}

bool GameSave::HasVisitedGalaxy() {
    return Save::GetBool(SaveKeys::HasVisitedGalaxy, false);
}

// No separator is needed because field names start with a letter: index 7 with Status gives
// SolarSystem7Status.
std::string GameSave::SolarSystemKey(int index, std::string_view field) {
    std::string key = "SolarSystem";
    key += std::to_string(index);
    key += field;
    return key;
}

// The word between the two numbers keeps them apart: seed 993 and planet 2 give
// SolarSystem993PlanetPopulation2.
std::string GameSave::PlanetPopulationKey(int seed, int planetIndex) {
    return "SolarSystem" + std::to_string(seed) + "PlanetPopulation" + std::to_string(planetIndex);
}

// Discovery position, population and ship crew pass through the bounding readers. Saving a record
// obtained here therefore replaces damaged values of those fields with the bounded ones.
GameSave::SolarSystemData GameSave::GetSolarSystemData(int index) {
    SolarSystemData d;
    d.Name = Save::GetString(SolarSystemKey(index, kName));
    d.ID = Save::GetInt(SolarSystemKey(index, kID), 0);
    d.DiscoveredSeqIndex = GetDiscoveredSeqIndex(index);
    d.FoundingYear = Save::GetInt(SolarSystemKey(index, kFoundingYear), Constants::StartYear);
    d.Population = GetSolarSystemPopulation(index);
    d.PodCount = Save::GetInt(SolarSystemKey(index, kPodCount), kDefaultPodCount);
    d.AstronautsInShip = PeopleCount(SolarSystemKey(index, kAstronautsInShip));
    d.Status = Save::GetInt(SolarSystemKey(index, kStatus), SolarSystemData::Undiscovered);
    return d;
}

// Overwrites the whole record, so a caller changing one field should start from a fresh
// GetSolarSystemData result; an old copy would put back outdated values. data.ID is ignored.
void GameSave::SaveSolarSystemData(int index, const SolarSystemData& data) {
    Save::SetString(SolarSystemKey(index, kName), data.Name);
    Save::SetInt(SolarSystemKey(index, kID), index);
    Save::SetInt(SolarSystemKey(index, kDiscoveredSeqIndex), data.DiscoveredSeqIndex);
    Save::SetInt(SolarSystemKey(index, kFoundingYear), data.FoundingYear);
    Save::SetInt(SolarSystemKey(index, kPopulation), data.Population);
    Save::SetInt(SolarSystemKey(index, kPodCount), data.PodCount);
    Save::SetInt(SolarSystemKey(index, kAstronautsInShip), data.AstronautsInShip);
    Save::SetInt(SolarSystemKey(index, kStatus), data.Status);
}

int GameSave::GetDiscoveredSeqIndex(int index) {
    const int stored = Save::GetInt(SolarSystemKey(index, kDiscoveredSeqIndex), 0);
    const int seq = std::clamp(stored, 0, Constants::SolarSystemCount);
    // Keyed by index and value, so a record that later holds another bad number is logged again,
    // unlike with WarnOnce.
    static std::set<std::pair<int, int>> warned;  // once per record and bad value
    if (seq != stored && warned.insert({index, stored}).second)
        vx::Log::Warning("Solar system " + std::to_string(index) + ": stored discovery position " +
                         std::to_string(stored) + " read as " + std::to_string(seq));
    return seq;
}

int GameSave::GetSolarSystemPopulation(int index) {
    return PeopleCount(SolarSystemKey(index, kPopulation));
}

std::vector<GameSave::SolarSystemData> GameSave::GetAllSolarSystemsData() {
    std::vector<SolarSystemData> all;
    // Indices 0 to 50 make 51 records and the home system one more, hence the count plus 2.
    all.reserve(static_cast<std::size_t>(Constants::SolarSystemCount) + 2);
    for (int i = 0; i <= Constants::SolarSystemCount; ++i) all.push_back(GetSolarSystemData(i));
    // The home seed, 993, lies outside the loop's range, so its record is not added twice.
    all.push_back(GetSolarSystemData(Constants::FirstSeed));
    return all;
}

int GameSave::GetTotalPopulation() {
    // Each count is bounded when read, so the sum of all 52 fits.
    int total = PeopleCount(SolarSystemKey(Constants::FirstSeed, kPopulation));
    // The home system was counted above and its seed is beyond this range, so nobody is counted
    // twice. At the limit the sum is 52 times 1000000, or 52000000.
    for (int i = 0; i <= Constants::SolarSystemCount; ++i)
        total += PeopleCount(SolarSystemKey(i, kPopulation));
    return total;
}

void GameSave::SavePlanetPopulation(int planetIndex, int count) {
    // The reported total adds up the systems' Population fields, not these planet counts. For new
    // settlers to show in the report, the system's record has to be saved before this call.
    Save::SetInt(PlanetPopulationKey(Constants::CurrentSeed, planetIndex), count);
    // The total costs 52 reads; nobody needs it unless a leaderboard listens.
    if (OnHighestPopulationReport.Count() > 0)
        OnHighestPopulationReport.Invoke(GetTotalPopulation());
}

// Reads for the running scene's system only; the same planet index gives another count after
// SetSeed. A planet never saved reads as 0.
int GameSave::GetPlanetPopulation(int planetIndex) {
    return PeopleCount(PlanetPopulationKey(Constants::CurrentSeed, planetIndex));
}
