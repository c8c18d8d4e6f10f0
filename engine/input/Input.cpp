/*
 * Turns a stream of input events into state that holds still for a frame. The Inject methods build
 * Raw events, Push filters them, and Enqueue shows them to a recorder and queues them. BeginFrame
 * clears the last frame's edges, hands the queue to Apply in order, keeps back what must wait,
 * then builds the touch list that the getters return. Pointer, key and text state sits in S(),
 * while recording and replay sit in Rec() and outlive Input::Reset. There is no locking, so
 * feeding, BeginFrame and reading must not run at the same time.
 */
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/core/Screen.h"
#include "engine/input/WheelPinch.h"
#include "engine/platform/Log.h"

namespace vx {

namespace {

// One queued event; the kind decides which other fields carry meaning. Recordings store the kind
// as its number, so reordering the enumerators changes what an existing recording means, and
// MaxKind relies on ReleaseEverything being last.
struct Raw {
    enum Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        FingerDown,
        FingerUp,
        FingerMove,
        KeyDown,
        KeyUp,
        KeyRepeat,
        Text,
        Composition,
        Wheel,
        ReleaseEverything
    };
    Kind kind;
    int button = 0;
    long long id = 0;
    glm::vec2 pos{0.0f};
    bool hasPos = false;
    std::string text;
    float amount = 0.0f;
};

// A touch other than the primary pointer. The event source picks id, while fingerId is the small
// number game code sees, from 1 up because 0 is the primary pointer. began and ended each last one
// frame.
struct Finger {
    long long id = 0;
    int fingerId = 1;
    bool held = false;
    bool began = false;
    bool ended = false;
    glm::vec2 pos{0.0f};
    glm::vec2 prev{0.0f};
};

constexpr int kButtons = 3;
// Compared directly with event ids, so no real finger may use this value.
constexpr long long kNoFinger = -1;

struct State {
    std::vector<Raw> queue;
    glm::vec2 mouse{0.0f};
    glm::vec2 mousePrev{0.0f};
    std::array<bool, kButtons> held{}, down{}, up{};
    long long primaryFinger = kNoFinger;  // the finger that drives the primary pointer
    std::vector<Finger> fingers;          // the other fingers
    std::set<std::string, std::less<>> keysHeld, keysDown, keysUp;
    // Held when the scene changed: their release belongs to the scene that saw the press.
    std::set<std::string, std::less<>> keysSwallowed;
    std::string text;
    std::string composition;  // IME text being composed, not yet typed
    float wheel = 0.0f;
    WheelPinch pinch;
    std::vector<Touch> touches;
    bool textInput = false;
    // What changed state this frame (see BeginFrame): a button, a finger or a key.
    struct Toggle {
        char what;  // 'b' button, 'f' finger, 'k' key
        long long id;
        std::string key;
        auto operator<=>(const Toggle&) const = default;
    };
    // Apply inserts here before a change of state; a failed insert means a second change in the
    // same frame, and the event has to wait.
    std::set<Toggle> toggled;
};

State& S() {
    static State s;
    return s;
}

// Guards the per-button arrays, which have kButtons entries, so it must run before a caller's
// number is used as an index.
bool ValidButton(int b) {
    return b >= 0 && b < kButtons;
}

// Never shrinks below 1: 192 dpi gives 2, while 72 dpi gives 1 and not 0.75.
float PxScale() {
    return std::max(1.0f, Screen::Dpi() / 96.0f);
}

bool Finite(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

struct Recording {
    std::function<void(const RecordedInput&)> sink;
    bool replaying = false;
    std::vector<RecordedInput> events;  // of the replay, in order
    std::size_t next = 0;
    long long frames = 0;  // input frames begun
};

Recording& Rec() {
    static Recording r;
    return r;
}

// The recorder runs first because the event is moved into the queue afterwards. Replayed events
// pass through here as well, so a recording made during a replay captures them.
void Enqueue(Raw r) {
    if (Rec().sink)
        Rec().sink({Rec().frames, int(r.kind), r.button, r.id, r.pos.x, r.pos.y, r.hasPos, r.text,
                    r.amount});
    S().queue.push_back(std::move(r));
}

// The gate for live input. During a replay it drops everything, so only FeedReplay can add events.
void Push(Raw r) {
    if (r.hasPos && !Finite(r.pos)) {
        Log::Warning("Input: ignored an event with a non-finite position");
        return;
    }
    if (Rec().replaying) return;  // a replay's input is all recorded
    Enqueue(std::move(r));
}

// A replay's events for the frame about to begin, in their recorded order.
void FeedReplay() {
    Recording& rec = Rec();
    if (!rec.replaying) return;
    // Expects events sorted by frame, since one with a later frame holds back all those behind it.
    // The comparison is <= so that overdue events are still fed: with the counter at 10, an event
    // for frame 3 enters at once.
    while (rec.next < rec.events.size() && rec.events[rec.next].frame <= rec.frames) {
        const RecordedInput& e = rec.events[rec.next++];
        Raw r{Raw::Kind(e.kind), e.button, e.id, {e.x, e.y}, e.hasPos, e.text, e.amount};
        // Replayed events bypass Push, so the position check is repeated here.
        if (r.hasPos && !Finite(r.pos)) continue;
        Enqueue(std::move(r));
    }
}

// Skips fingers that have ended but are still listed for this frame. The pointer is valid only
// until the finger list next changes.
Finger* FindFinger(long long id) {
    for (auto& f : S().fingers)
        if (f.id == id && f.held) return &f;
    return nullptr;
}

// Picks the lowest free number: with 1 and 3 taken it returns 2. Ended fingers still count as
// taken until BeginFrame removes them, so two touches of one frame never share a number.
int FreeFingerId() {
    for (int id = 1;; ++id) {
        bool used = false;
        for (auto& f : S().fingers) used = used || f.fingerId == id;
        if (!used) return id;
    }
}

// Applies one queued event. Returns false, leaving it queued for the next frame, when the same
// button, finger or key already changed state this frame.
bool Apply(const Raw& r) {
    State& s = S();
    // Marks the change as well as testing for it, so it is called only after the checks for events
    // that change nothing.
    auto once = [&](char what, long long id, const std::string& key = {}) {
        return s.toggled.insert({what, id, key}).second;
    };
    switch (r.kind) {
        case Raw::PointerMove:
            s.mouse = r.pos;
            return true;
        case Raw::PointerDown:
            if (s.held[r.button]) return true;  // already held (finger and mouse together)
            if (!once('b', r.button)) return false;
            if (r.hasPos) s.mouse = r.pos;
            s.held[r.button] = s.down[r.button] = true;
            return true;
        case Raw::PointerUp:
            if (!s.held[r.button]) return true;
            if (!once('b', r.button)) return false;
            if (r.hasPos) s.mouse = r.pos;
            s.held[r.button] = false;
            s.up[r.button] = true;
            // Also detaches a finger when the mouse released the button; that finger's later moves
            // and release then match nothing and are ignored.
            if (r.button == 0) s.primaryFinger = kNoFinger;
            return true;
        case Raw::FingerDown: {
            if (!once('f', r.id)) return false;
            // Only a finger that lands while the primary pointer is free takes it over. An extra
            // finger already down is not promoted when the primary one lifts.
            if (s.primaryFinger == kNoFinger && !s.held[0]) {
                // If the button already changed this frame the event waits; the finger mark just
                // made is cleared before the retry.
                if (!once('b', 0)) return false;
                s.primaryFinger = r.id;
                s.mouse = r.pos;
                s.held[0] = s.down[0] = true;
                return true;
            }
            if (r.id == s.primaryFinger || FindFinger(r.id)) return true;
            Finger f;
            f.id = r.id;
            f.fingerId = FreeFingerId();
            f.held = f.began = true;
            f.pos = f.prev = r.pos;
            s.fingers.push_back(f);
            return true;
        }
        // Moves need no mark: several in one frame collapse into the last position, and the delta
        // is measured from the frame's start.
        case Raw::FingerMove:
            if (r.id == s.primaryFinger)
                s.mouse = r.pos;
            else if (Finger* f = FindFinger(r.id))
                f->pos = r.pos;
            return true;
        case Raw::FingerUp:
            if (r.id == s.primaryFinger) {
                if (!once('b', 0)) return false;
                if (r.hasPos) s.mouse = r.pos;
                s.held[0] = false;
                s.up[0] = true;
                s.primaryFinger = kNoFinger;
                return true;
            }
            if (Finger* f = FindFinger(r.id)) {
                // Fails when the finger landed this same frame, which puts Began and Ended in
                // separate frames.
                if (!once('f', r.id)) return false;
                if (r.hasPos) f->pos = r.pos;
                f->held = false;
                f->ended = true;
            }
            return true;
        case Raw::KeyDown:
            if (s.keysHeld.count(r.text)) return true;  // a missed release: no second "down"
            if (!once('k', 0, r.text)) return false;
            s.keysHeld.insert(r.text);
            s.keysDown.insert(r.text);
            // A fresh press owns its release again, so a mark left over from an earlier hold must
            // not hide it.
            s.keysSwallowed.erase(r.text);
            [[fallthrough]];
        case Raw::KeyRepeat:
            // Reached by first presses and repeats alike. These two keys are turned into
            // characters here; other characters come in as Text events.
            if (r.text == "backspace") s.text += '\b';
            if (r.text == "return") s.text += '\n';
            return true;
        case Raw::KeyUp:
            // A release that arrives after ReleaseEverything already let go of the key must not
            // report a second "up".
            if (!s.keysHeld.count(r.text)) return true;
            if (!once('k', 0, r.text)) return false;
            s.keysHeld.erase(r.text);
            // A swallowed key stops being held but never appears in keysUp.
            if (s.keysSwallowed.erase(r.text)) return true;
            s.keysUp.insert(r.text);
            return true;
        case Raw::Text:
            s.text += r.text;
            s.composition.clear();  // the composed text has been committed
            return true;
        case Raw::Composition:
            s.composition = r.text;
            return true;
        case Raw::Wheel:
            s.wheel += r.amount;
            // Uses the cursor as it stands at this point of the queue, so moves queued before the
            // wheel count and later ones do not.
            s.pinch.AddNotches(r.amount, s.mouse, PxScale());
            return true;
        case Raw::ReleaseEverything: {
            // Waits for a frame in which nothing has changed yet, so a press queued just before it
            // is still seen as down for one frame.
            if (!s.toggled.empty()) return false;
            for (int b = 0; b < kButtons; ++b)
                if (s.held[b]) {
                    s.held[b] = false;
                    s.up[b] = true;
                    // Marks the button so that a new press later in the queue waits for the next
                    // frame.
                    s.toggled.insert({'b', b, {}});
                }
            s.primaryFinger = kNoFinger;
            for (auto& f : s.fingers)
                if (f.held) {
                    f.held = false;
                    f.ended = true;
                }
            for (auto& k : s.keysHeld) s.keysUp.insert(k);
            s.keysHeld.clear();
            return true;
        }
    }
    return true;
}

void BuildTouches() {
    State& s = S();
    s.touches.clear();
    // A button released this frame still yields a touch, otherwise its Ended phase would never be
    // seen.
    if (s.held[0] || s.up[0]) {
        Touch t;
        t.fingerId = 0;
        t.position = s.mouse;
        // A press can land far from the last cursor position. Going from (0, 0) to a press at
        // (300, 200) reports no movement instead of a jump of that size.
        t.deltaPosition = s.down[0] ? glm::vec2(0.0f) : s.mouse - s.mousePrev;
        if (s.down[0])
            t.phase = TouchPhase::Began;
        else if (s.up[0])
            t.phase = TouchPhase::Ended;
        else
            t.phase =
                t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        s.touches.push_back(t);
    }
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.pos;
        t.deltaPosition = f.began ? glm::vec2(0.0f) : f.pos - f.prev;
        if (f.began)
            t.phase = TouchPhase::Began;
        else if (f.ended)
            t.phase = TouchPhase::Ended;
        else
            t.phase =
                t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        s.touches.push_back(t);
    }
    // Runs after the real touches are in the list, which it receives and may change.
    s.pinch.Step(s.touches);
}

}  // namespace

