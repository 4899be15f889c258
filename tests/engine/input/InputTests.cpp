/*
 * Feeds hand-made events to Input and checks what a game would read in the same frame.
 * BeginFrame() ends what lasts a single frame, such as button edges, touch deltas and the wheel
 * sum, and Feed() then applies the events in order. A Frame() without events therefore shows what
 * carries over. The mouse and the first finger drive the same pointer and primary button. Input is
 * static state, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/AppFocus.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::InputEvent;
using engine::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // One frame: begin it, then feed its events.
    static void Frame(const std::vector<InputEvent>& events = {}) {
        // Has to come before the events, or it would clear the edges and deltas the test is about
        // to read.
        Input::BeginFrame();
        for (const InputEvent& event : events) Input::Feed(event);
    }
};

}  // namespace

TEST_F(InputTest, MousePressIsDownForOneFrameThenHeldThenUpForOneFrame) {
    Frame({InputEvent::PointerDown({10, 20})});
    EXPECT_TRUE(Input::GetButtonDown(0));
    EXPECT_TRUE(Input::GetButton(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10, 20));

    Frame();
    EXPECT_FALSE(Input::GetButtonDown(0));
    EXPECT_TRUE(Input::GetButton(0));

    Frame({InputEvent::PointerUp({12, 22})});
    EXPECT_TRUE(Input::GetButtonUp(0));
    EXPECT_FALSE(Input::GetButton(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(12, 22));

    Frame();
    EXPECT_FALSE(Input::GetButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameReportsBothButNotHeld) {
    // Both edges last for the frame, so a click shorter than a frame is not lost.
    Frame({InputEvent::PointerDown({1, 1}), InputEvent::PointerUp({1, 1})});
    EXPECT_TRUE(Input::GetButtonDown(0));
    EXPECT_TRUE(Input::GetButtonUp(0));
    EXPECT_FALSE(Input::GetButton(0));
}

TEST_F(InputTest, MouseStandsInForASingleTouch) {
    Frame({InputEvent::PointerDown({100, 100})});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).id, Input::kMouseTouchId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Frame({InputEvent::PointerMove({110, 95}), InputEvent::PointerMove({120, 90})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The moves of one frame add up: from (100, 100) to (120, 90) is (20, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -10));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));

    Frame({InputEvent::PointerUp({120, 90})});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SecondaryButtonMakesNoTouchAndMovingWithoutPressMakesNone) {
    Frame({InputEvent::PointerMove({5, 5}), InputEvent::PointerDown({5, 5}, Input::kSecondaryButton)});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetButton(Input::kSecondaryButton));
    EXPECT_FALSE(Input::GetButton(Input::kPrimaryButton));
}

TEST_F(InputTest, FirstFingerDrivesThePointerAndPrimaryButton) {
    Frame({InputEvent::TouchDown(7, {50, 60})});
    EXPECT_TRUE(Input::GetButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(50, 60));

    // A second finger neither moves the pointer nor presses again.
    Frame({InputEvent::TouchDown(8, {300, 60}), InputEvent::TouchMove(8, {310, 60})});
    EXPECT_FALSE(Input::GetButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(50, 60));
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);  // began this frame, whatever else it did

    Frame({InputEvent::TouchMove(7, {40, 60})});
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(40, 60));

    Frame({InputEvent::TouchUp(7, {40, 60})});
    EXPECT_TRUE(Input::GetButtonUp(0));
    EXPECT_EQ(Input::TouchCount(), 2);  // the lifted finger is still reported this frame

    // Finger 7 is gone, but finger 8 does not take over: the pointer stays where 7 was lifted and
    // the button stays up.
    Frame({InputEvent::TouchMove(8, {320, 60})});
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_FALSE(Input::GetButton(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(40, 60));
}

TEST_F(InputTest, TouchDeltaGivesLastFramesPosition) {
    Frame({InputEvent::TouchDown(1, {0, 0})});
    // The delta covers both moves, so position (6, 8) less delta (6, 8) gives the point where the
    // last frame ended.
    Frame({InputEvent::TouchMove(1, {3, 4}), InputEvent::TouchMove(1, {6, 8})});
    const engine::Touch& touch = Input::GetTouch(0);
    EXPECT_EQ(touch.position - touch.deltaPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, WheelAddsUpWithinAFrameAndClearsOnTheNext) {
    Frame({InputEvent::Wheel(1.0f), InputEvent::Wheel(0.5f)});
    EXPECT_FLOAT_EQ(Input::WheelDelta().y, 1.5f);
    Frame();
    EXPECT_FLOAT_EQ(Input::WheelDelta().y, 0.0f);
}

TEST_F(InputTest, LosingFocusCancelsTouchesAndReleasesWithoutAnUp) {
    std::vector<bool> changes;
    auto subscription =
        engine::AppFocus::Changed().Subscribe([&](bool focused) { changes.push_back(focused); });
    Frame({InputEvent::TouchDown(1, {10, 10})});
    // The button is dropped without an up edge, so code that acts on GetButtonUp() does not take
    // the loss of focus for a click.
    Frame({InputEvent::Focus(false)});
    EXPECT_FALSE(engine::AppFocus::HasFocus());
    EXPECT_FALSE(Input::GetButton(0));
    EXPECT_FALSE(Input::GetButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    // Losing focus a second time is no change, so subscribers hear one false and then true. The
    // canceled touch was reported for one frame only.
    Frame({InputEvent::Focus(false), InputEvent::Focus(true)});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(InputTest, EscapeKeyHasDownHeldAndUp) {
    Frame({InputEvent::KeyDown(engine::Key::Escape)});
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKey(engine::Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(engine::Key::Escape));
    Frame({InputEvent::KeyUp(engine::Key::Escape)});
    EXPECT_TRUE(Input::GetKeyUp(engine::Key::Escape));
    EXPECT_FALSE(Input::GetKey(engine::Key::Escape));
}

TEST_F(InputTest, BadEventsAreLoggedAndChangeNothing) {
    std::vector<std::string> warnings;
    // The sink takes messages of any level, so whatever else is logged while it lives would change
    // the counts below.
    engine::ScopedLogSink sink([&](const std::string& message, const std::string&, engine::LogLevel) {
        warnings.push_back(message);
    });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Four events with one fault each make the four warnings: a button number out of range, a NaN
    // position, a finger using the mouse's id and a NaN wheel step.
    Frame({InputEvent::PointerDown({1, 1}, 5), InputEvent::PointerMove({nan, 0}),
           InputEvent::TouchDown(Input::kMouseTouchId, {1, 1}), InputEvent::Wheel(nan)});
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(Input::WheelDelta().y, 0.0f);
    EXPECT_FALSE(Input::GetButton(5));

    // Asking for a touch that is not there is safe too.
    EXPECT_FALSE(Input::GetTouch(3).IsDown());
    // GetTouch() warns about the missing index, which makes five, and answers with a touch that is
    // not down.
    EXPECT_EQ(warnings.size(), 5u);
}

TEST_F(InputTest, FingersBeyondTheLimitAreIgnored) {
    Input::BeginFrame();
    // Keeps messages below Error off stderr while two fingers too many are fed; the level outlasts
    // the test, so it is set back to Info afterwards.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    for (int i = 0; i < Input::kMaxTouches + 2; ++i) Input::Feed(InputEvent::TouchDown(i, {1, 1}));
    engine::Log::SetStderrLevel(engine::LogLevel::Info);
    EXPECT_EQ(Input::TouchCount(), Input::kMaxTouches);
}

TEST_F(InputTest, MovesAndLiftsOfUnknownFingersAreIgnored) {
    Frame({InputEvent::TouchMove(4, {1, 1}), InputEvent::TouchUp(4, {1, 1})});
    EXPECT_EQ(Input::TouchCount(), 0);
    // The lift of a finger that never went down must not look like a release of the primary
    // button.
    EXPECT_FALSE(Input::GetButtonUp(0));
}
