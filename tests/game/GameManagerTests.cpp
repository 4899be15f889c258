/*
 * Drives a started game scene frame by frame and checks what the turn machine, the end-of-turn
 * checks, the outcomes, the barters and the saves do. A test usually starts a mission, lets the
 * machine run until it waits for the player, writes stocks or the turn number straight into the
 * game, calls a manager or panel method and reads back state, panels, log and records. The session
 * records, the menu hand-over and the save on the device are shared with the code under test, so
 * they must be prepared before the scene loads. A save is only asked for at first: a frame end or
 * a flush hands it over, and the test waits for the write before it looks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/BuildController.h"
#include "game/GameManager.h"
#include "game/GameSceneTestSupport.h"
#include "game/ScrollManager.h"
#include "model/ScoreUI.h"
#include "model/SessionState.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/TerraformBarter.h"
#include "session/Saver.h"
#include "session/SessionStateStore.h"
#include "ui/BarterPanelUI.h"
#include "ui/BuildControlsUI.h"
#include "ui/CalendarUI.h"
#include "ui/ChecklistUI.h"
#include "ui/HudUI.h"
#include "ui/LeavingColonistsUI.h"
#include "ui/MapUI.h"
#include "ui/MissionOverUI.h"
#include "ui/NewColonistsUI.h"
#include "ui/ObjectivesUI.h"
#include "ui/TerraformingPanel.h"

using B = Map::Building;
using R = Game::Resource;
using State = GameManager::State;

namespace {

// The controller of a started scene, with helpers to bring its turn machine where a test needs it.
class GameManagerTest : public GameSceneTest {
protected:
    // Frames until the machine waits for the player; the states it passed, in order.
    std::vector<State> Settle(GameManager& manager) {
        std::vector<State> passed;
        // The bound turns a machine that never waits into a failed test instead of an endless
        // loop.
        for (int i = 0; i < 20; ++i) {
            const State state = manager.GetState();
            // Only a change of state is recorded, so a state held for several frames appears once.
            // The push comes before the check below, which makes the last entry the state the
            // machine rests in.
            if (passed.empty() || passed.back() != state) passed.push_back(state);
            // A barter is not among the stops: its panel can stand open while the machine goes on
            // to Wait. A decided outcome ends the loop whatever the state is.
            if (state == State::HandleSettlers || state == State::HandleTerraforming ||
                state == State::Wait || manager.GetOutcome() != GameManager::Outcome::None)
                return passed;
            Frame();
        }
        // ADD_FAILURE is used because the ASSERT macros return without a value and do not compile
        // in a function that returns one.
        ADD_FAILURE() << "the turn machine does not come to a wait";
        return passed;
    }

    // moon-01 with its starship down and the day's terraforming taken: waiting for the end of the turn.
    GameManager& WaitingCampaign(bool starship = true) {
        GameManager* manager = StartMission("moon-01");
        EXPECT_TRUE(manager && manager->Ready());
        Game& game = *manager->GetGame();
        // Must be set before the first frame runs; otherwise the machine stops at the terraforming
        // choice of turn 0 and not at Wait.
        game.terraformingApplied = true;
        // The starship gives the colony its room, and 3 food and 3 water a turn. Without it the 6
        // colonists have no room, which is the case one test needs.
        if (starship) {
            EXPECT_TRUE(game.DoBuild(3, 3, B::Starship));
        }
        Settle(*manager);
        EXPECT_EQ(manager->GetState(), State::Wait);
        return *manager;
    }

    // Returns a reference into the game, so a test can write a stock directly. Such a write
    // bypasses the rules: after changing the workers, call RecomputeStatsCompletely where the test
    // depends on the derived figures.
    static Game::System& System(GameManager& manager, R resource) {
        return manager.GetGame()->GetSystem(resource);
    }
    // A null view counts as hidden.
    static bool Shown(const engine::Component* view) { return view && view->gameObject().ActiveSelf(); }
};

}  // namespace

TEST_F(GameManagerTest, SetsUpTheHandedOverMissionAndStepsToTheTerraformingChoice) {
    GameManager* manager = StartMission("moon-01");
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Ready()) << "the hand-over names a playable game";
    EXPECT_TRUE(log.Contains("Failed to load game state from file!"))
        << "nothing was saved: the hand-over is played";
    EXPECT_EQ(manager->GetState(), State::Start);
    // Start, CheckSettlers, CheckBarter, CheckTerraforming: one step a frame; the first turn offers a shape.
    Frame(4);
    EXPECT_EQ(manager->GetState(), State::HandleTerraforming);
    // More frames than a step needs, to show that the machine stands still here and does not
    // merely pass through.
    Frame(3);
    EXPECT_EQ(manager->GetState(), State::HandleTerraforming) << "the choice waits for the player";
    // The shown turn is turnNumber + 1: the game counts from 0, the player from 1.
    EXPECT_EQ(manager->hud->textTurnNumber->Text(), "1");
    EXPECT_EQ(manager->hud->textPeople->Text(), "6/6") << "free workers / colonists";
    // Nothing is built yet, so the 6 colonists eat 6 food a turn and nothing makes up for it.
    EXPECT_EQ(manager->hud->textFood->Text(), "40<color=red> (-6)");
}

TEST_F(GameManagerTest, AHandOverNamingNoGameFailsTheSetUpWithAClearLine) {
    std::string reason;
    // Subscribed before the scene loads, because the failure is raised during the set-up. The text
    // is declared first and so outlives the subscription whose handler writes to it.
    engine::Subscription failed =
        GameManager::SetUpFailed().Subscribe([&](const std::string& why) { reason = why; });
    SessionState empty;
    // The hand-over keeps a plain pointer to this local, so the session must stay alive as long as
    // the scene may read it.
    MenuToGamePayload::Shared().session = &empty;
    GameManager* manager = LoadScene();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->Ready());
    EXPECT_EQ(reason, "the hand-over names no game that can be played");
    EXPECT_TRUE(log.Contains("[GameManager] The game cannot be set up"));
    Frame(5);  // the scene stays up and idle
    EXPECT_FALSE(manager->Ready());
}

TEST_F(GameManagerTest, ADamagedSaveIsLoggedAndTheHandedOverGameIsPlayed) {
    const Mission* mission = catalogue->MissionFromMissionUID("moon-02").second;
    ASSERT_NE(GameStart::PrepareNewGame(SessionRecords::Shared(), *mission, {}), nullptr);
    // The unreadable record has to lie under the state key before LoadScene, since the manager
    // tries the save while it sets up and falls back to the hand-over only when that fails.
    ASSERT_TRUE(engine::Files::WriteAtomic(Saver::DevicePath(Saver::GetKey("state", false)), "not a record"));
    GameManager* manager = LoadScene();
    ASSERT_TRUE(manager && manager->Ready());
    EXPECT_TRUE(log.Contains("Failed to load game state from file!"));
    // Compares addresses: the mission played is the catalogue's own entry, not an equal copy.
    EXPECT_EQ(manager->PlayedMission(), mission);
    Settle(*manager);
    EXPECT_EQ(manager->GetState(), State::HandleTerraforming) << "the game runs";
}

// Which steps each turn opens, over turns 0 to 13 of a sandbox game (regular and extra shapes,
// barter days, the default arrivals every fourth turn from turn 2).
TEST_F(GameManagerTest, TheTurnMachineOpensEachStepOnItsDays) {
    GameManager* manager = StartMission("sandbox");
    ASSERT_TRUE(manager && manager->Ready());
    Game& game = *manager->GetGame();
    for (int t = 0; t <= 13; ++t) {
        ASSERT_EQ(game.turnNumber, t);
        // Full stocks, no colonists and nothing built leave the end-of-turn checks nothing to
        // object to, so a turn ends without a panel. Repeated on each turn because ending one
        // changes the stocks.
        System(*manager, R::Food).current = System(*manager, R::Water).current = 1000;
        System(*manager, R::Workers).current = 0;
        Settle(*manager);
        const bool arrivals = manager->GetState() == State::HandleSettlers;
        EXPECT_EQ(arrivals, t % 4 == 2) << "turn " << t;
        if (arrivals) {
            EXPECT_TRUE(Shown(manager->panelNewColonists.Get()));
            // Answers the arrivals panel with nobody taken, which lets the machine go on and keeps
            // the colony empty.
            manager->TakeColonists(0);
            Settle(*manager);
        }
        // Days 5 and 12 in this range. On day 5 the machine already stands at Wait with the panel
        // open; on day 12 it stands at the terraforming choice.
        EXPECT_EQ(Shown(manager->barterPanelUI.Get()), t % 7 == 5) << "turn " << t;
        // Closed by hand, so that the next turn is judged by its own panel and not by one left
        // open.
        manager->barterPanelUI->Hide();
        const bool offer = manager->GetState() == State::HandleTerraforming;
        EXPECT_EQ(offer, t % 2 == 0) << "turn " << t << ": regular shapes on 0 mod 4, extra on 2 mod 4";
        if (offer) {
            const TerraformingPanel& card = *manager->buildController->controls->terraformingPanels.front();
            EXPECT_EQ(card.terraformingType,
                      t % 4 == 0 ? Game::TerraformingType::Default : Game::TerraformingType::Extra);
            EXPECT_FALSE(card.types.empty());
            manager->ConfirmTerraformSkip();  // skipping ends the turn
        } else {
            EXPECT_EQ(manager->GetState(), State::Wait) << "turn " << t;
            manager->EndTurn();
        }
        // Fatal on purpose: the later turns take their expected steps from the number, so going on
        // after a missed turn would only add misleading failures.
        ASSERT_EQ(game.turnNumber, t + 1) << "turn " << t << " did not end";
    }
}

TEST_F(GameManagerTest, TheCalendarListsTheNextThreeTurnsFarthestFirst) {
    GameManager* manager = StartMission("sandbox");
    ASSERT_TRUE(manager && manager->Ready());
    // Set while the machine is still in Start, so the steps that follow, and the calendar with
    // them, see turn 9.
    manager->GetGame()->turnNumber = 9;
    Frame(2);
    // Turn 9: 12 is a regular shape day and a barter day, 11 has nothing, 10 an extra shape and arrivals.
    std::vector<std::pair<int, int>> entries;  // (turns ahead, colonists)
    // An entry without colonists has an empty amount. It is read as 0, because std::stoi throws on
    // an empty string.
    for (const auto& entry : manager->panelCalendarUI->EventPanels())
        entries.emplace_back(std::stoi(entry->turns->Text()),
                             entry->amount->Text().empty() ? 0 : std::stoi(entry->amount->Text()));
    // Turn 12 gives two entries 3 turns ahead (12 % 4 == 0 and 12 % 7 == 5), turn 11 gives none,
    // and turn 10 gives two entries 1 turn ahead (10 % 4 == 2), the second with 20 colonists.
    const std::vector<std::pair<int, int>> expected{{3, 0}, {3, 0}, {1, 0}, {1, 20}};
    EXPECT_EQ(entries, expected);
}

TEST_F(GameManagerTest, EachChecklistBlockHoldsItsStepBack) {
    GameManager* manager = StartMission("sandbox");
    ASSERT_TRUE(manager && manager->Ready());
    ChecklistUI& checklist = *manager->panelChecklistUI;
    checklist.YesWeAreBlockingTerraforming = true;
    checklist.YesWeAreBlockingNextTurnButton = true;
    checklist.YesWeAreBlockingConstructionCounting = true;
    checklist.YesWeAreaBlockingDeconstruction = true;
    checklist.YesWeAreaBlockingSwitchOnOff = true;
    Settle(*manager);
    EXPECT_EQ(manager->GetState(), State::Wait) << "no terraforming choice on turn 0";
    // Of turns 1 to 3 only turn 2 has events: an extra shape and arrivals. The terraforming block
    // takes the shape out of the calendar too, which leaves one entry.
    EXPECT_TRUE(manager->panelCalendarUI->EventPanels().size() == 1)
        << "only the arrivals of turn 2 are listed";
    EXPECT_FALSE(manager->hud->buttonEndTurn->interactable);
    EXPECT_TRUE(manager->hud->checklistBlockEndTurn->ActiveSelf());
    const Game& game = *manager->GetGame();
    // The checklist only holds the wishes; the manager copies them into the game, whose rules read
    // these flags.
    EXPECT_TRUE(game.DoNotDecrementTurnConstructionsCount);
    EXPECT_TRUE(game.DoNotAllowDeconstruction);
    EXPECT_TRUE(game.DoNotAllowSwitchOnOff);

    checklist.YesWeAreBlockingTerraforming = checklist.YesWeAreBlockingNextTurnButton = false;
    checklist.YesWeAreBlockingConstructionCounting = checklist.YesWeAreaBlockingDeconstruction = false;
    checklist.YesWeAreaBlockingSwitchOnOff = false;
    checklist.YesWeAreaBlockingColonists = checklist.YesWeAreBlockingBarters = true;
    // Clearing the flags on the checklist is not enough by itself: this call carries them over to
    // the button and the game at once, without a frame.
    manager->CheckChecklist();
    EXPECT_TRUE(manager->hud->buttonEndTurn->interactable);
    EXPECT_FALSE(game.DoNotAllowSwitchOnOff);
    manager->GetGame()->turnNumber = 2;  // an arrivals day
    manager->EndTurn();
    System(*manager, R::Food).current = System(*manager, R::Water).current = 1000;
    manager->GetGame()->turnNumber = 5;  // a barter day, entered through Start
    Settle(*manager);
    EXPECT_NE(manager->GetState(), State::HandleSettlers);
    // In a sandbox without blocks turn 5 opens this panel (5 % 7 == 5), so it is the block that
    // keeps it shut.
    EXPECT_FALSE(Shown(manager->barterPanelUI.Get()));
}

TEST_F(GameManagerTest, AFoodShortfallOpensThePanelAndConfirmingLowersTheColonistsByIt) {
    GameManager& manager = WaitingCampaign();
    // The update is -3 (6 eaten, 3 made), so the stock becomes 0, and 0 - 3 leaves the colony 3
    // short.
    System(manager, R::Food).current = -System(manager, R::Food).update - 3;  // 3 short
    manager.EndTurn();
    ASSERT_TRUE(Shown(manager.leavingColonistsUI.Get()));
    EXPECT_EQ(manager.leavingColonistsUI->Missing(), (Game::Amount{R::Food, 3}));
    // The shortfall holds the turn back until the player confirms.
    EXPECT_EQ(manager.GetGame()->turnNumber, 0);
    manager.leavingColonistsUI->PressedYes();
    // 6 - 3 = 3 colonists stay. They eat the 3 food the starship makes, so the repeated check
    // finds nothing missing.
    EXPECT_EQ(System(manager, R::Workers).current, 3);
    EXPECT_EQ(manager.GetGame()->turnNumber, 1) << "checked again, and the turn ends";
    EXPECT_FALSE(Shown(manager.leavingColonistsUI.Get()));
}

TEST_F(GameManagerTest, FoodIsCheckedBeforeWaterAndEachShortfallGetsItsOwnPanel) {
    GameManager& manager = WaitingCampaign();  // 6 colonists; the starship makes 3 food and 3 water
    // 1 in stock + 3 made - 6 eaten = -2.
    System(manager, R::Food).current = 1;      // 2 short
    System(manager, R::Water).current = 0;     // 3 short, and still 1 short once 2 colonists left
    manager.EndTurn();
    EXPECT_EQ(manager.leavingColonistsUI->Missing(), (Game::Amount{R::Food, 2}));
    manager.leavingColonistsUI->PressedYes();
    ASSERT_TRUE(Shown(manager.leavingColonistsUI.Get())) << "the second shortfall shows its own panel";
    // Confirming runs the checks again with 4 colonists: 0 in stock + 3 made - 4 drunk = -1. The
    // amount is worked out anew, not kept from before the first departure.
    EXPECT_EQ(manager.leavingColonistsUI->Missing(), (Game::Amount{R::Water, 1}));
    manager.leavingColonistsUI->PressedYes();
    EXPECT_EQ(System(manager, R::Workers).current, 3);
    EXPECT_EQ(manager.GetGame()->turnNumber, 1);
}

TEST_F(GameManagerTest, AShortfallLargerThanTheColonyTakesEveryColonistButNoMore) {
    GameManager& manager = WaitingCampaign();
    System(manager, R::Food).current = -50;  // a stock gone below zero: 53 short for 6 colonists
    // Called directly with the amount the panel would hand over. 6 - 53 would be -47, so the
    // number of workers has to stop at 0.
    manager.ConfirmEndTurn({R::Food, 53});
    EXPECT_EQ(System(manager, R::Workers).current, 0) << "never below 0";
}

TEST_F(GameManagerTest, HousesWithoutColonistsFailTheMission) {
    GameManager& manager = WaitingCampaign();
    System(manager, R::Workers).current = 0;
    // The workers were written by hand; the figures must be recomputed before EndTurn compares
    // colonists and room.
    manager.GetGame()->RecomputeStatsCompletely();
    manager.EndTurn();
    EXPECT_EQ(manager.GetOutcome(), GameManager::Outcome::Failed) << "room but no colonists";
    EXPECT_TRUE(manager.missionFailedUI->Initiated());
    EXPECT_EQ(manager.GetGame()->turnNumber, 0);
}

TEST_F(GameManagerTest, ColonistsAboveTheRoomAreCutToItOnConfirmationAndNoRoomNoColonistsEndsTheTurn) {
    GameManager& manager = WaitingCampaign(false);  // no starship: 6 colonists, no room
    manager.EndTurn();
    ASSERT_TRUE(Shown(manager.leavingColonistsUI.Get()));
    // With no room at all, the surplus is the whole colony: 6 - 0 = 6.
    EXPECT_EQ(manager.leavingColonistsUI->amountText->Text(), "6");
    manager.leavingColonistsUI->PressedYes();
    EXPECT_EQ(System(manager, R::Workers).current, 0);
    // An empty colony fails the mission only when there is room for colonists. Here both are 0, so
    // the turn simply ends.
    EXPECT_EQ(manager.GetOutcome(), GameManager::Outcome::None);
    EXPECT_EQ(manager.GetGame()->turnNumber, 1);
}

TEST_F(GameManagerTest, MissingWorkersAreCoveredBySwitchOffPassesBeforeTheTurnEnds) {
    GameManager& manager = WaitingCampaign();
    Game& game = *manager.GetGame();
    // Farms need workers: put two wherever they may stand, then let most colonists go.
    std::vector<Coord> farms;
    const Map& map = game.GetMap();
    for (int row = 0; row < map.GetRows() && farms.size() < 2; ++row) {
        for (int col = 0; col < map.GetCols() && farms.size() < 2; ++col) {
            // The tile check and the check without a tile both come before DoBuild, the only call
            // here that changes the map. The search goes row by row and tests each tile against
            // the map as the first farm has left it.
            if (game.CanBuild(row, col, B::Farm) == Game::CanBuildResult::Success &&
                game.CanBuild(B::Farm, false, false) == Game::CanBuildResult::Success &&
                game.DoBuild(row, col, B::Farm))
                farms.emplace_back(row, col);
        }
    }
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(farms.size(), 2u);
    System(manager, R::Workers).current = 1;
    game.RecomputeStatsCompletely();
    // Makes sure that workers really are missing; otherwise the turn would end without any
    // switching off and the test would prove nothing.
    ASSERT_LT(System(manager, R::Workers).update, 0);
    // Keeps food and water out of it, so that the missing workers are the only thing to settle.
    System(manager, R::Food).current = System(manager, R::Water).current = 100;
    manager.EndTurn();
    EXPECT_GE(System(manager, R::Workers).update, 0);
    // Either farm may be the one switched off; the test does not depend on which.
    const bool someOff = map.GetEnabled(farms[0].row, farms[0].col) != Map::Enabled::Enabled ||
                         map.GetEnabled(farms[1].row, farms[1].col) != Map::Enabled::Enabled;
    EXPECT_TRUE(someOff) << "a farm was switched off for the workers";
    EXPECT_EQ(game.turnNumber, 1);
}

TEST_F(GameManagerTest, InASurvivorGameArrivalsWithoutRoomFailTheGame) {
    GameManager* manager = StartMission("survivor");
    ASSERT_TRUE(manager && manager->Ready());
    Game& game = *manager->GetGame();
    // Both kinds of shape are marked as taken, so the machine goes through to Wait.
    game.terraformingApplied = game.extraTerraformingApplied = true;
    // Maps a turn to its arrivals: 5 colonists on turn 1. Ending turn 0 therefore has to look
    // ahead to the turn that comes next.
    game.survivorArrivalMap = {{1, 5}};
    Settle(*manager);
    ASSERT_EQ(manager->GetState(), State::Wait);
    System(*manager, R::Food).current = System(*manager, R::Water).current = 1000;
    // With nobody living here, the amount on the panel can only come from the arrivals due.
    System(*manager, R::Workers).current = 0;
    manager->EndTurn();
    ASSERT_TRUE(Shown(manager->leavingColonistsUI.Get()));
    EXPECT_EQ(manager->leavingColonistsUI->amountText->Text(), "5") << "five due, no room";
    manager->leavingColonistsUI->PressedYes();
    EXPECT_EQ(manager->GetOutcome(), GameManager::Outcome::Failed);
    EXPECT_TRUE(manager->survivorFinishedUI->Initiated());
    EXPECT_EQ(manager->survivorFinishedUI->colonists->Text(), "0");
}

TEST_F(GameManagerTest, TheOutcomeIsDecidedOnceWhateverChecksTheGoals) {
    GameManager& manager = WaitingCampaign();
    Game& game = *manager.GetGame();
    // The test does not check the goals itself here: the outcome has to follow from what the game
    // reports as the buildings go up.
    for (const auto& [type, row, col] : std::vector<std::tuple<B, int, int>>{
             {B::House, 3, 4}, {B::Solar, 2, 3}, {B::House, 3, 2}, {B::Solar, 2, 4}, {B::House, 4, 3}})
        ASSERT_TRUE(game.DoBuild(row, col, type));
    ASSERT_EQ(manager.GetOutcome(), GameManager::Outcome::Complete);
    EXPECT_TRUE(manager.campaignMissionCompleteUI->Initiated());
    PlayerState& player = SessionRecords::Shared().player;
    ASSERT_TRUE(player.completed && player.completed->size() == 1);
    const int score = ScoreUI::CurrentScore();
    player.completed->front().score = -1;  // a later check must not take the score again
    for (int i = 0; i < 5; ++i) manager.CheckGoals();
    // These are two other ways into the goal check, by switching a building and by finishing one;
    // neither may record the mission or pay a second time.
    manager.UpdateEnabled(3, 4);
    manager.OnConstructionFinished(B::House, 3, 4);
    EXPECT_EQ(player.completed->size(), 1u);
    EXPECT_EQ(player.completed->front().score, -1);
    EXPECT_EQ(ScoreUI::CurrentScore(), score) << "the optional reward is paid once";
    manager.MissionFailed("no colonists");
    EXPECT_EQ(manager.GetOutcome(), GameManager::Outcome::Complete) << "a decided outcome stays";
}

TEST_F(GameManagerTest, AFailedMissionDeletesItsSaveOnceAndSavesNothingAfterwards) {
    GameManager& manager = WaitingCampaign();
    manager.SaveGame("update stats");
    Frame();  // the frame's saves are written at its end
    WaitForSaves();
    // Without a save on the device, its absence at the end of the test would say nothing.
    ASSERT_TRUE(Saver::Exist("state"));
    manager.MissionFailed("no colonists");
    // A second failure with another reason must find the outcome decided, so the delete is logged
    // once.
    manager.MissionFailed("survival failed");
    EXPECT_EQ(log.Count("Session Delete initiated!"), 1);
    EXPECT_TRUE(manager.missionFailedUI->Initiated());
    EXPECT_TRUE(manager.Session()->initiateNextMission);
    manager.UpdateStats();  // what the rules' events keep asking for
    manager.SaveGame("terraform");
    Frame();
    WaitForSaves();
    EXPECT_FALSE(Saver::Exist("state")) << "the failed game is not written again";
    manager.EndTurn();
    EXPECT_EQ(manager.GetGame()->turnNumber, 0) << "a failed mission does not go on";
}

TEST_F(GameManagerTest, ARestartAfterAFailedMissionStartsThePlayedMissionAgain) {
    GameManager& manager = WaitingCampaign();
    // Taken before the failure, which sets the mission in the session to null; the restart has to
    // know the mission from elsewhere.
    const Mission* mission = manager.PlayedMission();
    manager.MissionFailed("no colonists");
    ASSERT_EQ(manager.Session()->mission, nullptr) << "the failure reset the state";
    // Turns false once the old manager is destroyed. The plain reference must not be used after
    // the frames below have replaced the scene.
    const engine::Ref<GameManager> old = manager;
    manager.Restart();  // no menu scene here: the game starts again at once
    GameManager* again = nullptr;
    for (int i = 0; i < 200 && !again; ++i) {
        Frame();
        // Looks for a manager only after the old one is gone, so the search cannot return the one
        // being left.
        if (!old) again = engine::SceneManager::FindFirst<GameManager>();
        // Waits for pending saves on every tenth pass (i = 9, 19 and so on), so the restart is not
        // judged by quick frames alone.
        if (i % 10 == 9) WaitForSaves();
    }
    ASSERT_NE(again, nullptr) << "the game scene came back";
    ASSERT_TRUE(again->Ready());
    EXPECT_EQ(again->PlayedMission(), mission);
    EXPECT_EQ(again->GetGame()->turnNumber, 0);
}

TEST_F(GameManagerTest, ASandboxGamePlayedOnAfterItsTurnCountIsNeverCompleteAgain) {
    GameManager* manager = StartMission("sandbox");  // the small preset: 40 turns
    ASSERT_TRUE(manager && manager->Ready());
    Game& game = *manager->GetGame();
    // Turn 39 is shown as 40, which equals the preset's count, so the next goal check completes
    // the game.
    game.turnNumber = 39;  // the shown turn reaches the count
    manager->CheckGoals();
    ASSERT_EQ(manager->GetOutcome(), GameManager::Outcome::Complete);
    EXPECT_TRUE(manager->sandboxFinishedUI->Initiated());
    // Stands for the player's press on continue, which takes the goals away so that later checks
    // find nothing to complete.
    manager->sandboxFinishedUI->continuePressed.Raise();
    EXPECT_EQ(manager->panelObjectivesUI->CurrentGoalsMode(), ObjectivesUI::GoalsMode::NoGoals);
    std::vector<Mission::OptionalObjective> none;
    EXPECT_FALSE(manager->panelObjectivesUI->ObjectivesComplete(game, none));
    // The next turn runs all its steps instead of going straight to waiting.
    game.terraformingApplied = true;
    System(*manager, R::Food).current = System(*manager, R::Water).current = 1000;
    System(*manager, R::Workers).current = 0;
    // Settle returns as soon as an outcome is decided, so this loop waits for Wait itself, for at
    // most 10 frames.
    for (int i = 0; i < 10 && manager->GetState() != State::Wait; ++i) Frame();
    manager->EndTurn();
    ASSERT_EQ(game.turnNumber, 40);
    std::vector<State> passed;
    for (int i = 0; i < 10 && manager->GetState() != State::Wait; ++i) {
        // One entry a frame, repeats included, unlike Settle.
        passed.push_back(manager->GetState());
        Frame();
    }
    EXPECT_GT(passed.size(), 2u) << "the steps of the turn ran";
}

TEST_F(GameManagerTest, ABarterIsPaidInFullOnlyOnABarterDayWithADealLeft) {
    GameManager& manager = WaitingCampaign();
    Game& game = *manager.GetGame();
    Barter twice;
    twice.uid = "twice";
    // The same resource twice: 60 minerals cover either entry alone but not their sum of 100, so a
    // check entry by entry would let this through.
    twice.youGive = {{R::Mineral, 50}, {R::Mineral, 50}};
    twice.theyGive = {{R::Food, 10}};
    Barter fair;
    fair.uid = "fair";
    fair.youGive = {{R::Mineral, 10}};
    fair.theyGive = {{R::Food, 10}};
    EXPECT_FALSE(manager.ConfirmBarter(fair)) << "turn 0 is not a barter day";
    game.turnNumber = 5;
    System(manager, R::Mineral).current = 60;
    EXPECT_FALSE(manager.ConfirmBarter(twice)) << "60 minerals do not pay 50 + 50";
    // A refused barter takes nothing, not even the part that could be paid.
    EXPECT_EQ(System(manager, R::Mineral).current, 60);
    const int food = System(manager, R::Food).current;
    EXPECT_TRUE(manager.ConfirmBarter(fair));
    EXPECT_EQ(System(manager, R::Mineral).current, 50);
    EXPECT_EQ(System(manager, R::Food).current, food + 10);
    // The 50 minerals left would pay the 10 asked, so the refusal comes from the deal already
    // made.
    EXPECT_FALSE(manager.ConfirmBarter(fair)) << "one deal a day";
}

TEST_F(GameManagerTest, AReloadedTurnWithItsSeedReplaysTheSameOffers) {
    GameManager* manager = StartMission("sandbox");
    ASSERT_TRUE(manager && manager->Ready());
    Settle(*manager);
    ASSERT_EQ(manager->GetState(), State::HandleTerraforming);
    // Kept as a copy, because the game it comes from is replaced by the reload.
    const std::vector<Game::Shape> offers = manager->GetGame()->GetTerraforming(false);
    manager->GetGame()->turnConstructionsCount = 3;
    manager->SaveGame("update stats");
    // Hands the save over without a frame; it must be on the device before LoadScene reads it
    // back.
    manager->FlushSave();
    WaitForSaves();

    manager = LoadScene();  // the same game again, from its save
    ASSERT_TRUE(manager && manager->Ready());
    Settle(*manager);
    ASSERT_EQ(manager->GetState(), State::HandleTerraforming);
    EXPECT_EQ(manager->GetGame()->GetTerraforming(false), offers);
    EXPECT_EQ(manager->GetGame()->turnConstructionsCount, 3) << "the saved count comes back with the seed";

    // 0 stands for no seed. Such a save cannot replay its turn, so a new seed is drawn and the
    // saved count of 3 is dropped with the old one.
    manager->GetGame()->turnSeed = 0;  // a save from before the seed was kept
    manager->SaveGame("update stats");
    manager->FlushSave();
    WaitForSaves();
    manager = LoadScene();
    ASSERT_TRUE(manager && manager->Ready());
    Settle(*manager);
    EXPECT_NE(manager->GetGame()->turnSeed, 0) << "a fresh seed is drawn";
    EXPECT_EQ(manager->GetGame()->turnConstructionsCount, Game::MAX_CONSTRUCTIONS_PER_TURN)
        << "without a seed the rules keep their own count";
}

TEST_F(GameManagerTest, AnAppliedShapeEndsWithFreshFiguresAndAnUnpaidLabTradeChangesNothing) {
    GameManager* manager = StartMission("moon-06");
    ASSERT_TRUE(manager && manager->Ready());
    Settle(*manager);
    ASSERT_EQ(manager->GetState(), State::HandleTerraforming);
    BuildController& build = *manager->buildController;
    int statsEvents = 0;
    engine::Subscription counting = manager->GetGame()->actionStatsUpdate.Subscribe([&] { ++statsEvents; });
    // Over open ground in the middle of the map (the view starts on the starship).
    const Map& ground = manager->GetGame()->GetMap();
    engine::SceneManager::FindFirst<ScrollManager>()->FocusOn(
        MapUI::OffsetForTile(ground.GetRows() / 2, ground.GetCols() / 2), 0.0f);
    build.SelectTerraform(0);
    // The selection needs a frame before the apply button shows whether the shape may be placed
    // here.
    Frame();
    ASSERT_TRUE(build.controls->buttonApply->ActiveSelf());
    build.BuildOK();
    EXPECT_GT(statsEvents, 0) << "the figures are recomputed once the ground has changed";
    // Read without a frame in between: applying the shape moves the machine on within the call
    // itself.
    EXPECT_EQ(manager->GetState(), State::HandleChecklist);

    TerraformBarter barter;
    barter.uid = "dear";
    barter.youGive = {{R::Mineral, 100000}};
    const Map& map = manager->GetGame()->GetMap();
    // A copy of the whole map, tile by tile. The second walk below uses the same order, so
    // comparing the two vectors compares each tile with itself.
    std::vector<Map::Surface> before;
    for (int row = 0; row < map.GetRows(); ++row) {
        for (int col = 0; col < map.GetCols(); ++col) before.push_back(map.GetSurface(row, col));
    }
    build.SelectFeatureTerraform({Game::Terraforming::Water}, barter, Game::TerraformingType::Feature);
    Frame();
    build.BuildOK();
    EXPECT_TRUE(log.Contains("Terraform barter cannot be applied! Not enough resources"));
    std::vector<Map::Surface> after;
    for (int row = 0; row < map.GetRows(); ++row) {
        for (int col = 0; col < map.GetCols(); ++col) after.push_back(map.GetSurface(row, col));
    }
    EXPECT_EQ(after, before) << "no ground changed";
    EXPECT_TRUE(manager->GetGame()->TurnTerraformBartersTaken().empty()) << "nothing was bought";
}

TEST_F(GameManagerTest, TheSavesAskedForInOneFrameAreWrittenOnceAtItsEndWithTheLatestState) {
    GameManager& manager = WaitingCampaign();
    // The saves asked for while the scene was brought up must be finished first, or they would be
    // counted with those of the frame under test.
    WaitForSaves();
    // Counts in the log as it stands at the time of the call, so the difference between two calls
    // is the number of state writes in between.
    auto writes = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
            return line.find("[Local] Save successful") != std::string::npos &&
                   line.find("_state.bin") != std::string::npos;
        });
    };
    const auto before = writes();
    manager.UpdateStats();
    // Changed after the first request and before the others: a save that took its data when asked
    // could miss the 77.
    System(manager, R::Mineral).current = 77;
    manager.UpdateStats();
    manager.SaveGame("terraform");
    Frame();
    WaitForSaves();
    EXPECT_EQ(writes() - before, 1) << "one device write for the frame";
    SessionState loaded;
    // Set before Load, so the catalogue is there while the record is read.
    loaded.entitiesDatabase = catalogue.get();
    ASSERT_TRUE(SessionStateStore::Load(loaded));
    EXPECT_EQ(loaded.resourceState->at(R::Mineral), 77) << "with what stood at the end of the frame";
}
