/*
 * Drives the main menu as a player would: starting and continuing games, listing missions and
 * showing the sign-in state. The tests prepare the saved records first and then open the menu,
 * which reads them as it opens, and they check the result in the visible objects, the log and the
 * session handed to the game scene. A new game replaces the saved one of its own mode, so the menu
 * may ask first, and the game scene comes only after the new game is saved. Tests that need the
 * menu to read changed records close the app and open it again.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "frontend/LevelButton.h"
#include "frontend/MenuManager.h"
#include "frontend/MenuTestSupport.h"
#include "frontend/MissionCategoryUI.h"
#include "frontend/SandboxUI.h"
#include "model/conditions/AndCondition.h"
#include "session/SessionStateStore.h"

namespace {

using frontend_test::MenuTest;

class MenuManagerTest : public MenuTest {
protected:
    // Completed missions in the player record as the store holds it (the menu reads it when it opens).
    void Completed(const std::vector<std::string>& uids) {
        // The list is optional, so it is created, or emptied, before the missions go in. Call this
        // before the menu opens; a menu already up goes on with what it read.
        records.player.completed.emplace();
        for (const std::string& uid : uids) records.player.completed->push_back({uid, 100});
        ASSERT_TRUE(records.player.SaveAsLocalPlayer("test"));
    }
    bool Confirming() const { return Shown("Confirm Start") != nullptr; }
    // After a start: whether the game scene came (once the "level start" save landed).
    bool StartedGame() {
        // Saving finishes on a worker, so this waits up to ten seconds of real time and does not
        // count frames.
        return WaitFor([] { return InGame(); }, std::chrono::seconds(10));
    }
};

// What a start asks first, by mission and by the games saved in each mode. A saved game of another
// mode is never in the way.
TEST_F(MenuManagerTest, StartingWithALevel) {
    enum class Saved { None, Campaign, CampaignSame, Sandbox };
    enum class Outcome { Starts, Asks, Continues };
    struct Case {
        const char* name;
        const char* mission;
        Saved saved;
        bool requireConfirmation;
        Outcome expected;
    };
    const Case cases[] = {
        {"no saved game: campaign", "moon-01", Saved::None, true, Outcome::Starts},
        {"no saved game: sandbox", "sandbox", Saved::None, true, Outcome::Starts},
        {"no saved game: survivor", "survivor", Saved::None, true, Outcome::Starts},
        {"another campaign mission saved", "moon-01", Saved::Campaign, true, Outcome::Asks},
        {"the same campaign mission saved", "moon-02", Saved::CampaignSame, true, Outcome::Continues},
        {"no confirmation asked", "moon-01", Saved::Campaign, false, Outcome::Starts},
        {"a sandbox game saved", "sandbox", Saved::Sandbox, true, Outcome::Asks},
        {"only a campaign game saved: sandbox", "sandbox", Saved::Campaign, true, Outcome::Starts},
        {"only a sandbox game saved: campaign", "moon-01", Saved::Sandbox, true, Outcome::Starts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records are shared by the cases, so a game prepared for the last one would otherwise
        // still stand in the way of this one.
        records.Reset();
        if (c.saved == Saved::Campaign) PlayingCampaign("moon-03");
        if (c.saved == Saved::CampaignSame) PlayingCampaign("moon-02");
        if (c.saved == Saved::Sandbox) {
            // A sandbox game needs its mission and a generated level to count as saved, and turn 4
            // tells it apart from a new game at turn 0.
            records.sandboxState.mission = catalogue->sandboxModeMission;
            records.sandbox.mapPreset = 20;
            records.sandbox.GenerateLevel();
            records.sandboxState.turnNumber = 4;
        }
        MenuManager& menu = OpenMenu();
        menu.StartWithLevel(MissionOf(c.mission), c.requireConfirmation);
        switch (c.expected) {
            case Outcome::Asks:
                EXPECT_TRUE(Confirming());
                // Gives a start that did not wait for the answer some frames in which to show
                // itself.
                Frames(5);
                EXPECT_FALSE(InGame());
                break;
            case Outcome::Starts:
                EXPECT_FALSE(Confirming());
                EXPECT_TRUE(StartedGame());
                ASSERT_NE(MenuToGamePayload::Shared().session, nullptr);
                ASSERT_NE(MenuToGamePayload::Shared().session->mission, nullptr);
                EXPECT_EQ(MenuToGamePayload::Shared().session->mission->uid, MissionOf(c.mission).uid);
                // A new game begins at turn 0; a higher number would mean that the saved game was
                // carried on.
                EXPECT_EQ(MenuToGamePayload::Shared().session->turnNumber, 0);
                break;
            case Outcome::Continues:
                EXPECT_FALSE(Confirming());
                // Continuing may reach the game in the call itself or one frame later. The comma
                // expression steps that one frame only if it is needed.
                EXPECT_TRUE(InGame() || (Frame(), InGame()));
                // The addresses are compared: the game has to play on the record itself, not on a
                // copy.
                EXPECT_EQ(MenuToGamePayload::Shared().session, &records.campaignState);
                EXPECT_EQ(records.campaignState.turnNumber, 2) << "continued, not started again";
                break;
        }
        // Saves on the device would reach the next case even after the records are reset.
        WipeSaves();
        CloseApp();
    }
}

TEST_F(MenuManagerTest, TheConfirmationNamesTheGameThatWouldBeLost) {
    PlayingCampaign("moon-03");
    MenuManager& menu = OpenMenu();
    menu.StartWithLevel(MissionOf("moon-01"), true);
    EXPECT_NE(menu.ConfirmationText().find("Moon: Long Lines"), std::string::npos) << menu.ConfirmationText();
    Press("Cancel Start");
    EXPECT_FALSE(Shown("Confirm Start"));
    // Cancelling must leave the saved game as it was.
    EXPECT_EQ(records.campaignState.mission->uid, "moon-03");

    // The sandbox record changes while the menu is open, and the question below has to name this
    // new state, not what was there at opening.
    records.sandboxState.mission = catalogue->sandboxModeMission;
    records.sandbox.mapPreset = 30;
    records.sandbox.GenerateLevel();
    records.sandboxState.turnNumber = 6;
    menu.StartWithLevel(MissionOf("sandbox"), true);
    // The day shown is the turn number plus one: turn 6 is day 7.
    EXPECT_NE(menu.ConfirmationText().find("Sandbox\n<size=20>Large     Day: 7</size>"), std::string::npos)
        << menu.ConfirmationText();
    Press("Confirm Start Button");
    EXPECT_TRUE(StartedGame());
    EXPECT_EQ(records.sandboxState.turnNumber, 0);
    EXPECT_EQ(records.campaignState.mission->uid, "moon-03") << "the campaign game is another mode's";
}

// Complete, available and continue marks of the first set's buttons.
TEST_F(MenuManagerTest, MissionButtonStates) {
    // With the first two missions complete, the third is open and the fourth stays locked. The
    // saved game on the third gives that button its continue mark.
    Completed({"moon-01", "moon-02"});
    PlayingCampaign("moon-03");
    MenuManager& menu = OpenMenu();
    menu.ChangeToCategory(*catalogue->availableMissionSets[0], true);
    struct Expected {
        const char* uid;
        bool available, complete, resume;
    };
    const Expected expected[] = {
        {"moon-01", true, true, false},   {"moon-02", true, true, false},   {"moon-03", true, false, true},
        {"moon-04", false, false, false}, {"moon-05", false, false, false}, {"moon-06", false, false, false},
    };
    ASSERT_EQ(menu.Missions().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const LevelButton& button = *menu.Missions()[i];
        SCOPED_TRACE(expected[i].uid);
        EXPECT_EQ(button.mission()->uid, expected[i].uid);
        EXPECT_EQ(button.gameObject().Name(), std::string("Mission ") + expected[i].uid);
        EXPECT_EQ(button.button->interactable, expected[i].available);
        EXPECT_EQ(button.completeMarker->ActiveSelf(), expected[i].complete);
        EXPECT_EQ(button.continueMarker->ActiveSelf(), expected[i].resume);
        EXPECT_EQ(button.text->Text(), MissionOf(expected[i].uid).missionName);
    }
    // Listing the same set again does nothing unless forced; another set reuses the buttons.
    menu.ChangeToCategory(*catalogue->availableMissionSets[0], false);
    EXPECT_EQ(menu.Missions().size(), 6u);
    menu.ChangeToCategory(*catalogue->availableMissionSets[1], false);
    EXPECT_EQ(menu.Missions().size(), 6u);
    EXPECT_EQ(menu.Missions()[0]->mission()->uid, "mars-01");
    // Both sets have six missions, so the second one is shown with the six buttons made for the
    // first and the pool creates no more.
    EXPECT_EQ(menu.Pool()->CountAll(), 6);
}

TEST_F(MenuManagerTest, ALockedMissionSetShowsATabThatCannotBeUsed) {
    OpenMenu();
    MenuManager& menu = *Menu();
    ASSERT_EQ(menu.Categories().size(), 2u);
    const MissionCategoryUI& moon = *menu.Categories()[0];
    const MissionCategoryUI& mars = *menu.Categories()[1];
    EXPECT_TRUE(moon.toggle->interactable);
    EXPECT_FALSE(mars.toggle->interactable);
    // A locked tab is faded almost to nothing as well as switched off and marked with a lock.
    EXPECT_FLOAT_EQ(mars.text->color.a, 0.05f);
    EXPECT_TRUE(mars.lockMarker->ActiveSelf());
    // Written while the menu is up; the tab opens only for the menu opened next. The references
    // above belong to the closed menu, so the new one is asked for through Menu().
    Completed({"moon-01", "moon-02", "moon-03", "moon-04", "moon-05", "moon-06"});
    CloseApp();
    OpenMenu();
    EXPECT_TRUE(Menu()->Categories()[1]->toggle->interactable);
    EXPECT_FALSE(Menu()->Categories()[1]->lockMarker->ActiveSelf());
}

TEST_F(MenuManagerTest, OpeningTheMissionsPanelSelectsTheSetOfTheSavedGame) {
    // Completing the whole moon set unlocks mars, so the saved game lies in a set that can be
    // selected.
    Completed({"moon-01", "moon-02", "moon-03", "moon-04", "moon-05", "moon-06"});
    PlayingCampaign("mars-02");
    OpenMenu();
    Press("Missions Button");
    Frames(3);
    ASSERT_NE(Menu()->CurrentMissionSet(), nullptr);
    EXPECT_EQ(Menu()->CurrentMissionSet()->key, "mars");
    ASSERT_NE(Shown("Mission mars-02"), nullptr);
    EXPECT_TRUE(Shown("Mission mars-02")->GetComponent<LevelButton>()->continueMarker->ActiveSelf());
}

TEST_F(MenuManagerTest, AFailedMissionOpensTheMissionsPanelAtTheNextStart) {
    records.campaignState.initiateNextMission = true;
    OpenMenu();
    EXPECT_NE(Shown("Missions Panel"), nullptr);
    EXPECT_TRUE(log.Contains("Initiated mission panel open"));
    // The flag is used up by the opening, so the panel does not open by itself again the time
    // after.
    EXPECT_FALSE(records.campaignState.initiateNextMission);
}

TEST_F(MenuManagerTest, TheLinkOfferForASignedOutPlayerAndTheAliasEscapedForASignedInOne) {
    OpenMenu();
    EXPECT_NE(Shown("Link To Cloud"), nullptr);
    EXPECT_EQ(Shown("Signed In"), nullptr);
    CloseApp();
    phone.games->Files().SetDefaultPlayers({{"p-eve", "<b>Eve</b>"}});
    SignInOnKit(phone);
    OpenMenu();
    EXPECT_EQ(Shown("Link To Cloud"), nullptr);
    ASSERT_NE(Shown("Signed In"), nullptr);
    const std::string text = Shown("Signed In")->GetComponent<engine::ui::Label>()->Text();
    EXPECT_NE(text.find("Eve"), std::string::npos);
    // The typed tags survive the stripping, so they were escaped. Had they gone in as markup, only
    // "Eve" would remain.
    EXPECT_EQ(engine::ui::RichText::StripTags(text).find("<b>Eve</b>") != std::string::npos, true) << text;
    EXPECT_TRUE(RunUntil([] { return MobileServices::LeaderboardIds().has_value(); }));
}

TEST_F(MenuManagerTest, ANewGameWhoseSaveFailsDoesNotStart) {
    OpenMenu();
    // A folder where the campaign game's device file goes: the save cannot land.
    const std::filesystem::path file = Saver::DevicePath(Saver::GetKey("state", false));
    // A folder with something in it cannot be replaced by a file, so writing the save fails at its
    // last step too.
    std::filesystem::create_directories(file / "in the way");
    Menu()->StartWithLevel(MissionOf("moon-01"), true);
    // The menu is gone if the game started after all. Checking for that first avoids a null
    // pointer and leaves the failure to the InGame check below.
    ASSERT_TRUE(WaitFor([] { return !Menu() || !Menu()->IsStartingGame(); }));
    Frames(3);
    EXPECT_FALSE(InGame());
    EXPECT_TRUE(log.Contains("[MenuManager] The new game could not be saved, so it does not start"));
    ASSERT_TRUE(MessageUI::IsShown());
    EXPECT_EQ(MessageUI::Instance()->messageText->Text(),
              LanguagesManager::Localize("$Menu_Error_GameNotSaved"));
}

TEST_F(MenuManagerTest, AMissionWhoseLevelCannotBeReadStaysInTheMenu) {
    OpenMenu();
    // A copy, so the catalogue's mission keeps its level.
    Mission broken = MissionOf("moon-01");
    // Well-formed JSON that holds no level, so reading the level fails and not the parsing of the
    // text.
    broken.level.text = "{\"not\": \"a level\"}";
    Menu()->StartWithLevel(broken, false);
    Frames(5);
    EXPECT_FALSE(InGame());
    // The menu must not stay marked as starting, or it would seem busy with a game that never
    // comes.
    EXPECT_FALSE(Menu()->IsStartingGame());
    EXPECT_TRUE(log.Contains("cannot be started: its level cannot be read"));
}

TEST_F(MenuManagerTest, ContinuingAFinishedCampaignGameOffersTheNextMission) {
    PlayingCampaign("moon-01");
    const Mission& mission = MissionOf("moon-01");
    // Marking each goal's condition as done makes the saved game a finished one. It is saved
    // before the menu opens, so the menu finds it in that state.
    for (const auto& condition : mission.goals->conditions)
        records.campaignState.completedObjectives.insert(condition->uid);
    ASSERT_TRUE(SessionStateStore::SaveAsLocalPlayer(records.campaignState, "test"));
    OpenMenu();
    Menu()->ContinueCampaign();
    // The saved game holds a mission, so the next one asks before it replaces it.
    EXPECT_EQ(Menu()->PendingMission()->uid, "moon-02");
    EXPECT_NE(Shown("Confirm Start"), nullptr);
    EXPECT_FALSE(InGame());
}

TEST_F(MenuManagerTest, TheMenusTasksEndWithItsScene) {
    OpenMenu();
    // Long enough for the check to write its line once; the same number of frames below then shows
    // that the second menu's check did not run.
    Frames(60);
    ASSERT_EQ(log.Count("Player is LocalPlayer. No backup check."), 1)
        << "the check runs while the menu is up";
    CloseApp();
    OpenMenu();
    // The second menu is left before it has had a frame from this test, while its check is still
    // waiting. The count stays at 1, from the first menu, so the waiting task ended with the
    // scene, and without an unobserved failure.
    engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Elsewhere");
    Frames(60);
    EXPECT_EQ(log.Count("Player is LocalPlayer. No backup check."), 1);
    EXPECT_FALSE(log.Contains("[Task] Unobserved failure"));
}

}  // namespace
