/*
 * Drives an animator through an idle state and a one-second clip to check triggers, the end event
 * and the effect of the time scale. The clip's sample callback and the end event fill two fixture
 * lists, which the tests read after stepping frames.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"

namespace {

using engine::ui::Animator;

class AnimatorTest : public ui_test::UiTest {
protected:
    // The pop-up of a turn effect: idle until "show", then a one-second clip, then back to idle.
    Animator& MakePopup() {
        auto& object = engine::SceneManager::Active().CreateObject("popup");
        Animator& animator = object.AddComponent<Animator>();
        animator.AddState({"Idle", 0, true, nullptr, nullptr, ""});
        animator.AddState({"Show", 1.0f, false, [this](float t) { samples.push_back(t); }, nullptr, "Idle"});
        animator.AddTransition("Idle", "show", "Show");
        animator.onClipEnd.Add([this](const std::string& state) { ended.push_back(state); });
        return animator;
    }

    std::vector<float> samples;
    std::vector<std::string> ended;
};

TEST_F(AnimatorTest, ATriggerPlaysTheClipAndItsEndEventComesAfterTheClipLength) {
    Animator& animator = MakePopup();
    Frame(0.1);
    animator.SetTrigger("show");
    Frame(0.1);
    EXPECT_EQ(animator.CurrentState(), "Show");
    EXPECT_FALSE(animator.IsTriggerSet("show"));
    // With the frame that took the trigger this makes at most 0.9 seconds, so the clip cannot have
    // ended yet.
    for (int i = 0; i < 8; ++i) Frame(0.1);
    EXPECT_TRUE(ended.empty());
    // Two more frames bring the total to 1.1 seconds, past the end even if the 0.1 steps round
    // down.
    Frame(0.1);
    Frame(0.1);
    EXPECT_THAT(ended, ::testing::ElementsAre("Show"));
    EXPECT_EQ(animator.CurrentState(), "Idle");
    // The last sample sits on the clip's end although the frames ran past it.
    EXPECT_FLOAT_EQ(samples.back(), 1.0f);
}

TEST_F(AnimatorTest, ATriggerWaitsUntilAStateTakesItAndCanBeReset) {
    Animator& animator = MakePopup();
    animator.AddTransition("", "hide", "Idle");
    animator.SetTrigger("unknown");
    animator.Advance(0.1f);
    // No transition uses this name, so nothing consumes the trigger.
    EXPECT_TRUE(animator.IsTriggerSet("unknown"));
    animator.SetTrigger("show");
    animator.ResetTrigger("show");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ClipsFollowGameTimeSoAPausedGameHoldsThem) {
    Animator& animator = MakePopup();
    animator.Play("Show");
    engine::Time::SetTimeScale(0.0f);
    // These 1.5 seconds would outlast the clip if the time scale were not zero.
    Frame(0.5);
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(animator.CurrentState(), "Show");
    EXPECT_TRUE(ended.empty());
}

}  // namespace
