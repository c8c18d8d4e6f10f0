/*
 * Tests how raw pointer, finger, wheel, key and text events become the state that game code reads
 * in a frame. Events come in through Inject calls or as SDL events and show after the next
 * BeginFrame, so a test queues events, calls Frame and then reads. The state is static and
 * outlives a test, so it is reset around each one. Mouse, fingers and wheel all end up in the same
 * list of touches.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace vx {
namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The height of 960 matters: SDL's y counts down from the top and is turned over with it.
        Screen::Set(540, 960, 96.0f);
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(); }
};

TEST_F(InputTest, MouseIsTouchZeroThroughItsPhases) {
    Input::InjectPointerDown({100, 200});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));

    Frame();  // nothing happened: held still
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::InjectPointerMove({130, 190});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The new (130, 190) less last frame's (100, 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));

    Input::InjectPointerUp({130, 190});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);  // an ended touch is still listed for its last frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// A click or key press that starts and ends between two frames must still be seen as a press
// in one frame and a release in the next, or taps are lost on slow frames.
TEST_F(InputTest, PressAndReleaseWithinOneFrameSpanTwoFrames) {
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    Input::InjectKey("Space");
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("Space"));
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp("SPACE"));
    EXPECT_FALSE(Input::GetKey("Space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("Space"));
}

TEST_F(InputTest, KeyNamesAcceptCommonSpellings) {
    const std::pair<const char*, const char*> cases[] = {
        {"ESC", "Escape"}, {"back", "Escape"}, {"Enter", "Return"}, {" ", "Space"}, {"a", "A"}};
    for (auto [injected, asked] : cases) {
        // Two cases in a row ask for Escape, so a press left from the first must not pass for the
        // second.
        Input::Reset();
        Input::InjectKey(injected);
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(asked)) << injected << " as " << asked;
    }
}

// Makes a left-button event, zeroed first so that fields left unset hold nothing stray. x and y
// are window pixels from the top left, and which tells a real mouse from SDL's copy of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

TEST_F(InputTest, SdlEventsBecomeBottomLeftPixelsKeysAndText) {
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    // SDL's mouse copy of a touch must not press a second time.
    Input::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_TOUCH_MOUSEID));
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    Input::HandleSdlEvent(back);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "点a");
    Input::HandleSdlEvent(text);
    SDL_Event bs{};
    bs.type = SDL_KEYDOWN;
    bs.key.keysym.sym = SDLK_BACKSPACE;
    bs.key.repeat = 1;  // held down: repeats still edit text
    Input::HandleSdlEvent(bs);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 960 - 20 = 940. Had the touch copy been taken, this would be (300, 660).
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 940));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    // The text and the backspace keep the order of their events, and the backspace comes through
    // as a character of its own.
    EXPECT_EQ(Input::InputString(), "点a\b");
    EXPECT_FALSE(Input::GetKeyDown("Backspace"));  // a repeat is not a new press
}

TEST_F(InputTest, FocusLossReleasesWhatIsHeld) {
    Input::InjectPointerDown({5, 5});
    Input::InjectKeyDown("A");
    Frame();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A release made while the window lacks focus may never be reported to it, so the loss itself
    // has to release both, or they would stay held.
    Input::HandleSdlEvent(lost);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp("A"));
    EXPECT_FALSE(Input::GetKey("A"));
}

// Distance between the first two touches; the list must hold at least two.
float Spread() {
    const std::vector<Touch>& t = Input::Touches();
    return glm::distance(t[0].position, t[1].position);
}
// What pinch code computes as last frame's spread from this frame's touches.
float SpreadBefore() {
    const std::vector<Touch>& t = Input::Touches();
    return glm::distance(t[0].position - t[0].deltaPosition, t[1].position - t[1].deltaPosition);
}

TEST_F(InputTest, WheelPlaysATwoFingerPinchAroundTheCursor) {
    for (float notches : {1.0f, -1.0f}) {
        Input::Reset();
        Input::InjectPointerMove({270, 480});
        Input::InjectWheel(notches);
        Frame();
        ASSERT_EQ(Input::TouchCount(), 2) << notches;
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        // The fingers start at equal distances on opposite sides of the cursor, so their middle is
        // the cursor.
        EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f,
                  glm::vec2(270, 480));
        float previous = Spread();
        int moving = 0;
        while (Input::TouchCount() == 2 && Input::GetTouch(0).phase != TouchPhase::Ended) {
            Frame();
            ASSERT_EQ(Input::TouchCount(), 2);
            // The ending frame is left out of the checks below, as it need not change the spread.
            if (Input::GetTouch(0).phase == TouchPhase::Ended) break;
            ++moving;
            // Each touch's delta must lead back to where it was a frame ago, or code that works
            // from deltas would see a jump.
            EXPECT_FLOAT_EQ(SpreadBefore(), previous);
            const float change = Spread() - previous;
            EXPECT_EQ(change > 0, notches > 0) << "frame " << moving << " change " << change;
            // The sign check alone would let a change of 0 pass for a notch of -1, as both of its
            // sides would be false.
            EXPECT_NE(change, 0.0f);
            previous = Spread();
            ASSERT_LT(moving, 60) << "the pinch never ends";
        }
        EXPECT_GE(moving, 2);
        Frame();
        EXPECT_EQ(Input::TouchCount(), 0);
        EXPECT_FALSE(Input::GetMouseButton(0));  // a pinch is not a press
    }
}

TEST_F(InputTest, FirstFingerDrivesThePointerAndASecondMakesTwoTouches) {
    // The ids need not start at 0. The first finger down also drives the mouse state.
    Input::InjectFingerDown(77, {100, 100});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::InjectFingerDown(78, {300, 100});
    Input::InjectFingerMove(77, {90, 100});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 77 still leads the pointer; following the newer finger would give (300, 100).
    EXPECT_EQ(Input::MousePosition(), glm::vec2(90, 100));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::InjectFingerUp(77);
    Input::InjectFingerUp(78);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, BadRequestsAreHarmless) {
    Input::InjectPointerMove({NAN, 3});
    Input::InjectWheel(INFINITY);
    Frame();
    // A position with a NaN in it is dropped whole, so the 3 does not get through either, and the
    // pointer stays at the (0, 0) that Reset left.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 0));
    EXPECT_EQ(Input::TouchCount(), 0);
    // No touch exists here, so an index past the end gives a touch with finger id 0, and a button
    // that nothing pressed reads as not held.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_FALSE(Input::GetMouseButton(7));
}

}  // namespace
}  // namespace vx
