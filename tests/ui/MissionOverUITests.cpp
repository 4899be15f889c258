#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "engine/scene/AwakeBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "text/LanguagesManager.h"
#include "ui/MissionOverUI.h"
#include "ui/UiLanguageSweep.h"

namespace {

using Kind = MissionOverUI::Kind;
using ::testing::IsEmpty;

// Stands in for the camera controller the panel switches off.
class FakeScroll : public engine::Component {};

class MissionOverUITest : public panels_test::PanelTest {
protected:
    MissionOverUI& MakePanel(Kind kind) {
        safe = &MakeSafeArea();
        scroll = &safe->AddComponent<FakeScroll>();
        // Other controls of the game screen, behind the panel.
        endTurn = &UiKit::Button(UiKit::Place(*safe, "End Turn Row", 1640, 976, 256, 80).gameObject(),
                                 "End Turn", "End day", 256, 80);
        (void)endTurn->onClick.Add([this] { ++endTurns; });
        // The kind decides what the panel builds, so it is set before the panel wakes, as in a scene build.
        engine::AwakeBatch batch;
        MissionOverUI& panel = UiKit::Fill(*safe, "End Panel").gameObject().AddComponent<MissionOverUI>();
        panel.kind = kind;
        panel.scrollManager = *scroll;
        return Wire(panel);
    }
    MissionOverUI& Wire(MissionOverUI& panel) {
        (void)panel.onFinish.Add([this] { ++finished; });
        return panel;
    }
    // Frames of a tenth of a second.
    void Run(double seconds) {
        // The small slack stops an extra frame: ten additions of 0.1 come to 0.9999999999999999,
        // which is still below 1.0 and would let Run(1.0) take eleven steps.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) Frame(0.1);
    }
    // The End Turn button lies outside the panel, so its state stands for the whole interface
    // behind it.
    bool InterfaceTakesInput() const { return endTurn->IsInteractable(); }

    engine::GameObject* safe = nullptr;
    FakeScroll* scroll = nullptr;
    engine::ui::Button* endTurn = nullptr;
    int endTurns = 0;
    int finished = 0;
};

TEST_F(MissionOverUITest, TheInterfaceTakesNoInputForTheClipLengthAndTheMapStaysStill) {
    MissionOverUI& panel = MakePanel(Kind::MissionComplete);
    panel.overAnimationSeconds = 0.8f;
    ASSERT_TRUE(InterfaceTakesInput());
    panel.StartOverAnimation();
    EXPECT_TRUE(panel.gameObject().ActiveSelf());
    EXPECT_TRUE(panel.HoldsInput());
    EXPECT_FALSE(scroll->Enabled());
    endTurn->Click();
    // Seven steps reach 0.7 of the 0.8 seconds, so the hold is still on; the single step further
    // down completes the clip and raises onFinish.
    Run(0.7);
    EXPECT_FALSE(InterfaceTakesInput());
    endTurn->Click();
    EXPECT_EQ(endTurns, 0);
    EXPECT_EQ(finished, 0);
    Run(0.1);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(InterfaceTakesInput());
    endTurn->Click();
    EXPECT_EQ(endTurns, 1);
    EXPECT_FALSE(scroll->Enabled()) << "the map does not scroll until the panel goes back to idle";
    // A second entrance of the same panel is ignored.
    panel.StartOverAnimation();
    EXPECT_TRUE(InterfaceTakesInput());
    Run(1.0);
    // Another second is longer than the clip, so a restarted entrance would have raised the count
    // to 2.
    EXPECT_EQ(finished, 1);
}

TEST_F(MissionOverUITest, AnEntranceCutShortGivesTheInputBack) {
    for (bool destroy : {false, true}) {
        MissionOverUI& panel = MakePanel(Kind::MissionFailed);
        panel.StartOverAnimation();
        Run(0.3);
        ASSERT_FALSE(InterfaceTakesInput());
        if (destroy) {
            engine::Destroy(panel.gameObject());
        } else {
            panel.gameObject().SetActive(false);  // its wait stops with it
        }
        Frame();
        EXPECT_TRUE(InterfaceTakesInput()) << destroy;
        Run(1.0);
        // The count is not cleared between the two cases, so zero also shows that neither cut-off
        // entrance finished late.
        EXPECT_EQ(finished, 0) << destroy;
        engine::Destroy(*safe->Parent());
        Frame();
    }
}

TEST_F(MissionOverUITest, BackToIdleLetsThePlayerPlayOnAndTheEntranceDoesNotReturn) {
    MissionOverUI& panel = MakePanel(Kind::SandboxFinished);
    panel.StartOverAnimation();
    Run(1.0);
    panel.GoBackToIdle();
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_TRUE(InterfaceTakesInput());
    // Scrolling and input are back at once, while the panel needs up to half a second more before
    // it is switched off.
    Run(0.5);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    // The panel stays marked as initiated after going idle, and a later StartOverAnimation then
    // leaves it hidden.
    EXPECT_TRUE(panel.Initiated());
    panel.StartOverAnimation();
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
}

TEST_F(MissionOverUITest, EachPanelOffersItsOwnWaysOut) {
    struct Case {
        Kind kind;
        std::set<std::string> buttons;
        bool results;
    };
    const std::vector<Case> cases{
        {Kind::CampaignMissionComplete, {"Over Exit", "Next Mission"}, false},
        {Kind::MissionComplete, {"Over Exit"}, false},
        {Kind::MissionFailed, {"Over Exit", "Over Restart"}, false},
        {Kind::SandboxFinished, {"Over Exit", "Over Restart", "Keep Playing"}, true},
        {Kind::SurvivalFinished, {"Over Exit", "Over Restart"}, true},
    };
    for (const Case& c : cases) {
        MissionOverUI& panel = MakePanel(c.kind);
        // The listeners hold this by reference, so the panel has to be destroyed before the loop's
        // turn ends.
        std::vector<std::string> raised;
        (void)panel.exitPressed.Add([&] { raised.push_back("Over Exit"); });
        (void)panel.restartPressed.Add([&] { raised.push_back("Over Restart"); });
        (void)panel.nextMissionPressed.Add([&] { raised.push_back("Next Mission"); });
        (void)panel.continuePressed.Add([&] { raised.push_back("Keep Playing"); });
        panel.StartOverAnimation();
        Run(1.0);
        engine::GameObject* row =
            panel.gameObject().FindChild(MissionOverUI::TriggerName(c.kind) + " Panel")->FindChild("Buttons");
        std::set<std::string> shown;
        for (engine::GameObject* button : row->Children()) {
            shown.insert(button->Name());
            button->GetComponent<engine::ui::Button>()->Click();
        }
        EXPECT_EQ(shown, c.buttons) << MissionOverUI::TriggerName(c.kind);
        // Each shown button was clicked once and each event records the name of its button, so
        // equal sets tie what is shown to what is raised, whatever the order.
        EXPECT_EQ(std::set<std::string>(raised.begin(), raised.end()), c.buttons);
        EXPECT_EQ(static_cast<bool>(panel.colonists), c.results);
        // Survival shows results too, but the map size belongs to the sandbox alone.
        EXPECT_EQ(static_cast<bool>(panel.mapSize), c.kind == Kind::SandboxFinished);
        engine::Destroy(*safe->Parent());
        Frame();
    }
}

TEST_F(MissionOverUITest, EveryLanguageLaysOutTheFivePanels) {
    ui_test::UiLanguageSweep sweep;
    for (int language : ui_test::UiLanguageSweep::Languages()) {
        const std::string name = ui_test::UiLanguageSweep::Name(language);
        // The switch comes before MakePanel, so that the panel builds its texts in the language
        // under test.
        ASSERT_TRUE(sweep.Switch(language)) << name;
        for (Kind kind : {Kind::CampaignMissionComplete, Kind::MissionComplete, Kind::MissionFailed,
                          Kind::SandboxFinished, Kind::SurvivalFinished}) {
            MissionOverUI& panel = MakePanel(kind);
            // Kinds without results leave these labels null. Where they exist they are filled and
            // the cloud link is switched on, so the layout is measured with everything showing.
            if (panel.colonists) {
                if (panel.mapSize) panel.mapSize->SetText("20x20");
                if (panel.turnsCount) panel.turnsCount->SetText("120");
                panel.colonists->SetText("148");
                panel.personalBest->SetText(LanguagesManager::Localize("$Game_Sandbox_NotTheBestScore"));
                panel.previousBest->SetText(
                    LanguagesManager::Localize("$Game_Sandbox_PreviousBestScore", 212));
                panel.linkToCloud->SetActive(true);
            }
            panel.StartOverAnimation();
            Run(1.0);
            EXPECT_THAT(ui_test::UiLayoutCheck::Check(panel.gameObject(), panels_test::PanelLayout()),
                        IsEmpty())
                << name << " " << MissionOverUI::TriggerName(kind);
            engine::Destroy(*safe->Parent());
            Frame();
        }
    }
}

}  // namespace
