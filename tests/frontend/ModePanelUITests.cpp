/*
 * Opens the sandbox and survivor panels on prepared records and preferences, and checks which
 * preset they choose, what they show and store, and what a new game takes from them. Records and
 * preferences are written before the panel is opened, because it reads them as it opens. Tests
 * that go through several cases run the app once for each and clear saves, app and preferences in
 * between. The signed-in fixture adds a player before the services start, which brings the
 * leaderboard side of the panel into play.
 */
#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/ui/Toggle.h"
#include "frontend/LeaderboardListAdapter.h"
#include "frontend/LoadingSpinnerUI.h"
#include "frontend/MenuTestSupport.h"
#include "frontend/ModePanelUI.h"
#include "frontend/SandboxPresetUI.h"
#include "frontend/SandboxUI.h"
#include "frontend/SurvivorUI.h"

namespace {

using engine::Preferences;
using frontend_test::MenuTest;

class ModePanelTest : public MenuTest {
protected:
    // OpenMenu starts the services as well, so a test that opens the panel for several cases has
    // to call CloseApp before it comes here again.
    SandboxUI& OpenSandbox() {
        OpenMenu();
        Press("Sandbox Button");
        Frames(2);
        return *Menu()->sandboxUI;
    }
    SurvivorUI& OpenSurvivor() {
        OpenMenu();
        Press("Survivor Button");
        Frames(2);
        return *Menu()->survivorUI;
    }
    // A saved sandbox game of the preset at the day (from 0).
    void SavedSandbox(int preset, int turn) {
        records.sandboxState.mission = catalogue->sandboxModeMission;
        records.sandbox.mapPreset = preset;
        records.sandbox.GenerateLevel();
        records.sandboxState.turnNumber = turn;
    }
    static bool On(const engine::Ref<SandboxPresetUI>& card) { return card->toggle->IsOn(); }
};

// The preset chosen when the panel opens: the stored one (Small when none or unknown), unless a started
// saved game is of another known preset.
TEST_F(ModePanelTest, SandboxPresetChoice) {
    // A stored value of -1 leaves the preference unset, which is not the same case as an unknown
    // number such as 99.
    struct Case {
        const char* name;
        int stored;
        int savedPreset;  // -1: no saved game
        int savedTurn;
        int expected;
        bool continueShown;
    };
    // The last two rows differ only in the turn. At turn 0 the medium game leaves the stored 10
    // chosen, though the panel with both buttons is shown; at turn 3 the game counts as started
    // and the choice becomes 20.
    const Case cases[] = {
        {"nothing stored", -1, -1, 0, 10, false},
        {"medium stored", 20, -1, 0, 20, false},
        {"big stored", 30, -1, 0, 30, false},
        {"unknown stored", 99, -1, 0, 10, false},
        {"a medium game at day 1 does not choose", 10, 20, 0, 10, true},
        {"a medium game at day 4 chooses medium", 10, 20, 3, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records belong to the fixture and outlive each run of the app, so the saved game of
        // the case before has to be cleared here.
        records.Reset();
        if (c.stored != -1) Preferences::SetInt(SandboxUI::SANDBOX_PRESET, c.stored);
        if (c.savedPreset != -1) SavedSandbox(c.savedPreset, c.savedTurn);
        SandboxUI& sandbox = OpenSandbox();
        EXPECT_EQ(sandbox.SelectedMapPreset(), c.expected);
        // Opening the panel also writes the choice back: an unset preference and the unknown 99
        // both end up stored as 10.
        EXPECT_EQ(Preferences::GetInt(SandboxUI::SANDBOX_PRESET, -1), c.expected);
        EXPECT_EQ(On(sandbox.smallPreset), c.expected == 10);
        EXPECT_EQ(On(sandbox.mediumPreset), c.expected == 20);
        EXPECT_EQ(On(sandbox.bigPreset), c.expected == 30);
        EXPECT_EQ(sandbox.bothButtonsPanel->ActiveSelf(), c.continueShown);
        EXPECT_EQ(sandbox.singleButtonPanel->ActiveSelf(), !c.continueShown);
        EXPECT_EQ(sandbox.leaderboardNameText->Text(),
                  LanguagesManager::Localize(SandboxUI::PresetNameKey(c.expected)));
        // The order matters: saves can be deleted only while the services run, so they go before
        // the app is closed. The preferences go last, when the app no longer runs to write them.
        WipeSaves();
        CloseApp();
        Preferences::DeleteAll();
    }
}

TEST_F(ModePanelTest, TheCardsShowEachPresetAndTheStartedGameOnItsOwn) {
    // Turn 4 counts from 0, so the medium card reads day 5 of 60, while the other cards show just
    // their length. The 17 workers are the number its colonists text must show.
    SavedSandbox(20, 4);
    (*records.sandboxState.resourceState)[Game::Resource::Workers] = 17;
    SandboxUI& sandbox = OpenSandbox();
    EXPECT_EQ(sandbox.smallPreset->mapSize->Text(), "Small\n12x12");
    EXPECT_EQ(sandbox.smallPreset->turnsCount->Text(), "Days\n40");
    EXPECT_EQ(sandbox.mediumPreset->turnsCount->Text(), "Days\n5/60");
    EXPECT_EQ(sandbox.bigPreset->mapSize->Text(), "Large\n20x20");
    EXPECT_TRUE(sandbox.mediumPreset->colonists->ActiveSelf());
    EXPECT_EQ(sandbox.mediumPreset->colonistsCount->Text(), "17");
    EXPECT_FALSE(sandbox.smallPreset->colonists->ActiveSelf());
    // The started game has made medium the chosen card, and the chosen card's size text is set
    // apart by small caps and a larger font.
    EXPECT_TRUE(sandbox.mediumPreset->mapSize->Settings().base.smallCaps);
    EXPECT_FALSE(sandbox.smallPreset->mapSize->Settings().base.smallCaps);
    EXPECT_GT(sandbox.mediumPreset->mapSize->Settings().fontSize,
              sandbox.smallPreset->mapSize->Settings().fontSize);
}

TEST_F(ModePanelTest, ChoosingTheSavedGamesCardShowsContinueAndAnotherShowsOnlyNewGame) {
    SavedSandbox(20, 4);
    SandboxUI& sandbox = OpenSandbox();
    ASSERT_EQ(sandbox.SelectedMapPreset(), 20);
    // Setting the toggle from code runs the same change handling as a tap. The new preset is
    // stored at once, and the continue button goes because the saved game is of another preset.
    sandbox.bigPreset->toggle->SetIsOn(true);
    EXPECT_EQ(sandbox.SelectedMapPreset(), 30);
    EXPECT_FALSE(sandbox.bothButtonsPanel->ActiveSelf());
    EXPECT_TRUE(log.Contains("Map Preset set to [Large]"));
    EXPECT_EQ(Preferences::GetInt(SandboxUI::SANDBOX_PRESET, -1), 30);
    sandbox.mediumPreset->toggle->SetIsOn(true);
    EXPECT_TRUE(sandbox.bothButtonsPanel->ActiveSelf());
}

// A new game takes the chosen preset's table into the sandbox settings; a drawn seed of 0 keeps the
// stored one.
TEST_F(ModePanelTest, ANewSandboxGameTakesThePresetAndTheSeed) {
    struct Case {
        int preset;
        int side;
        int turns;
        const char* board;
    };
    // The maps are square, so one side length serves for width, height and the rows of the
    // generated surface. Small, for example, is 12 by 12 with 40 days.
    const Case cases[] = {{10, 12, 40, "sandbox-small-preset"},
                          {20, 16, 60, "sandbox-medium-preset"},
                          {30, 20, 80, "sandbox-big-preset"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        records.Reset();
        // A known seed is put in first, so that the comparison with the pending seed shows it was
        // replaced by the one drawn for this game.
        records.sandbox.seed = 777;
        Preferences::SetInt(SandboxUI::SANDBOX_PRESET, c.preset);
        SandboxUI& sandbox = OpenSandbox();
        Press("Sandbox New Game");
        // The level is generated and the game scene loaded before the records are read; checked
        // earlier, they could still hold the old settings.
        ASSERT_TRUE(WaitFor([] { return InGame(); }, std::chrono::seconds(10)));
        EXPECT_NE(sandbox.PendingSeed(), 0);
        EXPECT_EQ(records.sandbox.seed, sandbox.PendingSeed());
        EXPECT_EQ(records.sandbox.mapPreset, c.preset);
        EXPECT_EQ(records.sandbox.width.min, c.side);
        EXPECT_EQ(records.sandbox.height.max, c.side);
        EXPECT_EQ(records.sandbox.turnsCount, c.turns);
        EXPECT_EQ(records.sandbox.leaderboardId, c.board);
        ASSERT_NE(records.sandbox.tileset, nullptr);
        EXPECT_EQ(records.sandbox.tileset->placeName, "$MissionSet_Mars");
        EXPECT_EQ(records.sandboxState.surfaceState->rows, c.side);
        WipeSaves();
        CloseApp();
        Preferences::DeleteAll();
    }
    records.Reset();
    records.sandbox.seed = 777;
    SandboxUI& sandbox = OpenSandbox();
    // The start then goes through StartWithLevel with false, without the New Game button or a
    // confirmation, so that it meets the 0 set here. The 777 must still be there afterwards.
    sandbox.SetPendingSeed(0);
    Menu()->StartWithLevel(MissionOf("sandbox"), false);
    ASSERT_TRUE(WaitFor([] { return InGame(); }, std::chrono::seconds(10)));
    EXPECT_EQ(records.sandbox.seed, 777);
}

TEST_F(ModePanelTest, TheSurvivorPanelShowsTheSavedGameAndFallsBackToItsOnePreset) {
    // 55 is no survivor preset, so the panel logs it, falls back to 10 and stores that in its
    // place. The saved game is of preset 10 too, which is why the continue button is shown.
    Preferences::SetInt(SurvivorUI::SURVIVOR_PRESET, 55);
    records.survivorState.mission = catalogue->survivorModeMission;
    records.survivor.mapPreset = 10;
    records.survivor.GenerateLevel();
    records.survivorState.turnNumber = 8;
    (*records.survivorState.resourceState)[Game::Resource::Workers] = 23;
    SurvivorUI& survivor = OpenSurvivor();
    EXPECT_EQ(survivor.SelectedMapPreset(), 10);
    EXPECT_TRUE(log.Contains("[SurvivorUI] The stored preset 55 is unknown; the default is used"));
    EXPECT_EQ(Preferences::GetInt(SurvivorUI::SURVIVOR_PRESET, -1), 10);
    // Turn 8 counts from 0 and reads as day 9; the 23 workers follow behind their icon.
    EXPECT_EQ(survivor.restoreInfo->Text(), "Day 9    <sprite name=res_workers> 23");
    EXPECT_TRUE(survivor.bothButtonsPanel->ActiveSelf());
}

TEST_F(ModePanelTest, ClosingAPanelForgetsItsChoiceAndStopsItsSpinner) {
    SandboxUI& sandbox = OpenSandbox();
    // Nobody is signed in, so the start of a fetch is reported by hand. No end of it is ever
    // reported: the spinner and the locked toggle can be released only by closing the panel.
    sandbox.LeaderboardListAdapterOnStartedFetching();
    ASSERT_TRUE(sandbox.loadingSpinnerUI->IsSpinning());
    ASSERT_FALSE(sandbox.friendsOnlyToggle->interactable);
    Press("Sandbox Panel Close");
    // With the choice forgotten, the next opening decides afresh from the stored preset and the
    // saved game.
    EXPECT_EQ(sandbox.SelectedMapPreset(), ModePresets::UNKNOWN);
    EXPECT_FALSE(sandbox.loadingSpinnerUI->IsSpinning());
    EXPECT_TRUE(sandbox.friendsOnlyToggle->interactable);
}

class SignedInModePanelTest : public ModePanelTest {
protected:
    void SetUp() override {
        ModePanelTest::SetUp();
        SignInOnKit(phone);
    }
};

TEST_F(SignedInModePanelTest, TheStoredFriendsOnlyChoiceReachesTheListWithoutCountingAsAChange) {
    // The choice is stored as the text "True" or "False", not as a number.
    Preferences::SetString(SandboxUI::SANDBOX_FRIENDS_ONLY, "True");
    SandboxUI& sandbox = OpenSandbox();
    EXPECT_TRUE(sandbox.leaderboardPanel->ActiveSelf());
    EXPECT_FALSE(sandbox.notSignedInPanel->ActiveSelf());
    EXPECT_TRUE(sandbox.friendsOnlyToggle->IsOn());
    EXPECT_TRUE(sandbox.leaderboardListAdapter->FriendsOnly());
    EXPECT_EQ(sandbox.leaderboardListAdapter->LeaderboardId(), "sandbox-small-preset");
    // Putting the stored value into the toggle must not run the change handling; this log line
    // would give it away. The switch made below, as a player would make it, does log and store.
    EXPECT_FALSE(log.Contains("Friends Only toggled"));
    sandbox.friendsOnlyToggle->SetIsOn(false);
    EXPECT_TRUE(log.Contains("Friends Only toggled to be [False]"));
    EXPECT_FALSE(sandbox.leaderboardListAdapter->FriendsOnly());
    EXPECT_EQ(Preferences::GetString(SandboxUI::SANDBOX_FRIENDS_ONLY), "False");
}

TEST_F(SignedInModePanelTest, AnotherPresetFetchesItsOwnBoardAfresh) {
    SandboxUI& sandbox = OpenSandbox();
    // The first fetch is let finish, so that rows arriving late for the small board cannot be
    // mistaken for those of the big one.
    ASSERT_TRUE(RunUntil([&] { return !sandbox.leaderboardListAdapter->IsFetching(); }));
    sandbox.bigPreset->toggle->SetIsOn(true);
    EXPECT_EQ(sandbox.leaderboardListAdapter->LeaderboardId(), "sandbox-big-preset");
    EXPECT_TRUE(sandbox.leaderboardListAdapter->Data().empty());
    // Closed and opened again on the stored preset, the list shows that board, not the last one's rows.
    Press("Sandbox Panel Close");
    // Choosing the big card has stored 30. Writing 20 while the panel is closed makes the next
    // opening pick a board that the list has not shown yet.
    Preferences::SetInt(SandboxUI::SANDBOX_PRESET, 20);
    Press("Sandbox Button");
    Frames(2);
    EXPECT_EQ(sandbox.leaderboardListAdapter->LeaderboardId(), "sandbox-medium-preset");
    // Two frames may or may not be enough for the new fetch, so either an empty list or a fetch
    // still under way is accepted.
    EXPECT_TRUE(sandbox.leaderboardListAdapter->Data().empty() ||
                sandbox.leaderboardListAdapter->IsFetching());
}

}  // namespace
