#pragma once
// --stats FILE.csv: one row per ended round, written as the round ends (a run cut short keeps
// its rows), for plotting how a player progresses. Columns:
//   time (seconds of play since the start), round, coins,
//   incomePerSecond, population, rank, discoveredSystems, score, endCause, pods, astronautsBought

#include <string>

class RoundStats {
  public:
    // Starts writing to `path` (replacing it); false with `error` set when it cannot be written.
    static bool Open(const std::string& path, std::string* error);
    static void Close();
    static bool IsOpen();
};
