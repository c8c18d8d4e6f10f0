// A round's recording is written again after every round with what the run added since: the
// text must be exactly what writing the whole recording at once gives, and load back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/ReplayFile.h"

namespace {

// One round more of play: frame times (a window's run) and a tap, a key and typed text.
void PlayARound(ReplayFile& file, int round) {
    for (int f = 0; f < 90; ++f) {
        ++file.frames;
        if (!file.frameTime) file.frameTimes.push_back(1.0f / 60.0f + float(f % 7) * 1.3e-4f);
    }
    vx::RecordedInput tap;
    tap.frame = file.frames - 10;
    tap.kind = 1;
    tap.hasPos = true;
    tap.x = 270.25f;
    tap.y = 480.0f + float(round);
    file.events.push_back(tap);
    vx::RecordedInput key;
    key.frame = file.frames - 5;
    key.kind = 3;
    key.text = round % 2 ? "Escape" : "名字 \"quoted\"";
    file.events.push_back(key);
    vx::RecordedInput bare;
    bare.frame = file.frames;
    file.events.push_back(bare);
    file.final = {{"round", round}, {"coins", 1234.5 * round}, {"events", nlohmann::json::array()}};
}

TEST(ReplayFile, EachRoundsTextIsTheWholeRecordingWrittenAtOnce) {
    for (bool window : {true, false}) {
        SCOPED_TRACE(window ? "a window's run" : "a headless run");
        ReplayFile file;
        file.version = "test";
        file.options = {{"headless", !window}, {"cheats", false}};
        file.save = {{"CoinCount", "float", 12.5}, {"Name", "string", "Sun"}};
        file.screens = {{0, 540, 960, 96.0f}};
        if (!window) file.frameTime = 1.0f / 60.0f;
        ReplayFile::SerializedArrays kept;
        for (int round = 1; round <= 3; ++round) {
            PlayARound(file, round);
            const std::string text = file.Serialize(&kept);
            EXPECT_EQ(text, file.Serialize());
            EXPECT_EQ(text, nlohmann::json::parse(text).dump() + "\n");
        }
        EXPECT_EQ(kept.events, file.events.size());

        // A kept text longer than the recording (not this run's) is not used.
        ReplayFile shorter = file;
        shorter.events.resize(2);
        shorter.frameTimes.resize(shorter.frameTimes.size() / 2);
        EXPECT_EQ(shorter.Serialize(&kept), shorter.Serialize());
    }
}

}  // namespace
