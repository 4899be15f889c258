/*
 * Checks that a click removes the target only once the grace time is over, by clicking once on
 * each side of it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/SelfDestroyOnClickUI.h"

namespace {

class SelfDestroyOnClickTest : public ui_test::UiTest {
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

TEST_F(SelfDestroyOnClickTest, AClickBeforeTheGraceTimeIsIgnoredAndOneAfterItRemovesTheTarget) {
    engine::GameObject& notice = engine::SceneManager::Active().CreateObject("Notice");
    engine::Ref<engine::GameObject> kept(notice);
    auto& click = notice.AddComponent<SelfDestroyOnClickUI>();
    click.toDestroy = notice;
    click.allowAfterDelaySec = 0.5f;
    // The two waits of 0.3 s add up: the first click falls inside the 0.5 s, the second beyond
    // them at 0.6 s or more.
    Frame(0.3);
    click.Destroy();
    Frame();
    ASSERT_TRUE(kept);
    Frame(0.3);
    click.Destroy();
    Frame();
    EXPECT_FALSE(kept);
}

}  // namespace
