/*
 * Drives ScrollManager with fed input events and checks two results: the cells reported to
 * actionTap and the position of the camera. Each Frame call advances the manual clock, feeds its
 * events and runs the world once, so a press lasts as long as the frames after its down event, up
 * to and including the up event. Events are in pixels and expectations in ground units; PixelOf
 * joins the two through the camera's current position. The engine services are shared by the
 * process, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/UiHitTest.h"
#include "engine/io/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/ScrollManager.h"
#include "support/TempFolder.h"

using engine::Input;
using engine::InputEvent;

namespace {

// The camera looking straight down from 10 units over the origin at a 1280 x 720 screen, a manual clock
// of a thirtieth of a second per frame, and the cells the camera hands out.
class ScrollManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset comes before the folder and the clock are installed, since it also resets
        // Preferences and Time and would undo both.
        Reset();
        engine::Preferences::SetFolder(temp.Path());
        clock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(clock);
        clock->Advance(100.0);  // a run some time in
        engine::GameObject& cameraObject = engine::SceneManager::Active().CreateObject("Main Camera");
        cameraObject.SetTag(engine::Camera::kMainTag);
        cameraObject.transform().position = {0.0f, 10.0f, 0.0f};
        cameraObject.transform().eulerDegrees = {90.0f, 0.0f, 0.0f};
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetPixelSize(1280, 720);
        scroll = &engine::SceneManager::Active().CreateObject("Scroll Manager").AddComponent<ScrollManager>();
        scroll->cam = *camera;
        // The callback captures the fixture, so the scene must be gone before the fixture is;
        // TearDown sees to that through Reset.
        scroll->actionTap = [this](int row, int col) { taps.emplace_back(row, col); };
        Frame({});
    }
    void TearDown() override { Reset(); }

    static void Reset() {
        engine::World::Shutdown();
        engine::Scheduler::Reset();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Preferences::Reset();
    }

    // One frame with the events.
    void Frame(const std::vector<InputEvent>& events, double seconds = 1.0 / 30.0) {
        clock->Advance(seconds);
        // Events are fed after BeginFrame and before the world runs, so that the world sees all
        // events of one call in the same frame.
        Input::BeginFrame();
        for (const InputEvent& event : events) Input::Feed(event);
        engine::World::Frame();
    }

    // The pixel a ground point is drawn at.
    glm::vec2 PixelOf(float x, float z) const { return camera->WorldToScreenPoint({x, 0.0f, z}).value(); }
    glm::vec3 Position() const { return camera->gameObject().transform().position; }

    // Down and up are one default frame apart, about 0.033 s, well inside the 0.2 s a press may
    // last and still be a tap.
    void Tap(glm::vec2 at) {
        Frame({InputEvent::PointerDown(at)});
        Frame({InputEvent::PointerUp(at)});
    }

    TempFolder temp;
    std::shared_ptr<engine::FakeClock> clock;
    engine::Camera* camera = nullptr;
    ScrollManager* scroll = nullptr;
    std::vector<std::pair<int, int>> taps;
};

struct TapCase {
    float x;
    float z;
    // Whether the distortion preference stays on. With it, the point is scaled by 0.85 before
    // rounding: x 4, z 3 becomes 3.4 and 2.55, which is column 3, row 3.
    bool pull;
    std::pair<int, int> cell;  // (row, col)
};

class ScrollManagerTap : public ScrollManagerTest, public ::testing::WithParamInterface<TapCase> {};

}  // namespace

TEST_P(ScrollManagerTap, ATapOfAGroundPointGivesItsCell) {
    // The scene has already run a frame, so the manager must heed a preference that changes after
    // it started.
    if (!GetParam().pull) engine::Preferences::SetString("DISTORTION_TOGGLED", "False");
    scroll->Tap({GetParam().x, 0.0f, GetParam().z});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], GetParam().cell);
}

TEST_F(ScrollManagerTest, AQuickPressAndReleaseOnTheMapIsATap) {
    engine::Preferences::SetString("DISTORTION_TOGGLED", "False");
    Tap(PixelOf(3.0f, -2.0f));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_pair(-2, 3));
}

// Halves round to the even neighbour; with the pull on, the point first moves 15 % towards the centre.
INSTANTIATE_TEST_SUITE_P(
    Cells, ScrollManagerTap,
    ::testing::Values(TapCase{2.5f, 0.0f, false, {0, 2}}, TapCase{3.5f, 0.0f, false, {0, 4}},
                      TapCase{0.0f, -1.5f, false, {-2, 0}}, TapCase{1.2f, 2.6f, false, {3, 1}},
                      TapCase{4.0f, 3.0f, true, {3, 3}}, TapCase{3.5f, 0.0f, true, {0, 3}},
                      TapCase{0.4f, 0.4f, true, {0, 0}}));

TEST_F(ScrollManagerTest, APressTooLongIsNoTapAndAPressOnTheInterfaceNeitherTapsNorDrags) {
    const glm::vec2 at = PixelOf(1.0f, 1.0f);
    Frame({InputEvent::PointerDown(at)});
    Frame({}, 0.25);
    Frame({InputEvent::PointerUp(at)});
    EXPECT_TRUE(taps.empty()) << "held for more than 0.2 s";

    // This hit test claims every point as interface. The press below lasts only about 0.067 s, so
    // the time limit does not explain the missing tap.
    engine::Subscription ui = engine::UiHitTest::Install([](glm::vec2) { return true; });
    const glm::vec3 before = Position();
    Frame({InputEvent::PointerDown(at)});
    Frame({InputEvent::PointerMove(at + glm::vec2(200, 0))});
    Frame({InputEvent::PointerUp(at + glm::vec2(200, 0))});
    EXPECT_TRUE(taps.empty()) << "a press on the interface never reaches the board";
    EXPECT_EQ(Position(), before) << "nor does it pan";
}

TEST_F(ScrollManagerTest, ADragKeepsTheGrabbedGroundPointUnderThePointer) {
    const glm::vec2 from = PixelOf(0.0f, 0.0f);
    const glm::vec2 to = PixelOf(2.0f, 1.0f);
    Frame({InputEvent::PointerDown(from)});
    Frame({InputEvent::PointerMove((from + to) * 0.5f)}, 0.1);
    Frame({InputEvent::PointerMove(to)}, 0.1);
    Frame({InputEvent::PointerUp(to)});
    // To keep ground point (0, 0) under a pointer that went to where (2, 1) was drawn, the camera
    // moves the opposite way, to x -2, z -1. Both pixels were taken before the drag, because
    // PixelOf changes as the camera moves.
    EXPECT_NEAR(Position().x, -2.0f, 1e-3f);
    EXPECT_NEAR(Position().z, -1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Position().y, 10.0f);
    EXPECT_TRUE(taps.empty()) << "a press held longer than 0.2 s is no tap";
}

TEST_F(ScrollManagerTest, APinchZoomsAndTheFingerLeftBehindDoesNotJumpTheMap) {
    const glm::vec2 centre(640, 360);
    Frame({InputEvent::TouchDown(0, centre - glm::vec2(100, 0)),
           InputEvent::TouchDown(1, centre + glm::vec2(100, 0))});
    Frame({InputEvent::TouchMove(0, centre - glm::vec2(150, 0)),
           InputEvent::TouchMove(1, centre + glm::vec2(150, 0))});
    EXPECT_FLOAT_EQ(Position().y, 9.0f) << "spreading by 100 pixels lowers the camera by one unit";
    const glm::vec3 afterPinch = Position();
    // The second finger lifts; the first one goes on moving: the grab is taken afresh where that
    // finger is, so the map moves by the finger's movement since then, with no jump to the press point.
    Frame({InputEvent::TouchUp(1, centre + glm::vec2(150, 0))});
    EXPECT_NEAR(Position().x, afterPinch.x, 1e-4f) << "the first frame after the pinch re-anchors";
    // Measured after the zoom, since a pixel covers less ground at height 9 than at 10; a value
    // taken before the pinch would make the expected pan too large.
    const float unitsPerPixel = 1.0f / (PixelOf(1.0f, 0.0f).x - PixelOf(0.0f, 0.0f).x);
    Frame({InputEvent::TouchMove(0, centre - glm::vec2(140, 0))});
    EXPECT_NEAR(Position().x, afterPinch.x - 10.0f * unitsPerPixel, 1e-3f)
        << "ten pixels pan ten pixels' worth";
    Frame({InputEvent::TouchUp(0, centre - glm::vec2(40, 0))});
    EXPECT_TRUE(taps.empty()) << "lifting the fingers of a pinch is no tap";
}

TEST_F(ScrollManagerTest, WheelZoomsByItsStepWithinTheLimits) {
    scroll->zoomRange = MinMaxInt(5, 12);
    scroll->zoomStep = 1.5f;
    Frame({InputEvent::PointerMove({640, 360}), InputEvent::Wheel(1.0f)});
    EXPECT_FLOAT_EQ(Position().y, 8.5f) << "away from the player lowers the camera";
    // Without a limit, ten steps of 1.5 would raise the camera from 8.5 to 23.5; the upper end of
    // zoomRange stops it at 12.
    Frame({InputEvent::Wheel(-10.0f)});
    EXPECT_FLOAT_EQ(Position().y, 12.0f) << "never above the highest";
    Frame({InputEvent::Wheel(-1.0f)});
    EXPECT_FLOAT_EQ(Position().y, 12.0f);
    // If this turn counted, the camera would drop to 10.5. The pointer's x of 5000 lies beyond the
    // 1280 pixels of the screen.
    Frame({InputEvent::PointerMove({5000, 360}), InputEvent::Wheel(1.0f)});
    EXPECT_FLOAT_EQ(Position().y, 12.0f) << "the pointer is outside the window";
}

TEST_F(ScrollManagerTest, WhileLockedPinchesDragsAndTheWheelDoNothingButTapsStillCount) {
    scroll->Lock();
    const glm::vec3 before = Position();
    const glm::vec2 centre(640, 360);
    Frame({InputEvent::TouchDown(0, centre - glm::vec2(100, 0)),
           InputEvent::TouchDown(1, centre + glm::vec2(100, 0))});
    Frame({InputEvent::TouchMove(0, centre - glm::vec2(200, 0)),
           InputEvent::TouchMove(1, centre + glm::vec2(200, 0))});
    Frame({InputEvent::TouchUp(0, centre), InputEvent::TouchUp(1, centre)});
    const glm::vec2 from = PixelOf(0.0f, 0.0f);
    Frame({InputEvent::PointerDown(from)});
    // One frame carries both a drag and a wheel turn, so the lock has to hold against both.
    Frame({InputEvent::PointerMove(from + glm::vec2(300, 0)), InputEvent::Wheel(3.0f)}, 0.3);
    Frame({InputEvent::PointerUp(from + glm::vec2(300, 0))});
    EXPECT_EQ(Position(), before);
    EXPECT_TRUE(taps.empty()) << "the lifted pinch is no tap, locked or not";
    Tap(PixelOf(2.0f, 2.0f));
    EXPECT_EQ(taps.size(), 1u);
    scroll->ScrollUp();
    scroll->ScrollLeft();
    EXPECT_EQ(Position(), before) << "the buttons are locked too";
    scroll->Unlock();
    scroll->ScrollUp();
    // One ScrollUp raises the camera by one unit, from 10 to 11; the calls made while locked were
    // dropped, not saved up.
    EXPECT_FLOAT_EQ(Position().y, 11.0f);
}

TEST_F(ScrollManagerTest, FocusOnMovesAtOnceOrSmoothlyAndANewFocusReplacesTheRunningOne) {
    engine::GameObject& follower = engine::SceneManager::Active().CreateObject("Decal");
    scroll->flatCameraFollow.emplace_back(follower);
    scroll->FocusOn({3.0f, 0.0f, 4.0f}, 0.0f);
    EXPECT_NEAR(Position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Position().z, 4.0f, 1e-4f);
    EXPECT_NEAR(follower.transform().position.x, 3.0f, 1e-4f) << "the followers move with it";

    scroll->FocusOn({-7.0f, 0.0f, 4.0f}, 0.5f);
    Frame({});
    EXPECT_GT(Position().x, -7.0f) << "on its way";
    scroll->FocusOn({10.0f, 0.0f, -2.0f}, 0.5f);
    // Twenty frames are about 0.67 s, longer than the 0.5 s of the focus. Had the earlier focus
    // kept running, it would still pull x towards -7.
    for (int i = 0; i < 20; ++i) Frame({});
    EXPECT_NEAR(Position().x, 10.0f, 1e-3f) << "the newer focus wins, exactly on target";
    EXPECT_NEAR(Position().z, -2.0f, 1e-3f);
}

// ScreenPointForCell has to undo the pull of a tap, which is on here because no preference is
// stored. For row 3, column 4 it needs the pixel of about x 4.71, z 3.53, which the tap scales by
// 0.85 back to 4 and 3. A tap where the cell's centre is drawn would give column 3, as 4 times
// 0.85 is 3.4.
TEST_F(ScrollManagerTest, ScriptsFindTheScreenPointWhoseTapGivesACell) {
    for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 0}, {3, 4}, {-2, 5}, {1, -6}}) {
        const std::optional<glm::vec2> at = scroll->ScreenPointForCell(row, col);
        ASSERT_TRUE(at.has_value()) << row << ", " << col;
        taps.clear();
        Tap(*at);
        ASSERT_EQ(taps.size(), 1u);
        EXPECT_EQ(taps[0], std::make_pair(row, col)) << "the tap's pull lands on the cell's centre";
    }
    EXPECT_FALSE(scroll->ScreenPointForCell(0, 400).has_value()) << "off the screen";
}
