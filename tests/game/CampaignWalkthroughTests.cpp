/*
 * Plays whole missions from scripts through the game scene, with one test for each campaign
 * mission in the catalogue. The script calls the moves of Walkthrough, and most of them follow one
 * path: stop if the mission has failed or is won, take in waiting arrivals, check the game's
 * rules, act through the interface, then run frames until the turn machine waits again. The moves
 * also record switches and terraformings, which are compared with the mission's checklists at the
 * end. Turn seeds are derived from the turn number, so a script meets the same offers on every
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/BuildController.h"
#include "game/GameManager.h"
#include "game/GameSceneTestSupport.h"
#include "game/ScrollManager.h"
#include "model/SessionState.h"
#include "model/catalogue/Barter.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/MissionSet.h"
#include "model/catalogue/TerraformBarter.h"
#include "model/conditions/Condition.h"
#include "support/WalkthroughScript.h"
#include "ui/BarterPanelUI.h"
#include "ui/BuildControlsUI.h"
#include "ui/HudUI.h"
#include "ui/InfoPanelUI.h"
#include "ui/LeavingColonistsUI.h"
#include "ui/MapUI.h"
#include "ui/MissionOverUI.h"
#include "ui/NewColonistsUI.h"
#include "ui/TerraformBarterPanelUI.h"
#include "ui/TerraformingPanel.h"

// Every campaign mission of the shipped content can be won: the script of tests/fixtures/walkthroughs
// is played through the real game scene (the controller's turn machine, the build controller's
// preview and placement, the cell panel's switch, the offer cards, the lab and barter panels, the
// end-of-turn checks) and must complete the mission's goals without a shortfall on the way.

namespace {
using B = Map::Building;
using R = Game::Resource;
using State = GameManager::State;

// One mission played by script through the scene of the fixture.
class Walkthrough {
public:
    using BuildingType = Map::Building;

    // A constructor cannot use the ASSERT macros, which return from the function; a failed start
    // is reported and leaves `game` null. The test must therefore check Ready before it plays.
    Walkthrough(GameSceneTest& scene, const std::string& uid) : _scene(scene) {
        manager = scene.StartMission(uid);
        if (!manager || !manager->Ready()) {
            ADD_FAILURE() << "the game scene does not start " << uid;
            return;
        }
        mission = manager->PlayedMission();
        game = manager->GetGame();
        build = manager->buildController.Get();
        scroll = engine::SceneManager::FindFirst<ScrollManager>();
        // Fixed turn seeds keep the offers the same on every run; the controller keeps a seed given
        // before its first frame.
        game->OverrideTurnSeed(TurnSeed());
        // Ends with the turn machine waiting for the player, the state in which the moves expect
        // to begin.
        Settle();
    }

    bool Ready() const { return game != nullptr && build != nullptr && scroll != nullptr; }

    void Build(B type, int row, int col) {
        if (!Playing()) return;
        ResolveArrivals();
        // The rules are asked first so that a refusal names both answers, the one for the type and
        // the one for the cell. Without this the script's author would see just a missing apply
        // button.
        const auto general = game->CanBuild(type, false, false);
        const auto here = game->CanBuild(row, col, type);
        if (general != Game::CanBuildResult::Success || here != Game::CanBuildResult::Success) {
            ADD_FAILURE() << Where() << "cannot build " << engine::EnumName(type) << " at (" << row << ", "
                          << col << "): " << engine::EnumName(general) << " / " << engine::EnumName(here);
            return;
        }
        build->Build(type);
        ASSERT_EQ(build->GetState(), BuildController::State::Building) << Where();
        // Comes after the choice of the type: the frame inside Centre then makes the preview on
        // the right cell, and the apply button can be trusted to speak for it.
        Centre(row, col);
        ASSERT_TRUE(Shown(build->controls->buttonApply))
            << Where() << "the preview refuses (" << row << ", " << col << ")";
        build->BuildOK();
        EXPECT_EQ(game->GetMap().GetBuilding(row, col), type) << Where();
        // A building that stands but is switched off counts as an error in the script, since later
        // moves reckon with what it supplies.
        EXPECT_EQ(game->GetMap().GetEnabled(row, col), Map::Enabled::Enabled)
            << Where() << engine::EnumName(type) << " at (" << row << ", " << col << ") does not work";
        Settle();
    }

    // The player's switch from the cell panel.
    void Switch(int row, int col) {
        if (!Playing()) return;
        ResolveArrivals();
        InfoPanelUI& info = *manager->mapUI->infoPanelUI;
        const B type = game->GetMap().GetBuilding(row, col);
        const auto ability = game->CanToggle(type, Game::GetInfo(type), row, col);
        ASSERT_EQ(ability, Game::ToggleAbility::ToggleAvailable) << Where() << engine::EnumName(ability);
        // Kept from before the press: it shows that the state really changed and decides which of
        // the two sets records the cell for the checklists.
        const bool wasOn = game->GetMap().GetEnabled(row, col) == Map::Enabled::Enabled;
        manager->mapUI->Tap(row, col);
        ASSERT_EQ(info.GetCurrentRow(), row) << Where() << "the cell panel does not show the cell";
        // Raises the panel's own event, so the switch goes through the same handler as a player's
        // press. The panel must already show this cell.
        info.switchPressed.Raise();
        EXPECT_NE(game->GetMap().GetEnabled(row, col) == Map::Enabled::Enabled, wasOn) << Where();
        EXPECT_FALSE(info.gameObject().ActiveSelf()) << Where() << "a switch closes the panel";
        (wasOn ? switchedOff : switchedOn).insert({row, col});
        Settle();
    }

    // Applies the first card of the day's offer with the shape's first cell at (row, col).
    void Terraform(int row, int col, bool extra) {
        if (!Playing()) return;
        ResolveArrivals();
        ASSERT_EQ(manager->GetState(), State::HandleTerraforming)
            << Where() << "no terraforming offered this day";
        TerraformingPanel& card = *build->controls->terraformingPanels.front();
        ASSERT_EQ(card.terraformingType,
                  extra ? Game::TerraformingType::Extra : Game::TerraformingType::Default)
            << Where();
        // A copy, so that the wanted kinds stay the same while Place selects the card again for
        // each way of turning it.
        const Game::Shape shape = card.types;
        Place(shape, row, col, [&] { build->SelectTerraform(0); });
        ++terraformings;
        // The day's offer is used up once applied, unlike a lab trade, which leaves the state as
        // it was.
        EXPECT_EQ(manager->GetState(), State::HandleChecklist) << Where() << "the day's choice is closed";
        Settle();
    }

    // Buys the lab offer `uid` in the lab panel and applies its shape of the day at (row, col).
    void LabTrade(const std::string& uid, int row, int col) {
        if (!Playing()) return;
        ResolveArrivals();
        const Coord lab = game->TerraformingLabCoord;
        ASSERT_EQ(game->TerraformFeatureAvailable(lab.row, lab.col), Game::TerraformFeatureStatus::Available)
            << Where() << "the lab is not open";
        const auto& offers = _scene.catalogue->availableTerraformBarters;
        // The panel's buttons are numbered like the catalogue's list, so the position of the offer
        // found here is also the number of the button to press.
        const auto offer = std::find_if(offers.begin(), offers.end(),
                                        [&](const auto& barter) { return barter->uid == uid; });
        ASSERT_NE(offer, offers.end()) << Where() << "no lab offer " << uid;
        ASSERT_NE((*offer)->CurrentShape(), nullptr);
        const TerraformBarter& barter = **offer;
        const Game::Shape shape = *barter.CurrentShape();
        // A lab trade can be made while the day's own terraforming is still open; the state is
        // compared afterwards to show that it did not use that up.
        const State before = manager->GetState();
        TerraformBarterPanelUI& panel = *manager->terraformBarterPanelUI;
        panel.Show();
        panel.OnBarterButtonPressed(static_cast<int>(offer - offers.begin()));
        // The panel closes when it accepts the offer; if it stays open the offer was refused, and
        // no shape may be placed.
        ASSERT_FALSE(panel.IsShown()) << Where() << "the lab refuses " << uid;
        Place(shape, row, col,
              [&] { build->SelectFeatureTerraform(shape, barter, Game::TerraformingType::Feature); });
        const auto& bought = game->TurnTerraformBartersTaken();
        // The purchase is looked up by the lab's cell together with the offer's uid, not by the
        // uid alone.
        EXPECT_NE(std::find(bought.begin(), bought.end(), Game::TerraformBarterKey(lab.row, lab.col, uid)),
                  bought.end())
            << Where();
        EXPECT_EQ(manager->GetState(), before) << Where() << "a lab trade leaves the day's choice as it was";
        ++terraformings;
        ++labTrades;
        Settle();
    }

    // A trade of the barter panel on a barter day.
    void Barter(const std::string& uid) {
        if (!Playing()) return;
        ResolveArrivals();
        BarterPanelUI& panel = *manager->barterPanelUI;
        ASSERT_TRUE(panel.IsShown()) << Where() << "not a barter day";
        const auto& barters = _scene.catalogue->availableBarters;
        const auto deal = std::find_if(barters.begin(), barters.end(),
                                       [&](const auto& barter) { return barter->uid == uid; });
        ASSERT_NE(deal, barters.end()) << "no barter " << uid;
        // Two steps, as for a player: the first press picks the deal, the second confirms it. A
        // refusal shows only in the list of deals taken, so that list is checked.
        panel.OnBarterButtonPressed(static_cast<int>(deal - barters.begin()));
        panel.OnBarterConfirmationPressed();
        const auto& taken = game->TurnBartersTaken();
        ASSERT_NE(std::find(taken.begin(), taken.end(), uid), taken.end())
            << Where() << "the trade was refused";
        bartered = true;
        Settle();
    }

    // How many of this turn's arrivals to take in (by default all that fit).
    void Take(int count) {
        // Has to come before the turn's other moves, since those take in waiting arrivals by
        // themselves and so leave this state.
        ASSERT_EQ(manager->GetState(), State::HandleSettlers) << Where() << "no arrivals this turn";
        TakeArrivals(count);
    }

    void EndTurn() {
        if (!Playing()) return;
        ResolveArrivals();
        if (Complete()) return;  // the arrivals won it: the mission is over before the turn ends
        // Remembered so that the check below can tell a turn that ended from one that was held up.
        const int turn = game->turnNumber;
        if (manager->GetState() == State::HandleTerraforming) {
            manager->hud->skipTerraformPressed.Raise();  // skipping ends the turn
        } else {
            manager->EndTurn();
        }
        if (manager->GetOutcome() == GameManager::Outcome::Failed) return Fail("the mission failed");
        // Colonists leaving would not fail the mission by itself, but the scripts must manage
        // without a shortfall, so play stops here with the panel's text as the reason.
        if (manager->leavingColonistsUI->gameObject().ActiveSelf())
            return Fail("a shortfall: " + manager->leavingColonistsUI->descriptionText->Text());
        ASSERT_EQ(game->turnNumber, turn + 1) << Where() << "the turn did not end";
        // The seed depends on the turn number, which has just gone up. It is set before Settle
        // runs the frames of the new turn.
        game->OverrideTurnSeed(TurnSeed());
        Settle();
    }
    // Does not stop at a win: if the goals are met with turns left, the next EndTurn reports a
    // move after the mission was won. EndTurnsUntilWon is for scripts that cannot name the exact
    // turn.
    void EndTurns(int n) {
        for (int i = 0; i < n; ++i) EndTurn();
    }
    // Ends turns until the goals are met, at most `limit` of them.
    void EndTurnsUntilWon(int limit) {
        // Running out of turns is no failure here; ExpectWon reports it at the end, together with
        // the state of the game.
        for (int i = 0; i < limit && !Complete() && !failed; ++i) EndTurn();
    }

    // Moves in a checklist must use its forced cells, switch the cells it waits on, and so on.
    void ExpectChecklistsFollowed() const {
        test_support::WalkthroughScript::ExpectChecklistsFollowed(*mission, *game, switchedOff, switchedOn,
                                                                  terraformings);
    }

    void ExpectWon() const {
        EXPECT_FALSE(failed) << failure;
        EXPECT_TRUE(Complete()) << Where() << "the goals are not complete | " << Report();
        // Which of the two end panels opens is left open; the test needs one of them, so that a
        // win is shown and not just counted.
        EXPECT_TRUE(manager->campaignMissionCompleteUI->Initiated() ||
                    manager->missionCompleteUI->Initiated())
            << Where() << "no end panel";
    }

    std::string Report() const { return test_support::WalkthroughScript::Report(*game); }

    // Taken from the running scene and not owned. They stay null if the mission does not start.
    GameManager* manager = nullptr;
    const Mission* mission = nullptr;
    Game* game = nullptr;
    BuildController* build = nullptr;
    ScrollManager* scroll = nullptr;
    // Set by Fail and not cleared again; from then on Playing turns the moves into no-ops.
    bool failed = false;
    bool bartered = false;
    int terraformings = 0;
    int labTrades = 0;
    std::string failure;
    // Cells the script switched, by direction. A cell switched off and on again is in both sets,
    // and repeating a switch adds nothing.
    std::set<std::pair<int, int>> switchedOff, switchedOn;

private:
    bool Complete() const { return manager->GetOutcome() == GameManager::Outcome::Complete; }
    // Turn 0 gives 7919 and turn 1 gives 15838: different from turn to turn, the same from run to
    // run.
    int TurnSeed() const { return 7919 * (game->turnNumber + 1); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->ActiveSelf();
    }

    // The guard at the start of the moves. After a failure it is silent, so one broken turn does
    // not bring a row of follow-up errors; after a win it reports, because the script then has
    // moves too many.
    bool Playing() {
        if (!game || failed) return false;
        if (Complete()) {
            ADD_FAILURE() << Where() << "a move after the mission was won";
            return false;
        }
        return true;
    }
    std::string Where() const {
        return "[" + (mission ? mission->uid : std::string("?")) + " turn " +
               std::to_string(game ? game->GetTurnNumberUI() : 0) + "] ";
    }
    void Fail(const std::string& why) {
        // The first reason is kept, as later ones would mostly follow from it.
        if (failed) return;
        failed = true;
        failure = Where() + why + " | " + Report();
        ADD_FAILURE() << failure;
    }

    // Frames until the turn machine waits for the player (or the mission is over).
    void Settle() {
        // Returns without a frame if the machine is already waiting. Other states, such as the
        // checklist, are expected to pass by themselves; the limit of 30 frames keeps a stuck
        // machine from hanging the test.
        for (int i = 0; i < 30; ++i) {
            const State state = manager->GetState();
            if (manager->GetOutcome() != GameManager::Outcome::None || state == State::HandleSettlers ||
                state == State::HandleTerraforming || state == State::Wait)
                return;
            _scene.Frame();
        }
        ADD_FAILURE() << Where() << "the turn machine does not come to a wait";
    }

    // Brings the cell under the screen centre, where the preview stands, and lets a frame draw it.
    void Centre(int row, int col) {
        scroll->FocusOn(MapUI::OffsetForTile(row, col), 0.0f);
        _scene.Frame();
        // Empty when no map cell lies under the centre, so that is tested before the row and
        // column are read.
        const std::optional<Coord> centre = build->CentreCell();
        ASSERT_TRUE(centre && centre->row == row && centre->col == col)
            << Where() << "the camera misses the cell";
    }

    // Applies the shape with kind k on (row + k / W, col + k % W), W the shape's width: the turned or
    // mirrored preview whose cells carry those kinds, centred where they land.
    void Place(const Game::Shape& kinds, int row, int col, const std::function<void()>& select) {
        // The width in which the script writes a shape: rows of 3 for 9, 6 or 3 kinds, rows of 2
        // for 4 or 2, otherwise a single cell.
        const int n = static_cast<int>(kinds.size());
        const int width = n == 9 || n == 6 || n == 3 ? 3 : (n == 4 || n == 2 ? 2 : 1);
        // Pairs of map cell and kind. With six kinds at (2, 3), kind 4 is wanted on (2 + 4 / 3, 3
        // + 4 % 3) = (3, 4). As a set it can be compared with a preview whatever the order of its
        // cells.
        std::set<std::pair<std::pair<int, int>, int>> wanted;
        for (int k = 0; k < n; ++k)
            wanted.insert(
                {{row + k / width, col + k % width}, static_cast<int>(kinds[static_cast<std::size_t>(k)])});
        // Four turns, each plain and mirrored, cover the eight ways a shape can lie. Three equal
        // kinds in a map row are not met by the unturned line, which lies along a column, but by
        // the first turn.
        for (int turn = 0; turn < 4; ++turn) {
            for (int flip = 0; flip < 2; ++flip) {
                // Each try selects the offer anew and then turns it. The grid is read back from
                // the controller, so the comparison rests on what it will really apply.
                select();
                ASSERT_EQ(build->GetState(), BuildController::State::Terraforming) << Where();
                for (int r = 0; r < turn; ++r) build->RotateRight();
                if (flip) build->Flip();
                const BuildController::ShapeGrid& grid = build->TransformType();
                for (const auto& [cell, kind] : wanted) {
                    // Where grid[0][0] falls relative to the centre. Taking this from a wanted
                    // cell gives the centre that puts grid[0][0] there: an unturned 2 x 3 shape
                    // has the offset (1, 0), so the cell (3, 4) gives the centre (2, 4). Trying
                    // each wanted cell finds the right centre without knowing which corner
                    // grid[0][0] became.
                    const Coord offset = BuildController::CoveredCell(grid, 0, 0, Coord(0, 0));
                    const Coord centre(cell.first - offset.row, cell.second - offset.col);
                    std::set<std::pair<std::pair<int, int>, int>> covered;
                    for (std::size_t i = 0; i < grid.size(); ++i) {
                        for (std::size_t j = 0; j < grid[i].size(); ++j) {
                            const Coord at = BuildController::CoveredCell(grid, static_cast<int>(i),
                                                                          static_cast<int>(j), centre);
                            covered.insert({{at.row, at.col}, static_cast<int>(grid[i][j])});
                        }
                    }
                    // Kinds are part of the comparison, so the right outline with the kinds in the
                    // wrong places is passed over. The camera moves only after a match.
                    if (covered != wanted) continue;
                    Centre(centre.row, centre.col);
                    ASSERT_TRUE(Shown(build->controls->buttonApply))
                        << Where() << "the shape cannot be applied at (" << row << ", " << col << ")";
                    build->BuildOK();
                    return;
                }
            }
        }
        ADD_FAILURE() << Where() << "no turn of the shape lands as the script has it";
    }

    void ResolveArrivals() {
        // The -1 leaves the slider where the panel put it, so a script that says nothing about
        // arrivals takes the panel's own number.
        if (manager->GetState() == State::HandleSettlers) TakeArrivals(-1);
    }
    void TakeArrivals(int count) {
        NewColonistsUI& panel = *manager->panelNewColonists;
        ASSERT_TRUE(panel.gameObject().ActiveSelf()) << Where() << "the arrival panel is not shown";
        engine::ui::Slider& slider = *panel.amountSlider;
        // A count above the slider's maximum is cut down to it, and 0 is a real choice that takes
        // in nobody.
        if (count >= 0) slider.SetValue(std::min(static_cast<float>(count), slider.MaxValue()));
        panel.TakePressed();
        EXPECT_FALSE(panel.gameObject().ActiveSelf()) << Where();
        // Taking colonists in moves the turn machine on and can complete the goals, which is why
        // EndTurn looks for a win after it.
        Settle();
    }

    GameSceneTest& _scene;
};

// The shipped catalogue, read once from the source tree (the test list is made before any fixture
// points the content folder there).
std::shared_ptr<EntitiesDatabase> Catalogue() {
    // Loaded on the first call and shared by later ones. If loading gives no database this holds
    // null, and CampaignMissions then returns an empty list.
    static std::shared_ptr<EntitiesDatabase> db = [] {
        auto result = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
        for (const auto& error : result.errors) ADD_FAILURE() << error;
        return std::shared_ptr<EntitiesDatabase>(std::move(result.database));
    }();
    return db;
}

// The campaign missions, in play order.
std::vector<std::string> CampaignMissions() {
    std::vector<std::string> uids;
    if (auto db = Catalogue()) {
        // The order comes from the catalogue: set after set, and within each set its missions as
        // listed.
        for (const auto& set : db->availableMissionSets) {
            for (const Mission* m : set->missions) uids.push_back(m->uid);
        }
    }
    return uids;
}

// The scene fixture already brings its own test base, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second one.
class CampaignWalkthrough : public GameSceneTest, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(CampaignWalkthrough, TheScriptWinsTheMissionWithoutAShortfall) {
    // Looked up before the scene starts, so a mission without a script fails at once with the name
    // of the file to add.
    const std::optional<test_support::WalkthroughScript> script =
        test_support::WalkthroughScript::ForMission(GetParam());
    ASSERT_TRUE(script.has_value()) << "no walkthrough " << GetParam() << ".txt";
    Walkthrough walk(*this, GetParam());
    ASSERT_TRUE(walk.Ready());
    script->Play(walk, GetParam());
    // The win is checked first; the checklists then look at how it was reached, using the switches
    // and terraformings recorded during play.
    walk.ExpectWon();
    walk.ExpectChecklistsFollowed();
}

INSTANTIATE_TEST_SUITE_P(Missions, CampaignWalkthrough, ::testing::ValuesIn(CampaignMissions()),
                         [](const auto& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so "moon-01" becomes "moon_01".
                             std::string name = info.param;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });
