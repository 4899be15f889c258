// Every screen of the front end, in every language, measured by the interface's layout check: no text
// out of its box or over another, no control under a finger's size or over another, all inside the
// safe area.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/SafeArea.h"
#include "frontend/LeaderboardListAdapter.h"
#include "frontend/LoadingOverlayUI.h"
#include "frontend/MenuTestSupport.h"
#include "frontend/Preloader.h"
#include "frontend/SandboxUI.h"
#include "frontend/SaveConflictUI.h"
#include "frontend/SurvivorUI.h"
#include "frontend/screens/BootScreen.h"
#include "frontend/screens/FrontendTemplates.h"
#include "text/Languages.h"
#include "ui/UiLayoutCheck.h"

namespace {

using ::testing::IsEmpty;
using ui_test::UiLayoutCheck;

// Adds to MenuTest's scenes and records a switch of language and a layout check. MenuIn loads the
// menu scene anew, so the helpers look up Menu() and the safe area at every call instead of
// keeping a pointer from one language to the next.
class MenuScreenLayoutTest : public frontend_test::MenuTest {
protected:
    // The menu in the language, reopened so that every text set from code is in it too.
    void MenuIn(int language) {
        // The change is asked for only when the language differs, because the request's answer is
        // asserted. A granted request finishes some frames later, so the menu is loaded only after
        // the wait; loaded earlier, it could be measured in the language before.
        if (!LanguagesManager::IsCurrentLanguage(language)) {
            ASSERT_TRUE(LanguagesManager::LanguageChangeRequest(language));
            ASSERT_TRUE(WaitFor([language] { return LanguagesManager::IsCurrentLanguage(language); }));
        }
        engine::SceneManager::LoadScene("Start");
        Frames(3);
        ASSERT_NE(Menu(), nullptr);
    }
    // Needs a scene with an active object named "Safe Area", since the result is dereferenced at
    // once. Both the menu and the start-up scene are measured through it.
    static engine::GameObject& Screen() { return *Shown("Safe Area"); }
    // The check returns its findings as a list, so a failure prints each of them beside the state
    // and the language. It is an EXPECT: one bad screen does not keep the others from being
    // measured.
    void Expect(const std::string& state, int language) {
        EXPECT_THAT(UiLayoutCheck::Check(Screen()), IsEmpty())
            << state << " in " << Languages::Name(language);
    }
    // Opens a panel from the bar, with its texts filled.
    void OpenPanel(const std::string& button) {
        Press(button);
        Frames(3);
    }
};

TEST_F(MenuScreenLayoutTest, EveryScreenInEveryLanguage) {
    // The records are filled before OpenMenu, for the menu is built from them. With a game under
    // way in all three modes the panels have their fullest content: turn 12 of the medium sandbox,
    // counted from 0, reads as 13/60.
    PlayingCampaign("moon-03");
    records.sandboxState.mission = catalogue->sandboxModeMission;
    records.sandbox.mapPreset = 20;
    records.sandbox.GenerateLevel();
    records.sandboxState.turnNumber = 12;
    records.survivorState.mission = catalogue->survivorModeMission;
    records.survivor.mapPreset = 10;
    records.survivor.GenerateLevel();
    records.survivorState.turnNumber = 30;
    OpenMenu();
    for (int language : Languages::Supported()) {
        SCOPED_TRACE(Languages::Name(language));
        MenuIn(language);
        Expect("the menu", language);
        // The settings stand last on purpose: the press after the loop closes them only because
        // they are the panel left open. A panel added behind them would need its own close there.
        for (const char* panel :
             {"Missions Button", "Sandbox Button", "Survivor Button", "Settings Button"}) {
            OpenPanel(panel);
            Expect(panel, language);
        }
        Press("Settings Button");  // closes it again
        // Passing true makes the call stop at the confirmation; with false the game would start at
        // once and the menu would be gone. Cancelling leaves the menu up for the states that
        // follow.
        Menu()->StartWithLevel(MissionOf("moon-01"), true);
        Expect("the start confirmation", language);
        Press("Cancel Start");
        // The dialog is filled directly and not through the menu's timed check, so it does not
        // matter that the two times are equal, which the check would not call a conflict. One name
        // is long and one is short, to try both widths.
        SaveConflictUI& dialog = *Menu()->saveConflictUI;
        dialog.Setup({"LocalPlayer", &MissionOf("mars-05"), 638'400'000'000'000'000},
                     {"Zoë Wolkenkratzerbauerin", &MissionOf("moon-03"), 638'400'000'000'000'000}, {}, {});
        Expect("the save-conflict dialog", language);
        dialog.PlayerChoseCloudVersion();
        // The confirmation lies over the dialog, its shade between them: it is measured on its own.
        EXPECT_THAT(UiLayoutCheck::Check(*dialog.ConfirmPanel), IsEmpty())
            << "the save-conflict confirmation in " << Languages::Name(language);
        dialog.Confirmed();
        // The overlay is made under loadingParent with the template's name, by which it is found
        // again below. The assertion comes first because that lookup is dereferenced.
        ASSERT_NE(LoadingOverlayUI::Show(Menu()->loadingParent.Get(), FrontendTemplates::LOADING_OVERLAY),
                  nullptr);
        Frame();
        EXPECT_THAT(UiLayoutCheck::Check(
                        *Menu()->loadingParent->gameObject().FindChild(FrontendTemplates::LOADING_OVERLAY)),
                    IsEmpty())
            << "the loading overlay";
        LoadingOverlayUI::Hide(Menu()->loadingParent.Get());
        // The message dialog is measured from its own object, not from the safe area, and hidden
        // before the next language loads the menu again.
        ASSERT_TRUE(MessageUI::ShowAttention(LanguagesManager::Localize("$Preload_Error_NoCloudConnection"),
                                             engine::ui::TextAlign::Justified, {}, true));
        Frame();
        EXPECT_THAT(UiLayoutCheck::Check(MessageUI::Instance()->gameObject()), IsEmpty()) << "the dialog";
        MessageUI::Instance()->Hide();
    }
}

TEST_F(MenuScreenLayoutTest, TheStartUpScreenInEveryLanguage) {
    // Opening the menu first starts the services and waits for the language table, which the
    // language changes below depend on.
    OpenMenu();
    engine::SceneManager::Register("Boot", [](engine::Scene& scene) {
        BootScreen::Build(scene);
        // Without services to wait for, the preloader would leave at once.
        if (Preloader* preloader = engine::SceneManager::FindFirst<Preloader>()) preloader->SetEnabled(false);
    });
    for (int language : Languages::Supported()) {
        // Either answer will do here: a granted request, or a refused one when the language is
        // already the current one. The wait then covers both before the scene is built with its
        // texts.
        ASSERT_TRUE(LanguagesManager::LanguageChangeRequest(language) ||
                    LanguagesManager::IsCurrentLanguage(language));
        ASSERT_TRUE(WaitFor([language] { return LanguagesManager::IsCurrentLanguage(language); }));
        engine::SceneManager::LoadScene("Boot");
        Frame();
        EXPECT_THAT(UiLayoutCheck::Check(Screen()), IsEmpty()) << Languages::Name(language);
    }
}

class SignedInMenuLayoutTest : public MenuScreenLayoutTest {
protected:
    void SetUp() override {
        MenuScreenLayoutTest::SetUp();
        // A board with rows to show, long aliases and large scores among them.
        std::vector<engine::GameServicesFiles::PlayerEntry> players{{"p-ada", "Ada"}};
        engine::GameServicesFiles::ScoreTable scores;
        // Rows 0, 3, 6 and so on to 18 get the long alias, seven of the twenty. The scores fall by
        // 1,000 a row, from 987,654,321 to 987,635,321.
        for (int i = 0; i < 20; ++i) {
            const std::string id = "p" + std::to_string(i);
            players.push_back(
                {id, i % 3 == 0 ? "Wolkenkratzerbauerin Zoë-Marie " + std::to_string(i) : "Ivo"});
            scores["sandbox-small-preset"][id] = {987'654'321 - i * 1'000, 0};
        }
        // The signed-in player's own row falls among the others: rows 0 to 14 score more than
        // 987,640,000 and rows 15 to 19 less.
        scores["sandbox-small-preset"]["p-ada"] = {987'640'000, 0};
        // The players and scores are written before the sign-in and before OpenMenu starts the
        // services, so the first fetch of a board already finds them.
        ASSERT_TRUE(phone.games->Files().WritePlayers(players));
        ASSERT_TRUE(phone.games->Files().WriteScores(scores));
        SignInOnKit(phone);
    }
};

TEST_F(SignedInMenuLayoutTest, TheLeaderboardsAndTheAliasInTheLongestLanguages) {
    OpenMenu();
    for (int language : {Languages::German, Languages::Ukrainian, Languages::Japanese, Languages::Polish}) {
        SCOPED_TRACE(Languages::Name(language));
        MenuIn(language);
        Expect("the signed-in menu", language);
        for (const char* panel : {"Sandbox Button", "Survivor Button"}) {
            OpenPanel(panel);
            Frames(5);  // the board's rows have come
            Expect(panel, language);
        }
        // An empty list would pass the layout check without proving anything, so some rows must
        // have come. Only the small sandbox board was given scores, and that is the board the
        // panel chooses when no preset is stored.
        ASSERT_GT(Menu()->survivorUI->leaderboardListAdapter->Data().size() +
                      Menu()->sandboxUI->leaderboardListAdapter->Data().size(),
                  0u);
    }
}

}  // namespace
