/*
 * Appends a CSV row for each game over while a file is open. Open writes the header and subscribes
 * WriteRow to GameCugtas::OnGameOver; from then on the event drives the writing until Close ends
 * the subscription. The file, the round count and the subscription are shared by the whole
 * program, so only one recording can run at a time.
 */
#include "game/scenes/RoundStats.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <cerrno>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "game/ui/ButtonAstronaut.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/Ranks.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"

namespace {

// Null while nothing is recorded; IsOpen and WriteRow go by this alone.
std::FILE* g_file = nullptr;
int g_round = 0;
vx::Subscription g_gameOver;

void WriteRow(SpaceshipMaster::FlightEndCause cause) {
    if (!g_file) return;
    ++g_round;
    const GameCugtas* round = GameCugtas::Instance();
    const auto data = GameSave::GetSolarSystemData(GameSave::GetCurrentSolarSystemIndex());
    // The eleven values must keep the order of the header that Open writes. The score is 0 when
    // there is no GameCugtas.
    std::fputs(fmt::format("{:.3f},{},{:.0f},{:.6g},{},{},{},{},{},{},{}\n",
                           vx::Time::UnscaledTime(), g_round,
                           ResourceManager::CoinCount(), IncomeManager::TotalIncomePerSecond,
                           GameSave::GetTotalPopulation(), Ranks::CurrentRank.Index,
                           GameSave::GetDiscoveredSolarSystemCount(),
                           round ? round->TotalScore() : 0,
                           SpaceshipMaster::EndCauseName(cause), data.PodCount,
                           ButtonAstronaut::BoughtThisRun)
                   .c_str(),
               g_file);
    std::fflush(g_file);
}

}  // namespace

bool RoundStats::Open(const std::string& path, std::string* error) {
    // Ends an earlier recording first, even if the new file then fails to open.
    Close();
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) {
        if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fputs("time,round,coins,incomePerSecond,population,rank,discoveredSystems,score,"
               "endCause,pods,astronautsBought\n",
               g_file);
    std::fflush(g_file);
    g_round = 0;
    g_gameOver = vx::Subscription(GameCugtas::OnGameOver,
                                  [](SpaceshipMaster::FlightEndCause cause, bool) { WriteRow(cause); });
    return true;
}

void RoundStats::Close() {
    // Unsubscribes before closing, so no round can write to a closed file.
    g_gameOver.Reset();
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

bool RoundStats::IsOpen() {
    return g_file != nullptr;
}
