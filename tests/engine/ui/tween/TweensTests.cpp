/*
 * Drives tweens by hand with Tick and checks the values they write, their callbacks and how they
 * end. Tick takes the step in game time and then in unscaled time, and a tween follows the first
 * unless told otherwise. Tweens live in one static list and are found again by target, which is
 * how Kill, KillObject and IsTweening pick them. Killing one either leaves the value where it is
 * or, with completion, jumps to the end and runs the callbacks still due.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/tween/Tweens.h"

namespace {

using engine::ui::Color;
using engine::ui::Ease;
using engine::ui::Tween;
using engine::ui::Tweens;

class TweensTest : public ui_test::UiTest {
protected:
    // Each call makes its own canvas, so two images in one test are on separate objects.
    engine::ui::Image& MakeImage() {
        auto& canvas = MakeCanvas();
        return MakeRect(canvas.gameObject(), "image", 10, 10).gameObject().AddComponent<engine::ui::Image>();
    }
};

TEST_F(TweensTest, RunsFromTheCurrentValueToTheGoalOverTheDuration) {
    auto& image = MakeImage();
    image.color.a = 0.0f;
    Tweens::Alpha(image, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    // Goes past the end, 1.25 of 1 second, so the value must stop at the goal and the finished
    // tween must leave the list.
    Tweens::Tick(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, KillWithCompletionJumpsToTheEndAndReportsIt) {
    struct Case {
        bool complete;
        float expectedScale;
        int expectedCompletions;
    };
    // Half of the 0.5 seconds takes the scale from 1 to 1.1. Killed with completion it jumps on to
    // 1.2, otherwise it stays at 1.1.
    for (const Case c : {Case{true, 1.2f, 1}, Case{false, 1.1f, 0}}) {
        auto& image = MakeImage();
        int completions = 0;
        Tweens::Scale(image.gameObject(), 1.2f, 0.5f)->SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        Tweens::Tick(0.25f, 0.25f);
        EXPECT_EQ(Tweens::Kill(image.gameObject(), c.complete), 1);
        Tweens::Tick(0.25f, 0.25f);  // a killed tween no longer moves
        EXPECT_FLOAT_EQ(image.gameObject().transform().scale.x, c.expectedScale) << c.complete;
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_FALSE(Tweens::IsTweening(&image.gameObject()));
    }
}

TEST_F(TweensTest, KillOnlyTouchesTheTweensOfItsTarget) {
    auto& image = MakeImage();
    auto& other = MakeImage();
    Tweens::Colour(image, Color{1, 0, 0, 1}, 1.0f);
    Tweens::Colour(other, Color{0, 1, 0, 1}, 1.0f);
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_TRUE(Tweens::IsTweening(other));
    // The colour tween targets the image, and KillObject finds it through the object the image
    // sits on.
    EXPECT_EQ(Tweens::KillObject(other.gameObject()), 1);
}

TEST_F(TweensTest, YoyoLoopsGoBackAndForth) {
    auto& image = MakeImage();
    auto& group = image.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.0f;
    int steps = 0;
    auto tween = Tweens::Alpha(group, 1.0f, 1.0f);
    // Two runs of 1 second: 0 to 1, then 1 back to 0. Each run counts as a step, and the tween is
    // complete only after both.
    tween->SetEase(Ease::Linear).SetLoops(2, Tween::LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    Tweens::Tick(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    Tweens::Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    Tweens::Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(tween->IsComplete());

    // Completed early, an even number of yoyo runs ends back at the start.
    Tweens::Alpha(group, 1.0f, 1.0f)->SetLoops(2, Tween::LoopType::Yoyo);
    Tweens::Tick(0.3f, 0.3f);
    Tweens::Kill(group, true);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(TweensTest, AnEndlessSequenceOfAStepAndAnIntervalRepeatsTheStep) {
    auto& image = MakeImage();
    float angle = 0;
    auto spinner = Tweens::NewSequence();
    spinner->AppendCallback([&] {
        angle -= 30;
        image.gameObject().transform().eulerDegrees.z = angle;
    });
    spinner->AppendInterval(0.1f);
    // A negative count repeats without end, so only the kill below stops it.
    spinner->SetLoops(-1);
    // A sequence has no target of its own until this is set, and Kill(image) finds it by that
    // target.
    spinner->SetTarget(&image, image.LifeToken());
    Tweens::Tick(0.0f, 0.0f);
    EXPECT_EQ(angle, -30);  // the first step at once
    for (int i = 0; i < 5; ++i) Tweens::Tick(0.1f, 0.1f);
    // One step at the start and one for each of the five intervals: 6 * -30 = -180.
    EXPECT_EQ(angle, -180);
    Tweens::Kill(image, false);
    Tweens::Tick(0.5f, 0.5f);
    EXPECT_EQ(angle, -180);
}

TEST_F(TweensTest, ASequenceRunsItsPartsInTurnAndCompletesAllOfThemWhenKilledWithCompletion) {
    auto& image = MakeImage();
    image.color.a = 0;
    std::vector<std::string> journal;
    auto sequence = Tweens::NewSequence();
    sequence->Append(Tweens::Alpha(image, 1.0f, 1.0f));
    sequence->AppendCallback([&] { journal.push_back("shown"); });
    sequence->AppendInterval(2.0f);
    sequence->Append(Tweens::Alpha(image, 0.0f, 1.0f));
    sequence->AppendCallback([&] { journal.push_back("hidden"); });
    sequence->SetTarget(&image, image.LifeToken());
    // Only the tweens and the interval take time: 1 + 2 + 1, with nothing for the callbacks.
    EXPECT_EQ(sequence->LoopDuration(), 4.0f);

    // 1.5 seconds lies inside the interval, after the first fade and its callback.
    Tweens::Tick(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    EXPECT_THAT(journal, ::testing::ElementsAre("shown"));
    Tweens::Kill(image, true);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    // Completion runs only what was still to come, so "shown" is not reported again.
    EXPECT_THAT(journal, ::testing::ElementsAre("shown", "hidden"));
}

TEST_F(TweensTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    auto& image = MakeImage();
    bool completed = false;
    Tweens::Alpha(image, 0.0f, 1.0f)->OnComplete([&] { completed = true; });
    engine::Destroy(image.gameObject());
    // Destroy only marks the object, and the reference to the image must not be used after this
    // frame.
    Frame();  // the image goes at the end of the frame
    // Longer than the tween, so it would have completed had it still been alive.
    Tweens::Tick(2.0f, 2.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweensTest, DelaysAndUnscaledTimeAreHonoured) {
    auto& image = MakeImage();
    image.color.a = 0;
    Tweens::Alpha(image, 1.0f, 1.0f)->SetEase(Ease::Linear).SetDelay(0.5f).SetUnscaled(true);
    // Game time stands still, as in a pause, so only unscaled time can move the tween. This first
    // half second is used up by the delay.
    Tweens::Tick(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f);
    Tweens::Tick(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
}

TEST_F(TweensTest, TheRunnerTicksTweensEveryFrameOnGameTime) {
    auto& image = MakeImage();
    image.color.a = 0;
    Tweens::Alpha(image, 1.0f, 0.2f)->SetEase(Ease::Linear);
    // The frame itself ticks the tweens, so Tick is not called here: 0.1 of 0.2 seconds is half
    // way.
    Frame(0.1);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
    Frame(0.1);
    EXPECT_NEAR(image.color.a, 1.0f, 1e-4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
