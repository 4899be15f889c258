/*
 * Checks the two ways a toggle switches its target and the companion objects listed with it. SetUp
 * creates the three objects and links them; each test sets a starting visibility, flips twice and
 * reads isOn and the companion after each flip.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/ToggleActive.h"

namespace {

class ToggleActiveTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        engine::Scene& scene = engine::SceneManager::Active();
        target = &scene.CreateObject("Build Panel");
        companion = &scene.CreateObject("Lab Panel");
        toggle = &scene.CreateObject("Build").AddComponent<ToggleActive>();
        toggle->toggleTarget = *target;
        toggle->disableTargets.emplace_back(*companion);
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }

    engine::GameObject* target = nullptr;
    engine::GameObject* companion = nullptr;
    ToggleActive* toggle = nullptr;
};

TEST_F(ToggleActiveTest, ToggleHidesTheCompanionsOnlyWhenItShowsTheTarget) {
    target->SetActive(false);
    toggle->Toggle();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(companion->ActiveSelf());
    // Shown again by hand, so a second Toggle that also hid the companions while hiding the target
    // would be noticed.
    companion->SetActive(true);
    toggle->Toggle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(companion->ActiveSelf());
}

TEST_F(ToggleActiveTest, FullToggleGivesTheCompanionsTheTargetsVisibilityBeforeTheFlip) {
    target->SetActive(true);
    companion->SetActive(false);
    // The companion takes over the target's old state, here visible, and then the target flips to
    // hidden, so after each call the two are opposites.
    toggle->FullToggle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(companion->ActiveSelf());
    toggle->FullToggle();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(companion->ActiveSelf());
}

}  // namespace
