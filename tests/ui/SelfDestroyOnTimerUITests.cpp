/*
 * Checks that the timer component leaves its target alone until the delay has passed and then
 * removes it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/SelfDestroyOnTimerUI.h"

namespace {

class SelfDestroyOnTimerTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }
};

TEST_F(SelfDestroyOnTimerTest, ATimerRemovesItsTargetOnceItsDelayHasPassed) {
    engine::GameObject& toast = engine::SceneManager::Active().CreateObject("Toast");
    engine::Ref<engine::GameObject> kept(toast);
    auto& timer = toast.AddComponent<SelfDestroyOnTimerUI>();
    timer.toDestroy = toast;
    timer.delaySec = 1.0f;
    for (int i = 0; i < 9; ++i) Frame(0.1);
    ASSERT_TRUE(kept);
    // Ten steps of 0.1 can add up to slightly less than 1.0 in floating point, so an eleventh
    // frame makes sure that the delay is over.
    Frame(0.1);
    Frame(0.1);
    EXPECT_FALSE(kept);
}

}  // namespace
