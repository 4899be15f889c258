/*
 * Checks input scripts from their text to their effect. Parse() turns commands into steps with a
 * frame each, and PlayFrame() feeds the current frame's steps to Input, which the tests read as a
 * game would. Bad text is refused by Parse() with its line number. Cells and interface objects are
 * looked up only while the script plays, through resolvers, and a failed lookup stops the script
 * and leaves an error in it. Input and the resolvers are static state, so the fixtures clear them
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/AppFocus.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "support/TempFolder.h"

using engine::Input;
using engine::ScriptedInput;
using engine::TouchPhase;

namespace {

class ScriptedInputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Fails the test with the parser's message but still returns an empty script, so the caller
    // never reads an empty optional.
    static ScriptedInput MustParse(const std::string& text) {
        std::string error;
        std::optional<ScriptedInput> script = ScriptedInput::Parse(text, error);
        EXPECT_TRUE(script.has_value()) << error;
        return script.value_or(ScriptedInput());
    }

    // Plays one frame of the script the way the frame loop does.
    static void Frame(ScriptedInput& script) {
        // Clears the last frame's edges and deltas before PlayFrame() feeds this frame's events.
        Input::BeginFrame();
        script.PlayFrame();
    }
};

// A script with its length in frames and the number of events it holds. The two differ because a
// wait holds no events and a pinch holds two for each frame.
struct LengthCase {
    const char* text;
    int frames;
    std::size_t events;
};

class ScriptLength : public ScriptedInputTest, public ::testing::WithParamInterface<LengthCase> {};

// A script that must not parse, with the complete message it gives.
struct ErrorCase {
    const char* text;
    const char* error;
};

class ScriptError : public ScriptedInputTest, public ::testing::WithParamInterface<ErrorCase> {};

}  // namespace

TEST_P(ScriptLength, EachCommandTakesItsFrames) {
    const ScriptedInput script = MustParse(GetParam().text);
    EXPECT_EQ(script.FrameCount(), GetParam().frames);
    EXPECT_EQ(script.Steps().size(), GetParam().events);
}

// A drag takes one frame for the press and one for the release besides its moves, so 4 moves last
// 6 frames. A pinch does the same with two fingers: 10 moves give 12 frames and 24 events. Waits
// add frames only, so 30 + 2 + 5 is 37 frames with the tap's 2 events. center-cell counts as a
// drag of 10 moves, and wait-named counts as one frame however long it holds.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptLength,
    ::testing::Values(LengthCase{"", 0, 0}, LengthCase{"# only a comment\n\n   \n", 0, 0},
                      LengthCase{"tap 640 360", 2, 2},
                      LengthCase{"  tap\t1.5  -2  # indented, tabs\r\n", 2, 2},
                      LengthCase{"down 1 2\nmove 3 4\nup", 3, 3}, LengthCase{"up 7 8", 1, 1},
                      LengthCase{"drag 0 0 100 0 4", 6, 6}, LengthCase{"pinch 640 360 100 300 10", 12, 24},
                      LengthCase{"wheel -1", 1, 1}, LengthCase{"key escape", 2, 2},
                      LengthCase{"focus off\nfocus on", 2, 2}, LengthCase{"wait 30\ntap 1 1\nwait 5", 37, 2},
                      LengthCase{"tap-cell 3 4", 2, 2}, LengthCase{"tap-named End Turn", 2, 2},
                      LengthCase{"expect-named Menu", 1, 1}, LengthCase{"center-cell 2 2", 12, 12},
                      LengthCase{"wait-named Menu", 1, 1}));

TEST_P(ScriptError, NamesTheLineAndTheProblem) {
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(GetParam().text, error).has_value());
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, ScriptError,
    ::testing::Values(
        ErrorCase{"jump 1 2",
                  "line 1: unknown command 'jump' (expected tap, down, move, up, drag, pinch, wheel, key, "
                  "focus, wait, tap-cell, tap-named, expect-named, wait-named or center-cell)"},
        ErrorCase{"tap-cell 1", "line 1: tap-cell needs ROW COL (found 1 value after the command)"},
        ErrorCase{"tap-cell 1 2.5", "line 1: tap-cell needs ROW COL (whole numbers)"},
        ErrorCase{"center-cell x 2", "line 1: 'x' is not a number"},
        ErrorCase{"tap-named   ", "line 1: tap-named needs the NAME of an interface object"},
        ErrorCase{"expect-named # just a comment",
                  "line 1: expect-named needs the NAME of an interface object"},
        ErrorCase{"# fine\ntap 1", "line 2: tap needs X Y (found 1 value after the command)"},
        ErrorCase{"tap 1 2 3", "line 1: tap needs X Y (found 3 values after the command)"},
        ErrorCase{"tap 1 two", "line 1: 'two' is not a number"},
        ErrorCase{"tap 1 2x", "line 1: '2x' is not a number"},
        ErrorCase{"move nan 1", "line 1: 'nan' is not a number"},
        ErrorCase{"tap 1 5e9", "line 1: '5e9' is out of range (-1e+06 to 1e+06)"},
        ErrorCase{"up 1", "line 1: up takes nothing, or X Y (found 1 value after the command)"},
        ErrorCase{"drag 0 0 1 1", "line 1: drag needs X0 Y0 X1 Y1 FRAMES (found 4 values after the command)"},
        ErrorCase{"\n\ndrag 0 0 1 1 0",
                  "line 3: the number of frames must be a whole number from 1 to 100000, not '0'"},
        ErrorCase{"wait 2.5",
                  "line 1: the number of frames must be a whole number from 1 to 100000, not '2.5'"},
        ErrorCase{"wait 999999999999",
                  "line 1: the number of frames must be a whole number from 1 to 100000, not '999999999999'"},
        ErrorCase{"pinch 1 1 -5 10 3", "line 1: '-5' is out of range (0 to 1e+06)"},
        ErrorCase{"key enter", "line 1: unknown key 'enter' (expected escape)"},
        ErrorCase{"focus maybe", "line 1: focus needs on or off, not 'maybe'"},
        ErrorCase{"wheel", "line 1: wheel needs DY (found 0 values after the command)"}));

TEST_F(ScriptedInputTest, ScriptLongerThanTheLimitIsRefused) {
    std::string text;
    for (int i = 0; i <= ScriptedInput::kMaxFrames / ScriptedInput::kMaxStepFrames; ++i)
        text += "wait 100000\n";
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(text, error).has_value());
    EXPECT_EQ(error, "line 101: the script would last more than 10000000 frames");
}

TEST_F(ScriptedInputTest, TapPressesInOneFrameAndReleasesInTheNext) {
    // Frame 1 is the wait, frame 2 the press and frame 3 the release.
    ScriptedInput script = MustParse("wait 1\ntap 640 360");
    Frame(script);
    EXPECT_FALSE(Input::GetButton(0));

    Frame(script);
    EXPECT_TRUE(Input::GetButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(640, 360));

    Frame(script);
    EXPECT_TRUE(Input::GetButtonUp(0));
    EXPECT_FALSE(Input::GetButton(0));
    EXPECT_TRUE(script.Finished());

    Frame(script);  // past the end: nothing more happens
    EXPECT_FALSE(Input::GetButtonUp(0));
    // The count stops at the script's own 3 frames, although a fourth was played.
    EXPECT_EQ(script.CurrentFrame(), 3);
}

TEST_F(ScriptedInputTest, DragMovesInEvenStepsWhileHeld) {
    // The press takes a frame at the start point, then 3 moves cover (60, -60) in steps of (20,
    // -20).
    ScriptedInput script = MustParse("drag 100 200 160 140 3");
    Frame(script);
    EXPECT_TRUE(Input::GetButtonDown(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100, 200));

    const glm::vec2 expected[] = {{120, 180}, {140, 160}, {160, 140}};
    for (const glm::vec2& at : expected) {
        Frame(script);
        EXPECT_TRUE(Input::GetButton(0));
        EXPECT_FALSE(Input::GetButtonDown(0));
        EXPECT_EQ(Input::PointerPosition(), at);
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -20));
    }

    // The release has a frame of its own and adds no movement.
    Frame(script);
    EXPECT_TRUE(Input::GetButtonUp(0));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(160, 140));
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputTest, PinchPutsTwoFingersDownAndSpreadsThem) {
    // The fingers lie level with the centre, half the distance to each side: 640 - 50 = 590 and
    // 640 + 50 = 690. Two moves then widen the distance from 100 to 150 to 200.
    ScriptedInput script = MustParse("pinch 640 360 100 200 2");
    Frame(script);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(590, 360));
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(690, 360));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Frame(script);
    ASSERT_EQ(Input::TouchCount(), 2);
    const engine::Touch& a = Input::GetTouch(0);
    const engine::Touch& b = Input::GetTouch(1);
    EXPECT_EQ(a.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(b.position.x - a.position.x, 150.0f);
    // Taking each finger's delta away gives the distance of the frame before, which a zoom gesture
    // would compare with the 150 of this frame.
    const glm::vec2 before = (b.position - b.deltaPosition) - (a.position - a.deltaPosition);
    EXPECT_FLOAT_EQ(before.x, 100.0f);

    Frame(script);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x - Input::GetTouch(0).position.x, 200.0f);

    Frame(script);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetButtonUp(0));  // the first finger was the primary touch

    Frame(script);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(ScriptedInputTest, WheelKeyAndFocusReachInput) {
    // The wheel takes frame 1, the key frames 2 and 3 for its down and up, and the focus change
    // frame 4.
    ScriptedInput script = MustParse("wheel 2\nkey escape\nfocus off");
    Frame(script);
    EXPECT_FLOAT_EQ(Input::WheelDelta().y, 2.0f);
    Frame(script);
    EXPECT_TRUE(Input::GetKeyDown(engine::Key::Escape));
    Frame(script);
    EXPECT_TRUE(Input::GetKeyUp(engine::Key::Escape));
    Frame(script);
    EXPECT_FALSE(engine::AppFocus::HasFocus());
}

TEST_F(ScriptedInputTest, RewindPlaysTheScriptAgain) {
    ScriptedInput script = MustParse("tap 1 1");
    Frame(script);
    Frame(script);
    // Both frames of the tap have played, so the button is up and the replayed press shows as a
    // new down.
    script.Rewind();
    Frame(script);
    EXPECT_TRUE(Input::GetButtonDown(0));
}

TEST_F(ScriptedInputTest, LoadReadsAFileAndRefusesMissingOrBadOnes) {
    const TempFolder temp;  // a fixed name could collide with another run of the suite
    const std::filesystem::path& folder = temp.Path();
    const std::filesystem::path good = folder / "good.txt";
    const std::filesystem::path bad = folder / "bad.txt";
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // Load() opens the file.
    std::ofstream(good) << "tap 1 1\nwait 3\n";
    std::ofstream(bad) << "tap 1\n";

    const std::optional<ScriptedInput> script = ScriptedInput::Load(good);
    ASSERT_TRUE(script.has_value());
    // 2 frames for the tap and 3 for the wait.
    EXPECT_EQ(script->FrameCount(), 5);
    EXPECT_FALSE(ScriptedInput::Load(bad).has_value());
    EXPECT_FALSE(ScriptedInput::Load(folder / "missing.txt").has_value());
}

TEST_F(ScriptedInputTest, ScriptWithTooManyEventsIsRefusedBeforeItHoldsThem) {
    // Each pinch of 100000 frames makes 200004 events: the third passes the cap, long before the
    // frame limit.
    std::string text;
    for (int i = 0; i < 100; ++i) text += "pinch 0 0 0 0 100000\n";
    std::string error;
    EXPECT_FALSE(ScriptedInput::Parse(text, error).has_value());
    EXPECT_EQ(error, "line 3: the script would hold more than 500000 events");

    // Short commands are counted too.
    std::string taps = "pinch 0 0 0 0 100000\npinch 0 0 0 0 100000\n";
    for (int i = 0; i < 50000; ++i) taps += "tap 1 1\n";
    EXPECT_FALSE(ScriptedInput::Parse(taps, error).has_value());
    EXPECT_EQ(error, "line 49999: the script would hold more than 500000 events");
}

namespace {

// Scripts that name cells and interface objects, against resolvers a test sets up.
class ResolvedScriptTest : public ScriptedInputTest {
protected:
    void SetUp() override {
        ScriptedInputTest::SetUp();
        // Lays the cells out 100 apart by column and 10 by row, with negative indexes off the
        // screen. The point to tap lies one unit off the exact one, so a test can tell which of
        // them a command used: cell 2 3 is tapped at (301, 21), while its exact point is (300,
        // 20). The last point is the screen centre that center-cell drags to.
        ScriptedInput::SetCellResolver([](int row, int col) -> std::optional<ScriptedInput::CellPoint> {
            if (row < 0 || col < 0) return std::nullopt;
            const glm::vec2 exact(100.0f * col, 10.0f * row);
            return ScriptedInput::CellPoint{exact + glm::vec2(1, 1), exact, {640, 360}};
        });
        // A name not listed here keeps the default status, which a script reports as no interface
        // object having that name.
        ScriptedInput::SetNameResolver([](std::string_view name) {
            ScriptedInput::NamedObject found;
            if (name == "End Turn") {
                found.status = ScriptedInput::NamedObject::Status::Shown;
                found.point = {1800, 1000};
            } else if (name == "Barter") {
                found.status = ScriptedInput::NamedObject::Status::Hidden;
            } else if (name == "Under") {
                found.status = ScriptedInput::NamedObject::Status::Covered;
                found.point = {5, 5};
                found.detail = "'Shade'";
            }
            return found;
        });
    }
    void TearDown() override {
        // The resolvers outlive the fixture object, and a test on the plain fixture counts on
        // finding none set.
        ScriptedInput::SetCellResolver({});
        ScriptedInput::SetNameResolver({});
        ScriptedInputTest::TearDown();
    }

    // Plays the whole script; its error, empty when it played to its end.
    static std::string Play(ScriptedInput& script) {
        // At most 100 frames, so a script that never stops holding cannot hang the test. It goes
        // on from the script's current frame, so it can also finish one that was played in part.
        for (int i = 0; i < 100 && !script.Finished(); ++i) Frame(script);
        return script.Error();
    }
};

}  // namespace

TEST_F(ResolvedScriptTest, TapCellPressesAndReleasesWhereTheGameSaysTheCellIs) {
    ScriptedInput script = MustParse("tap-cell 2 3\nup");
    Frame(script);
    EXPECT_TRUE(Input::GetButtonDown(Input::kPrimaryButton));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(301, 21));
    Frame(script);
    EXPECT_TRUE(Input::GetButtonUp(Input::kPrimaryButton));
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(301, 21));
    Frame(script);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(301, 21)) << "a later up without a point stays there";
    EXPECT_EQ(script.Error(), "");
}

TEST_F(ResolvedScriptTest, CenterCellDragsTheCellToTheScreenCentre) {
    // The press is at the exact point (200, 10), and 10 moves lead to (640, 360), each adding (44,
    // 35). After five that is 200 + 220 = 420 and 10 + 175 = 185.
    ScriptedInput script = MustParse("center-cell 1 2");
    Frame(script);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, 10));
    for (int i = 0; i < 5; ++i) Frame(script);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(420, 185)) << "half way after five of ten moves";
    EXPECT_TRUE(Input::GetButton(Input::kPrimaryButton));
    EXPECT_EQ(Play(script), "");
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(640, 360));
    EXPECT_FALSE(Input::GetButton(Input::kPrimaryButton));
}

TEST_F(ResolvedScriptTest, TapNamedPressesTheMiddleOfTheShownObject) {
    // Spaces around the name are dropped; the one inside it belongs to the name.
    ScriptedInput script = MustParse("tap-named   End Turn  ");
    Frame(script);
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(1800, 1000));
    EXPECT_EQ(Play(script), "");
}

// A script that parses but fails as it plays, with the complete message it leaves.
struct FailureCase {
    const char* text;
    const char* error;
};

class ResolvedScriptFailure : public ResolvedScriptTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResolvedScriptFailure, StopsThePlayAndNamesTheLine) {
    ScriptedInput script = MustParse(GetParam().text);
    EXPECT_EQ(Play(script), GetParam().error);
    EXPECT_TRUE(script.Failed());
    // A failed script counts as finished too, which is what ends the loop in Play().
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(Input::GetButton(Input::kPrimaryButton)) << "nothing is left pressed by the failed step";
}

// Each message gives the line, the command with its arguments and the reason. The failing line is
// reached only after the lines before it have played, here two waited frames or a whole tap. For a
// covered object the resolver's detail is added as it stands, quotes included. Negative cells do
// parse, since it is the resolver that decides what is on the screen.
INSTANTIATE_TEST_SUITE_P(
    Targets, ResolvedScriptFailure,
    ::testing::Values(
        FailureCase{"wait 2\ntap-named Nothing Here",
                    "line 2: tap-named Nothing Here: no interface object has that name"},
        FailureCase{"tap-named Barter", "line 1: tap-named Barter: it is hidden"},
        FailureCase{"expect-named Barter", "line 1: expect-named Barter: it is hidden"},
        FailureCase{"tap-named Under", "line 1: tap-named Under: it is covered by 'Shade'"},
        FailureCase{"tap 1 1\ntap-cell -1 0", "line 2: tap-cell -1 0: the cell is not on the screen"},
        FailureCase{"center-cell 0 -3", "line 1: center-cell 0 -3: the cell is not on the screen"}));

TEST_F(ResolvedScriptTest, ExpectNamedPassesForAShownObjectEvenWhenCovered) {
    // "Under" is covered, which makes tap-named fail, but expect-named presses nothing and accepts
    // it.
    ScriptedInput script = MustParse("expect-named End Turn\nexpect-named Under");
    EXPECT_EQ(Play(script), "");
    EXPECT_FALSE(Input::GetButton(Input::kPrimaryButton));
}

TEST_F(ScriptedInputTest, CellsCannotBeTappedBeforeTheGameSaysWhereTheyAre) {
    // This fixture sets no resolver, and the script then answers as it does for a cell the
    // resolver cannot place.
    ScriptedInput script = MustParse("tap-cell 0 0");
    Frame(script);
    EXPECT_EQ(script.Error(), "line 1: tap-cell 0 0: the cell is not on the screen");
}

TEST_F(ResolvedScriptTest, WaitNamedHoldsTheScriptUntilTheObjectIsShown) {
    bool shown = false;
    // Replaces the fixture's resolver with one that reads a local by reference; TearDown() clears
    // it before another test can play a script.
    ScriptedInput::SetNameResolver([&](std::string_view) {
        ScriptedInput::NamedObject found;
        found.status =
            shown ? ScriptedInput::NamedObject::Status::Shown : ScriptedInput::NamedObject::Status::Hidden;
        found.point = {7, 8};
        return found;
    });
    ScriptedInput script = MustParse("wait-named Build\ntap 1 2");
    // wait-named counts as one frame in the script's length, yet 50 played frames do not get past
    // it while the object is hidden.
    for (int i = 0; i < 50; ++i) Frame(script);
    EXPECT_FALSE(Input::GetButtonDown(Input::kPrimaryButton)) << "held: the tap waits";
    EXPECT_FALSE(script.Finished());
    EXPECT_TRUE(script.Holding());
    shown = true;
    // This frame finds the object shown and ends the hold; the next one plays the press.
    Frame(script);
    Frame(script);
    EXPECT_TRUE(Input::GetButtonDown(Input::kPrimaryButton)) << "the tap follows in the next frame";
    EXPECT_EQ(Play(script), "");
}