std::string Input::NormalizeKeyName(std::string_view name) {
    std::string k;
    // The cast matters because tolower is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    for (char c : name) k += char(std::tolower(static_cast<unsigned char>(c)));
    if (k == "esc" || k == "back" || k == "ac back") return "escape";
    if (k == "enter" || k == "keypad enter" || k == "return2") return "return";
    if (k == " " || k == "spacebar") return "space";
    return k;
}

glm::vec2 Input::MousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && S().held[b];
}
bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && S().down[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && S().up[b];
}
float Input::MouseScrollDelta() {
    return S().wheel;
}

int Input::TouchCount() {
    return int(S().touches.size());
}
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        Log::Warning("Input.GetTouch: index " + std::to_string(index) + " out of range (" +
                     std::to_string(TouchCount()) + " touches)");
        return Touch{};
    }
    return S().touches[std::size_t(index)];
}

// Most frames no key is held, went down or came up: the name is not even read then.
bool Input::GetKey(std::string_view name) {
    return !S().keysHeld.empty() && S().keysHeld.count(NormalizeKeyName(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return !S().keysDown.empty() && S().keysDown.count(NormalizeKeyName(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return !S().keysUp.empty() && S().keysUp.count(NormalizeKeyName(name));
}
bool Input::AnyKeyDown() {
    // The primary button counts as a key here, and so does the finger driving it; the other two
    // buttons do not.
    return !S().keysDown.empty() || S().down[0];
}

const std::string& Input::InputString() {
    return S().text;
}
const std::string& Input::CompositionString() {
    return S().composition;
}
bool Input::TextInputActive() {
    return S().textInput;
}
float Input::Dpi() {
    return Screen::Dpi();
}

void Input::InjectPointerDown(glm::vec2 p) {
    // Sent separately because Apply ignores a press of a button already held; the cursor still has
    // to move then.
    Push({Raw::PointerMove, 0, 0, p, true, {}, 0});
    Push({Raw::PointerDown, 0, 0, p, true, {}, 0});
}
void Input::InjectPointerMove(glm::vec2 p) {
    Push({Raw::PointerMove, 0, 0, p, true, {}, 0});
}
void Input::InjectPointerUp(glm::vec2 p) {
    Push({Raw::PointerMove, 0, 0, p, true, {}, 0});
    Push({Raw::PointerUp, 0, 0, p, true, {}, 0});
}
void Input::InjectPointerUp() {
    Push({Raw::PointerUp, 0, 0, {}, false, {}, 0});
}
void Input::InjectMouseButton(int button, bool pressed, glm::vec2 p) {
    // Apply indexes its arrays with this number, so an invalid one must not get into the queue.
    if (!ValidButton(button)) return;
    Push({Raw::PointerMove, 0, 0, p, true, {}, 0});
    Push({pressed ? Raw::PointerDown : Raw::PointerUp, button, 0, p, true, {}, 0});
}

void Input::InjectKey(std::string_view name) {
    InjectKeyDown(name);
    InjectKeyUp(name);
}
void Input::InjectKeyDown(std::string_view name, bool repeat) {
    // Normalised before queuing, so the key sets, the recordings and the lookups in GetKey all use
    // one spelling.
    Push({repeat ? Raw::KeyRepeat : Raw::KeyDown, 0, 0, {}, false, NormalizeKeyName(name), 0});
}
void Input::InjectKeyUp(std::string_view name) {
    Push({Raw::KeyUp, 0, 0, {}, false, NormalizeKeyName(name), 0});
}
void Input::InjectText(std::string_view utf8) {
    // An empty Text event would still clear the composition, so it is dropped. InjectComposition
    // lets empty text through, since that is how a composition ends.
    if (!utf8.empty()) Push({Raw::Text, 0, 0, {}, false, std::string(utf8), 0});
}
void Input::InjectComposition(std::string_view utf8) {
    Push({Raw::Composition, 0, 0, {}, false, std::string(utf8), 0});
}
void Input::SetTextInputRect(glm::vec2 bottomLeftPx, glm::vec2 sizePx) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    // SDL wants window points from the top-left corner; ours are drawable pixels from the
    // bottom-left.
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (dw <= 0 || dh <= 0) return;
    const float sx = float(w) / float(dw), sy = float(h) / float(dh);
    // The top edge is measured down from the top of the window. With 800x600 points and 1600x1200
    // pixels, a field at (200, 100) sized 400x60 becomes x 100, y (1200 - 100 - 60) * 0.5 = 520,
    // size 200x30.
    SDL_Rect r{int(bottomLeftPx.x * sx), int((float(dh) - bottomLeftPx.y - sizePx.y) * sy),
               int(sizePx.x * sx), int(sizePx.y * sy)};
    SDL_SetTextInputRect(&r);
}
void Input::InjectWheel(float notches) {
    // Push checks positions only, so a non-finite amount has to be stopped here before it reaches
    // the wheel sum.
    if (std::isfinite(notches) && notches != 0.0f) Push({Raw::Wheel, 0, 0, {}, false, {}, notches});
}
void Input::InjectFingerDown(long long id, glm::vec2 p) {
    Push({Raw::FingerDown, 0, id, p, true, {}, 0});
}
void Input::InjectFingerMove(long long id, glm::vec2 p) {
    Push({Raw::FingerMove, 0, id, p, true, {}, 0});
}
void Input::InjectFingerUp(long long id) {
    Push({Raw::FingerUp, 0, id, {}, false, {}, 0});
}
void Input::ReleaseAll() {
    // Queued like any other event, so input sent earlier is applied first, and a replay ignores
    // it.
    Push({Raw::ReleaseEverything, 0, 0, {}, false, {}, 0});
}

void Input::BeginFrame() {
    // Must come before the counter goes up: an event recorded after 5 frames had begun is fed
    // while the counter still reads 5, and so lands in the same frame as before.
    FeedReplay();
    ++Rec().frames;
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    s.text.clear();
    s.wheel = 0.0f;
    s.toggled.clear();
    // Ended fingers are removed only now, after a whole frame in which their last touch could be
    // read.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    // Taken before the queue is applied, so deltas cover exactly this frame's movement.
    s.mousePrev = s.mouse;
    for (auto& f : s.fingers) {
        f.prev = f.pos;
        f.began = false;
    }

    // The pointer (with fingers and wheel) and the keyboard (with text) are two ordered streams:
    // once an event of a stream must wait for the next frame, the rest of that stream waits too,
    // while the other stream goes on.
    std::vector<Raw> waiting;
    // Index 0 is the pointer stream, 1 the keyboard stream. For A down, A up, B down, wheel: A
    // goes down and the wheel turns now, while A up and B down wait together and both apply next
    // frame.
    bool blocked[2] = {false, false};
    for (Raw& r : s.queue) {
        const bool keyboard = r.kind == Raw::KeyDown || r.kind == Raw::KeyUp ||
                              r.kind == Raw::KeyRepeat || r.kind == Raw::Text;
        const bool both = r.kind == Raw::ReleaseEverything;
        // A release of everything belongs to both streams: it waits if either is held up, and then
        // holds up both, so nothing queued after it overtakes it.
        const bool isBlocked = both ? (blocked[0] || blocked[1]) : blocked[keyboard ? 1 : 0];
        if (isBlocked || !Apply(r)) {
            if (both)
                blocked[0] = blocked[1] = true;
            else
                blocked[keyboard ? 1 : 0] = true;
            waiting.push_back(std::move(r));
        }
    }
    // Waiting events keep their order and stand ahead of whatever arrives before the next frame.
    s.queue = std::move(waiting);

    BuildTouches();
}

void Input::SwallowHeldKeys() {
    State& s = S();
    // Replaces earlier marks. The keys still read as held through GetKey; only their release goes
    // unreported.
    s.keysSwallowed = s.keysHeld;
}

void Input::Reset() {
    // Kept because it mirrors what SDL was last told. If it fell back to false, a later
    // SetTextInputActive(false) would return early and leave SDL's text input running.
    const bool textInput = S().textInput;
    S() = State();
    S().textInput = textInput;
}

void Input::SetTextInputActive(bool active) {
    if (S().textInput == active) return;
    S().textInput = active;
    // An unfinished composition must not show up in the next field that gets focus.
    if (!active) S().composition.clear();
    // Without a video subsystem (headless) there is no keyboard to show; the flag still reads.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (active)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void InputRecording::Record(std::function<void(const RecordedInput&)> sink) {
    Rec().sink = std::move(sink);
}

// Frame numbers are compared with the running counter, which is not reset here, so the replay
// lines up only when it starts at the same count as the recording. Events already queued still
// apply.
void InputRecording::Replay(std::vector<RecordedInput> events) {
    Recording& rec = Rec();
    rec.events = std::move(events);
    rec.next = 0;
    rec.replaying = true;
}

// Drops the events not fed yet and lets live input in again; those already in the queue still
// apply.
void InputRecording::StopReplay() {
    Rec().replaying = false;
    Rec().events.clear();
    Rec().next = 0;
}

bool InputRecording::Replaying() {
    return Rec().replaying;
}

long long InputRecording::Frames() {
    return Rec().frames;
}

int InputRecording::MaxKind() {
    return int(Raw::ReleaseEverything);
}

}  // namespace vx
