#pragma once
// What reaches the input queue, for exact replays: a recorder sees every event as it enters the
// queue (from the window, a script, the autoplayer), with the number of the input frame that
// first reads it; a replay feeds the recorded events back at the same frames, in the same
// order, and lets nothing else in.

#include <functional>
#include <string>
#include <vector>

namespace vx {

struct RecordedInput {
    long long frame = 0;  // input frames begun before this event entered the queue
    int kind = 0;         // the queue's own event kinds, kept as numbers
    int button = 0;
    long long id = 0;     // finger
    float x = 0, y = 0;   // screen pixels, when hasPos
    bool hasPos = false;
    std::string text;     // key name, typed text
    float amount = 0;     // wheel notches
};

class InputRecording {
  public:
    // Each event from now on goes to `sink` too (empty: stop recording).
    static void Record(std::function<void(const RecordedInput&)> sink);
    // From now on the queue takes only these events, each at its frame (empty list: no input).
    static void Replay(std::vector<RecordedInput> events);
    static void StopReplay();
    static bool Replaying();
    // Input frames begun so far (the frame numbers above).
    static long long Frames();
    // Highest event kind number a recording may hold.
    static int MaxKind();
};

}  // namespace vx
