/*
 * Checks whether a point counts as over the UI, which is decided by a query that a toolkit
 * installs. The query lives as long as the handle from Install, and the pointer position comes
 * from events fed to Input.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/UiHitTest.h"

using engine::UiHitTest;

namespace {

class UiHitTestTest : public ::testing::Test {
protected:
    // Input is shared by the whole process, so a fed pointer position would otherwise reach the
    // next test.
    void TearDown() override { engine::Input::Reset(); }
};

}  // namespace

TEST_F(UiHitTestTest, NothingIsInTheWayUntilTheToolkitAnswers) {
    EXPECT_FALSE(UiHitTest::IsInstalled());
    EXPECT_FALSE(UiHitTest::IsOverUi({10, 10}));
}

TEST_F(UiHitTestTest, InstalledQueryAnswersAtThePointerUntilItsHandleEnds) {
    // A bar along the top 100 pixels blocks the pointer.
    engine::Subscription installed = UiHitTest::Install([](glm::vec2 point) { return point.y < 100.0f; });
    engine::Input::BeginFrame();
    engine::Input::Feed(engine::InputEvent::PointerMove({50, 40}));
    EXPECT_TRUE(UiHitTest::IsPointerOverUi());
    engine::Input::Feed(engine::InputEvent::PointerMove({50, 400}));
    EXPECT_FALSE(UiHitTest::IsPointerOverUi());

    // The point 50, 40 was blocked before; without the query it is free.
    installed.Reset();
    EXPECT_FALSE(UiHitTest::IsInstalled());
    EXPECT_FALSE(UiHitTest::IsOverUi({50, 40}));
}
