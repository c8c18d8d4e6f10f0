#pragma once
// Records the run as it is played (see ReplayFile): every frame time, screen change and input
// event. --record FILE writes it at the end; and after each round the game keeps the run so far
// in <data dir>/replays/ (the newest three, each at most kMaxRoundFileBytes), so a player can
// attach the round that went wrong to a bug report.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app/ReplayFile.h"
#include "engine/core/Event.h"

class RunRecorder {
  public:
    static constexpr int kKeptRounds = 3;
    static constexpr std::size_t kMaxRoundFileBytes = 8u << 20;
    static constexpr long long kMaxFrames = 2'000'000;  // ~9 h at 60 frames a second

    // `start` holds what the run starts from; `roundsDir` empty: no rounds kept.
    void Begin(ReplayFile start, bool headless, std::filesystem::path roundsDir);
    // After each frame: its time, a screen change, and a round that ended in it.
    void AfterFrame(float dt);
    // The whole run, ending with `final`.
    ReplayFile Finish(nlohmann::json final);
    void Stop();

    ~RunRecorder() { Stop(); }

  private:
    void KeepRound();
    // The previous round's file is written on a thread of its own (a long run's recording takes
    // a tenth of a second to write); this waits for it and logs what it had to say.
    void JoinWriter();

    ReplayFile m_file;
    bool m_on = false, m_headless = true, m_roundEnded = false, m_full = false;
    bool m_roundsTooLong = false;  // set by the writer; read after JoinWriter
    int m_round = 0;
    std::filesystem::path m_roundsDir;
    vx::Subscription m_gameOver;
    std::thread m_writer;
    std::string m_writerNote;  // a warning of the last write, logged on the main thread
    ReplayFile::SerializedArrays m_arrays;  // the run's events and frame times as text so far
};
