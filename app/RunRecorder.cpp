/*
 * Collects a run in memory while it is played and saves a copy after each round. Begin hooks into
 * the input recording and the game-over event, AfterFrame adds each frame's data, and a finished
 * round goes through KeepRound to a writer thread. The main thread touches the state it shares
 * with that thread only after JoinWriter, which is why KeepRound and Stop call it first.
 */
#include "app/RunRecorder.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/automation/Snapshot.h"
#include "engine/core/Screen.h"
#include "engine/platform/Log.h"
#include "game/flight/GameCugtas.h"

namespace {

ScreenChange CurrentScreen(long long frame) {
    return {frame, vx::Screen::Width(), vx::Screen::Height(), vx::Screen::Dpi()};
}

// Leaves the frame number out, as it differs on each call and would make every frame look like a
// resize.
bool SameScreen(const ScreenChange& a, const ScreenChange& b) {
    return a.width == b.width && a.height == b.height && a.dpi == b.dpi;
}

}  // namespace

void RunRecorder::Begin(ReplayFile start, bool headless, std::filesystem::path roundsDir) {
    m_file = std::move(start);
    m_headless = headless;
    m_roundsDir = std::move(roundsDir);
    // This first entry also keeps the list from being empty, which the back() in AfterFrame relies
    // on.
    m_file.screens = {CurrentScreen(0)};
    m_on = true;
    vx::InputRecording::Record([this](const vx::RecordedInput& e) {
        if (!m_full) m_file.events.push_back(e);
    });
    // Only sets a flag, so the round is saved in AfterFrame, once the frame it ended in has been
    // counted.
    m_gameOver = vx::Subscription(GameCugtas::OnGameOver, [this](auto, bool) { m_roundEnded = true; });
}

void RunRecorder::AfterFrame(float dt) {
    if (!m_on || m_full) return;
    // A headless run stores no list, so the `start` given to Begin has to carry the fixed
    // `frameTime`.
    if (!m_headless) m_file.frameTimes.push_back(dt);
    ++m_file.frames;
    // A window resized during this frame: the replay sets the new size before the next one.
    const ScreenChange now = CurrentScreen(m_file.frames);
    if (!SameScreen(now, m_file.screens.back())) m_file.screens.push_back(now);
    if (m_file.frames >= kMaxFrames) {
        m_full = true;
        vx::Log::Warning("Recording stopped: the run is longer than a recording keeps.");
        return;
    }
    if (m_roundEnded) {
        m_roundEnded = false;
        ++m_round;
        if (!m_roundsDir.empty()) KeepRound();
    }
}

void RunRecorder::KeepRound() {
    JoinWriter();
    // The recording only grows: once a round's is too long to keep, every later one is too.
    if (m_roundsTooLong) return;
    // The writer gets its own copy, because the main thread goes on adding to `m_file` meanwhile.
    auto round = std::make_shared<ReplayFile>(m_file);
    round->final = vx::Snapshot::TakeGame();
    // Names sort by time: the run's start (ms, 13 digits) then the round.
    char name[64];
    std::snprintf(name, sizeof name, "%013lld-round-%04d.vxreplay",
                  static_cast<long long>(m_file.clockStartMs), m_round);
    m_writer = std::thread([this, round, dir = m_roundsDir, file = std::string(name),
                            number = m_round] {
        // The writers run one at a time (JoinWriter), so the kept texts have one user.
        const std::string text = round->Serialize(&m_arrays);
        if (text.size() > kMaxRoundFileBytes) {
            m_writerNote = "Round " + std::to_string(number) +
                           " not kept for a bug report: its recording is over 8 MB; nor are later "
                           "rounds.";
            m_roundsTooLong = true;
            m_arrays = {};
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string error;
        if (!ReplayFile::WriteText(dir / file, text, &error)) {
            m_writerNote = "Round recording not kept: " + error;
            return;
        }
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".vxreplay") kept.push_back(entry.path());
        std::sort(kept.begin(), kept.end());
        // With five files, i = 0 and 1 are removed and 2 + 3 < 5 ends the loop. Adding on the left
        // avoids the unsigned underflow of size() - 3 when there are fewer than three.
        for (std::size_t i = 0; i + kKeptRounds < kept.size(); ++i)
            std::filesystem::remove(kept[i], ec);
    });
}

void RunRecorder::JoinWriter() {
    if (m_writer.joinable()) m_writer.join();
    if (!m_writerNote.empty()) vx::Log::Warning(m_writerNote);
    m_writerNote.clear();
}

// Works on a copy, so recording can go on afterwards.
ReplayFile RunRecorder::Finish(nlohmann::json final) {
    ReplayFile out = m_file;
    out.final = std::move(final);
    return out;
}

// May be called again, as the destructor does. Joining matters here: destroying a thread that is
// still joinable ends the process.
void RunRecorder::Stop() {
    JoinWriter();
    m_on = false;
    vx::InputRecording::Record({});
    m_gameOver.Reset();
}
