/*
 * Checks the timed reveal of a text: its pace, the pause before it finishes, skipping and the
 * automatic start. SetUp wires a story label and a skip hint to the component and counts onFinish
 * in `finished`. The tests set the speeds, run a first frame and then advance time with Run in
 * steps of 0.1 s, so the expected counts follow from adding up the waits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestSupport.h"
#include "ui/SmoothLineByLineReveal.h"
#include "ui/UiKit.h"

namespace {

class SmoothLineByLineRevealTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        engine::GameObject& canvas = MakeCanvas().gameObject();
        text = &UiKit::AddLabel(UiKit::Place(canvas, "Story", 0, 0, 800, 200).gameObject(), "");
        hint =
            &UiKit::AddLabel(UiKit::Place(canvas, "Skip Hint", 0, 300, 800, 40).gameObject(), "Tap to skip");
        reveal = &canvas.AddComponent<SmoothLineByLineReveal>();
        reveal->textComponent = *text;
        reveal->skipInfoComponent = *hint;
        (void)reveal->onFinish.Add([this] { ++finished; });
    }
    void TearDown() override {
        UiTest::TearDown();
        engine::SceneManager::ClearRegistry();
    }
    // Frames of a tenth of a second until `seconds` have passed.
    void Run(double seconds) {
        // The slack absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and
        // without it Run(1.0) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) Frame(0.1);
    }

    engine::ui::Label* text = nullptr;
    engine::ui::Label* hint = nullptr;
    SmoothLineByLineReveal* reveal = nullptr;
    int finished = 0;
};

TEST_F(SmoothLineByLineRevealTest, OneLineShowsACharacterAtATimeAndFinishesAfterTheLinePause) {
    text->SetText("Hello");
    reveal->revealSpeed = 0.1f;
    reveal->delayBetweenLines = 0.5f;
    Frame();
    reveal->StartReveal(0);
    // StartReveal shows the first character itself, before a frame runs; the other four follow at
    // 0.1 s each, which makes five after 0.4 s.
    EXPECT_EQ(text->maxVisibleCharacters, 1);
    Run(0.4);
    EXPECT_EQ(text->maxVisibleCharacters, 5);
    EXPECT_EQ(finished, 0);
    // The pause after the character's own wait, then the line's.
    Run(0.5);
    EXPECT_EQ(finished, 0);
    // The finish is due 0.1 + 0.5 = 0.6 s after the last character: 0.5 s was too early, 0.7 s is
    // past it.
    Run(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(reveal->Finished());
    EXPECT_EQ(text->maxVisibleCharacters, -1);
    EXPECT_FALSE(hint->gameObject().ActiveSelf());
}

TEST_F(SmoothLineByLineRevealTest, ASkipDuringTheGraceTimeDoesNothingAndAfterItCompletesTheTextOnce) {
    // About fifty characters at 0.1 s each take around 5 s, so a finish seen before 2 s can only
    // come from the skip.
    text->SetText("A first line of the story.\nA second line.\nAnd a third.");
    reveal->revealSpeed = 0.1f;
    reveal->skipDelay = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(hint->color.a, 0);
    reveal->StartReveal(0);
    Run(0.5);
    reveal->SkipReveal();
    Run(0.2);
    EXPECT_FALSE(reveal->Finished());
    EXPECT_GT(text->maxVisibleCharacters, 0);
    Run(1.0);
    EXPECT_GT(hint->color.a, 0.5f);  // the hint that taps skip has faded in
    reveal->SkipReveal();
    Frame(0.1);
    EXPECT_TRUE(reveal->Finished());
    EXPECT_EQ(text->maxVisibleCharacters, -1);
    // Long enough for the skipped reveal to have run to its end; if it were still going, it would
    // raise `finished` to 2.
    Run(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(SmoothLineByLineRevealTest,
       AStartHiddenAutomaticRevealWaitsItsDelayAndATapOnTheFinishedTextIsRerouted) {
    text->SetText("Colonists are on their way.");
    reveal->hideTextAtStart = true;
    reveal->autoRunOnStart = true;
    reveal->autoStartDelay = 1.0f;
    // With no wait per character or line, autoStartDelay is the only wait left to measure.
    reveal->revealSpeed = 0.0f;
    reveal->delayBetweenLines = 0.0f;
    int rerouted = 0;
    (void)reveal->rerouteIfFinished.Add([&rerouted] { ++rerouted; });
    Frame();
    EXPECT_EQ(text->maxVisibleCharacters, 0);
    Run(0.9);
    EXPECT_EQ(text->maxVisibleCharacters, 0);
    Run(1.0);
    ASSERT_TRUE(reveal->Finished());
    // On a finished text the tap raises rerouteIfFinished and leaves onFinish alone, so `finished`
    // stays at 1.
    reveal->SkipReveal();
    EXPECT_EQ(rerouted, 1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
