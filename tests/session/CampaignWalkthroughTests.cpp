/*
 * Plays scripted games on the shipped campaign and judges how they end. A WalkthroughScript calls
 * the moves of Walkthrough, which wraps a Game and adds the steps around the rules: arrivals
 * before a move, switch-off passes after building, and a goal check at the end. EndTurn tests for
 * shortfalls, advances the game and starts the next turn with a fixed seed. Two flags end the
 * play: complete once the goals hold, and failed at the first loss. The other tests check that
 * scripts and missions match, how the Mars set opens, and the score table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "model/Game.h"
#include "model/ScoreChange.h"
#include "model/ScoreContext.h"
#include "model/ScoreKeeper.h"
#include "model/ScoreUI.h"
#include "model/SessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/Condition.h"
#include "model/conditions/TurnCondition.h"
#include "session/LevelSetup.h"
#include "support/WalkthroughScript.h"

// Every campaign mission of the shipped content can be won: a short script of the player's moves is
// played through the rules object the way the game scene drives it, and must complete the mission's goals
// without a shortfall of food, water or housing on the way.

namespace {
using B = Map::Building;
using R = Game::Resource;

// The orders in which building types are handed to the switch-off passes for a lack of energy and
// of workers. They are not interchangeable: Solar closes the first list and House the second.
const std::vector<B> kEnergyOrder{B::Factory, B::TerraformLab, B::Pump, B::Farm, B::House, B::Solar};
const std::vector<B> kWorkersOrder{B::Factory, B::TerraformLab, B::Farm, B::Pump, B::Solar, B::House};

// Loaded on first use and then shared by all tests, as reading the full content for each mission
// would be slow. If the load fails the pointer is null, so callers test it.
std::shared_ptr<EntitiesDatabase> Catalogue() {
    static std::shared_ptr<EntitiesDatabase> db = [] {
        auto result = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
        for (const auto& error : result.errors) ADD_FAILURE() << error;
        return std::shared_ptr<EntitiesDatabase>(std::move(result.database));
    }();
    return db;
}

// The tutorial overlays of the shipped catalogue by name: what each one shows (its
// `specificShowCase`) and, for the arrivals overlay, the number of colonists it names.
struct Overlay {
    std::string showCase;
    // 0 means that the overlay names no number, and only the fact of an arrival is checked.
    int fixedColonists = 0;
};
const std::map<std::string, Overlay>& Overlays() {
    static const std::map<std::string, Overlay> overlays = [] {
        std::map<std::string, Overlay> found;
        const auto catalogue = engine::Json::Parse(
            engine::Files::ReadFile(std::filesystem::path(COLONY_CONTENT_DIR) / "catalogue.json")
                .value_or(""));
        // An unreadable catalogue gives an empty table, and overlays that are not in the table are
        // passed over later.
        if (!catalogue) return found;
        for (const auto& overlay : (*catalogue)["tutorialOverlays"]) {
            found[engine::Json::Get<std::string>(overlay, "name", "")] = {
                engine::Json::Get<std::string>(overlay, "specificShowCase", ""),
                engine::Json::Get<int>(overlay, "newColonistsFixedAmount", 0)};
        }
        return found;
    }();
    return overlays;
}

// One mission played by script: the turn steps of the game scene that matter to the outcome (arrivals,
// terraforming days, barter days, the end-of-turn checks, the goal check after every move).
class Walkthrough {
public:
    using BuildingType = Map::Building;

    // With lossExpected a failed mission (out of days, a shortfall) is recorded, not reported.
    explicit Walkthrough(const std::string& uid, bool lossExpected = false) : _lossExpected(lossExpected) {
        // Each early return below leaves game null, which is what Ready reports.
        db = Catalogue();
        if (!db) return;
        mission = db->MissionFromMissionUID(uid).second;
        if (mission == nullptr) {
            ADD_FAILURE() << "no mission " << uid;
            return;
        }
        // Game keeps the building figures for the whole class and not per game, so they are set
        // again from this catalogue before the level is generated.
        for (const auto& building : db->availableBuildings)
            Game::SetBuildingInfo(building->id, building->info);
        if (!LevelSetup::FromMission(state, mission->level.text, mission->level.name)) {
            ADD_FAILURE() << "level of " << uid << " cannot be read";
            return;
        }
        // Set once the level text has been read into the state and before Generate takes the state
        // over.
        state.mission = mission;
        game = std::make_unique<Game>();
        game->Generate(state);
        // A mission without its own list plays with the shapes of the catalogue. The extra list
        // below has no such default: when it is empty, nothing is loaded.
        game->LoadTerraformings(mission->availableTerraformings.empty() ? db->availableTerraformings
                                                                        : mission->availableTerraformings);
        if (!mission->availableExtraTerraformings.empty())
            game->LoadExtraTerraformings(mission->availableExtraTerraformings);
        // Plain pointers to offers that the database owns; the db member keeps them alive as long
        // as the game.
        std::vector<TerraformBarter*> barters;
        for (const auto& barter : db->availableTerraformBarters) barters.push_back(barter.get());
        game->LoadTerraformBarters(barters);
        // The scene start: links and figures, then the two switch-off passes.
        RecomputeAll();
        game->CompensateNegativeEnergyDisablingStructures(kEnergyOrder);
        game->CompensateNegativeWorkersDisablingStructures(kWorkersOrder);
        StartTurn();
    }
    // Has to be asked before the closing checks, which use game and mission without testing them.
    bool Ready() const { return game != nullptr; }

    // Builds as the player would, and expects the new building to keep running. Both questions
    // must be answered with Success: whether the type can be built at all, and whether it fits
    // this cell.
    void Build(B type, int row, int col) {
        if (!Playing()) return;
        ResolveArrivals();
        const auto general = game->CanBuild(type, false, false);
        const auto here = game->CanBuild(row, col, type);
        if (general != Game::CanBuildResult::Success || here != Game::CanBuildResult::Success) {
            ADD_FAILURE() << Where() << "cannot build " << engine::EnumName(type) << " at (" << row << ", "
                          << col << "): " << engine::EnumName(general) << " / " << engine::EnumName(here);
            return;
        }
        EXPECT_TRUE(game->DoBuild(row, col, type)) << Where();
        const std::vector<Map::BuildingInfo> first{{type, row, col}};
        // When workers are short, this pass and a recount come first, so the energy pass below
        // works with figures that already include its switch-offs.
        if (game->GetSystem(R::Workers).update < 0) {
            game->CompensateNegativeWorkersDisablingStructures(kWorkersOrder, &first);
            game->RecomputeStatsCompletely();
        }
        game->CompensateNegativeEnergyDisablingStructures(kEnergyOrder, &first);
        game->CompensateNegativeWorkersDisablingStructures(kWorkersOrder, &first);
        // The passes may switch buildings off, the new one among them. A script that builds
        // something the colony cannot run is reported here and not many turns later.
        EXPECT_EQ(game->GetMap().GetEnabled(row, col), Map::Enabled::Enabled)
            << Where() << engine::EnumName(type) << " at (" << row << ", " << col << ") does not work";
        CheckGoals();
    }

    // The player's switch from the cell panel.
    void Switch(int row, int col) {
        if (!Playing()) return;
        ResolveArrivals();
        const B type = game->GetMap().GetBuilding(row, col);
        const auto ability = game->CanToggle(type, Game::GetInfo(type), row, col);
        ASSERT_EQ(ability, Game::ToggleAbility::ToggleAvailable) << Where() << engine::EnumName(ability);
        // Read before the toggle, as it decides in which of the two sets the cell is noted for the
        // checklists.
        const bool wasOn = game->GetMap().GetEnabled(row, col) == Map::Enabled::Enabled;
        game->ToggleWorking(row, col, false);
        RecomputeAll();
        (wasOn ? switchedOff : switchedOn).insert({row, col});
        CheckGoals();
    }

    // Applies the first shape of the turn's regular (or extra) offer with its first cell at (row, col).
    void Terraform(int row, int col, bool extra = false) {
        // The ASSERT lines in these moves leave only the move itself. The test is then marked as
        // failed, but the script goes on with its next step.
        if (!Playing()) return;
        ResolveArrivals();
        // The argument 0 asks about today, and a result above 0 means that a shape is due.
        const int due = extra ? game->AvailableExtraTerraforming(0) : game->AvailableTerraforming(0);
        ASSERT_GT(due, 0) << Where() << "no terraforming offered this turn";
        const auto offer = extra ? game->GetExtraTerraforming() : game->GetTerraforming(false);
        ASSERT_FALSE(offer.empty()) << Where();
        Apply(offer[0], row, col, extra ? Game::TerraformingType::Extra : Game::TerraformingType::Default);
    }

    // Buys the lab offer `uid` and applies its shape of the turn at (row, col).
    void LabTrade(const std::string& uid, int row, int col) {
        if (!Playing()) return;
        ResolveArrivals();
        const Coord lab = game->TerraformingLabCoord;
        // Asks at the cell the game remembers for the lab, so this also fails as long as no
        // working lab can offer a trade.
        ASSERT_EQ(game->TerraformFeatureAvailable(lab.row, lab.col), Game::TerraformFeatureStatus::Available)
            << Where() << "the lab is not open";
        TerraformBarter* chosen = nullptr;
        for (TerraformBarter* barter : game->GetTerraformBarters(true)) {
            if (barter->uid == uid) chosen = barter;
        }
        ASSERT_NE(chosen, nullptr) << Where() << "no lab offer " << uid;
        ASSERT_NE(chosen->CurrentShape(), nullptr);
        // A copy, so the shape that was bought is the one applied, whatever the payment does to
        // the offer.
        const Game::Shape shape = *chosen->CurrentShape();
        ASSERT_TRUE(game->ApplyTerraformingPrice(chosen)) << Where() << "cannot pay " << uid;
        // Marks this offer of this lab as used for the turn. The key holds the cell as well as the
        // uid.
        game->turnTerraformBartersTaken.push_back(Game::TerraformBarterKey(lab.row, lab.col, uid));
        Apply(shape, row, col, Game::TerraformingType::Feature);
    }

    // A trade of the barter panel on a barter day.
    void Barter(const std::string& uid) {
        if (!Playing()) return;
        ResolveArrivals();
        ASSERT_TRUE(game->AvailableBarter(0)) << Where() << "not a barter day";
        // Compares before the trade is added: with a limit of 2, the second trade finds one entry
        // and passes, and the third finds two and fails.
        ASSERT_LT(static_cast<int>(game->turnBartersTaken.size()), db->singleDayBarterDeals) << Where();
        const ::Barter* deal = nullptr;
        for (const auto& barter : db->availableBarters) {
            if (barter->uid == uid) deal = barter.get();
        }
        ASSERT_NE(deal, nullptr) << "no barter " << uid;
        // Every price is tested before anything is moved, so a trade that cannot be paid leaves
        // the stocks as they were.
        for (const auto& a : deal->youGive)
            ASSERT_GE(game->GetResourceAmount(a.resource), a.amount) << Where();
        for (const auto& a : deal->youGive) game->GetSystem(a.resource).current -= a.amount;
        for (const auto& a : deal->theyGive) game->GetSystem(a.resource).current += a.amount;
        game->turnBartersTaken.push_back(uid);
        // Stocks were changed directly, so the derived figures must be counted again before the
        // goals are read.
        game->RecomputeStatsCompletely();
        bartered = true;
        CheckGoals();
    }

    // How many of this turn's arrivals to take in (by default all that fit).
    void Take(int count) {
        // Must come before the other moves of the turn, because each of those first takes in all
        // arrivals that fit and clears arrivalsPending.
        ASSERT_TRUE(arrivalsPending) << Where() << "no arrivals this turn";
        TakeArrivals(count);
    }

    void EndTurn() {
        if (!Playing()) return;
        ResolveArrivals();
        if (complete) return;  // the arrivals won it: the mission is over before the turn ends
        // A shape that is still due is given up by setting both flags, even if only one of the two
        // was offered.
        if (game->AvailableTerraforming(0) > 0 || game->AvailableExtraTerraforming(0) > 0) {
            // Skipping the shape: the same recomputation as a confirmed skip.
            game->terraformingApplied = game->extraTerraformingApplied = true;
            RecomputeAll();
        }
        // Switching buildings off can change the figures that led to it, so the passes are
        // repeated while workers are short, but at most three times to be sure of an end.
        for (int tries = 0; game->GetSystem(R::Workers).update < 0 && tries < 3; ++tries) {
            game->RecomputeStatsCompletely();
            game->CompensateNegativeEnergyDisablingStructures(kEnergyOrder);
            game->CompensateNegativeWorkersDisablingStructures(kWorkersOrder);
        }
        // Looks one day ahead: a stock of 3 with a change of -3 ends at 0 and passes, while -4
        // would leave -1 and loses the mission.
        for (R resource : {R::Food, R::Water}) {
            const auto& s = game->GetSystem(resource);
            if (s.current + s.update < 0) Fail("short of " + engine::EnumName(resource));
        }
        const auto& workers = game->GetSystem(R::Workers);
        // A colony without any housing is exempt, so a mission may start before the first house
        // stands.
        if (workers.capacity >= 1 && workers.current <= 0) Fail("no colonists");
        if (workers.current >= 1 && workers.current > workers.capacity) Fail("houses missing");
        // The game stays on the turn that was lost, so the report shows the figures that caused
        // it.
        if (failed) return;
        game->Turn();
        StartTurn();
    }
    void EndTurns(int n) {
        // Use this only where no win is expected on the way: after a win the next EndTurn reports
        // a move too many. EndTurnsUntilWon stops in time.
        for (int i = 0; i < n; ++i) EndTurn();
    }
    // Ends turns until the goals are met, at most `limit` of them.
    void EndTurnsUntilWon(int limit) {
        for (int i = 0; i < limit && !complete && !failed; ++i) EndTurn();
    }

    // Moves in a checklist must use its forced cells, switch the cells it waits on, and so on.
    void ExpectChecklistsFollowed() const {
        // The game alone does not tell which cells were switched or how many shapes were applied,
        // so these records are passed along with it.
        test_support::WalkthroughScript::ExpectChecklistsFollowed(*mission, *game, switchedOff, switchedOn,
                                                                  terraformings);
    }

    // The result itself was settled by CheckGoals. The goals are asked again here only to name the
    // unmet ones in the message, and that list includes optional ones whose turn has not come yet.
    void ExpectWon() const {
        EXPECT_FALSE(failed) << failure;
        std::string unmet;
        for (const auto& goal : mission->goals->conditions) {
            if (!goal->Check(*game)) unmet += goal->uid + " ";
        }
        for (const auto& optional : mission->optionalGoals) {
            if (!optional.objective->Check(*game)) unmet += optional.objective->uid + " ";
        }
        EXPECT_TRUE(complete) << Where() << "the goals are not complete: " << unmet << "| " << Report();
        // Once farms and pumps are on offer, the colony a win rewards feeds and waters itself: it does
        // not lose food or water every day.
        auto offers = [&](B type) {
            return std::any_of(mission->availableBuildings.begin(), mission->availableBuildings.end(),
                               [&](const Building* b) { return b->id == type; });
        };
        // Only a finished mission that offers both buildings is held to this. The figure is the
        // daily change and not the stock, so a full store does not hide a loss.
        if (complete && offers(B::Farm) && offers(B::Pump)) {
            for (R resource : {R::Food, R::Water}) {
                EXPECT_GE(game->GetSystem(resource).update, 0)
                    << Where() << "the winning colony loses " << engine::EnumName(resource) << " every day | "
                    << Report();
            }
        }
    }

    std::string Report() const { return test_support::WalkthroughScript::Report(*game); }

    std::shared_ptr<EntitiesDatabase> db;
    const Mission* mission = nullptr;
    SessionState state;
    std::unique_ptr<Game> game;
    ScoreKeeper keeper;
    // Declared after keeper, so it is released before the keeper it refers to. Being a member
    // initializer, it is also installed before the constructor body generates the level.
    engine::Subscription installedSink = ScoreUI::InstallSink(keeper);
    bool complete = false;
    bool failed = false;
    bool bartered = false;
    int terraformings = 0;
    int labTrades = 0;
    std::string failure;
    // Cells as row and column. A cell that was switched both ways stands in both sets.
    std::set<std::pair<int, int>> switchedOff, switchedOn;

private:
    // A lost game makes the remaining moves do nothing, since the loss has been reported once. A
    // move after a win is an error of its own, because the script is then longer than the mission.
    bool Playing() {
        if (!game || failed) return false;
        if (complete) {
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
        // The first reason stands; later ones would only be results of it.
        if (failed) return;
        failed = true;
        failure = Where() + why + " | " + Report();
        // A shortcut script is allowed to lose, so for it the reason is only kept in failure.
        if (!_lossExpected) ADD_FAILURE() << failure;
    }

    // The map's links first (figures held back), then every figure.
    void RecomputeAll() {
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        game->GetMap().RecomputeFeaturesCompletely();
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        game->RecomputeStatsCompletely();
    }

    // A reloaded turn replays its draws; a fixed seed per turn keeps the offers the same on every run.
    void StartTurn() {
        // Must come before the shuffle that draws the offers. Turn number 0 gets the seed 7919,
        // turn number 1 gets 15838, and so on.
        game->OverrideTurnSeed(7919 * (game->turnNumber + 1));
        game->ShuffleTerraforming(true);
        arrivalsPending = game->AvailableSettlers(0) > 0;
        // Comes before any arrivals are taken in, while the game still reports the full number for
        // the day.
        ExpectTutorialsNameWhatHappens();
        for (const auto& goal : mission->goals->conditions) {
            // Finds only limits that stand directly in the goal list. One that is nested inside
            // another condition gives a null cast and does not end the game here.
            auto turn = std::dynamic_pointer_cast<TurnCondition>(goal);
            if (turn && !turn->Check(*game)) Fail("out of turns");
        }
        CheckGoals();
    }
    // A checklist's start overlays show on the first day it is due: what they announce (arrivals, a
    // barter day, a terraforming) must happen on that day, not the day before or after.
    void ExpectTutorialsNameWhatHappens() {
        const int day = game->GetTurnNumberUI();
        for (std::size_t i = 0; i < mission->checklists.size(); ++i) {
            const Mission::Checklist& checklist = mission->checklists[i];
            // An appearance turn of 0 counts as day 1, since the days shown start at 1 and it
            // would otherwise never match.
            if (std::max(checklist.appearanceTurn, 1) != day) continue;
            for (const std::string& name : {checklist.startOverlay, checklist.startAdditionalOverlay}) {
                const auto overlay = Overlays().find(name);
                // Skips overlays without a name and those the table does not know.
                if (name.empty() || overlay == Overlays().end()) continue;
                const std::string at = Where() + "checklist " + std::to_string(i) + " shows " + name + ": ";
                const std::string& show = overlay->second.showCase;
                if (show == "ColonistsAmountRestrain") {
                    EXPECT_GT(game->AvailableSettlers(0), 0) << at << "no colonists arrive today";
                    if (overlay->second.fixedColonists > 0) {
                        EXPECT_EQ(game->AvailableSettlers(0), overlay->second.fixedColonists) << at;
                    }
                } else if (show == "BarterMinerals") {
                    EXPECT_TRUE(game->AvailableBarter(0)) << at << "today is not a barter day";
                } else if (show == "TerraformingRotate") {
                    EXPECT_GT(game->AvailableTerraforming(0), 0) << at << "no terraforming is offered today";
                }
            }
        }
    }

    void ResolveArrivals() {
        if (arrivalsPending) TakeArrivals(-1);
    }
    void TakeArrivals(int count) {
        // Cleared whatever number is taken in, so the arrivals are decided once a turn.
        arrivalsPending = false;
        const auto& workers = game->GetSystem(R::Workers);
        // With room for 10, 8 living there and 5 arriving, 2 fit. An overfull colony gives a
        // negative number, which is raised to 0 below. A count that is asked for is cut to what
        // fits, and -1 takes all of it.
        const int fit = std::min(workers.capacity - workers.current, game->AvailableSettlers(0));
        game->UseAvailableSettlers(count < 0 ? std::max(fit, 0) : std::min(count, std::max(fit, 0)));
        CheckGoals();
    }

    // Applies a shape in three stages: test all cells, change them, then bring links and figures
    // up to date. No cell is changed until the whole shape has passed, so a refused shape leaves
    // the map as it was.
    void Apply(const Game::Shape& shape, int row, int col, Game::TerraformingType type) {
        const int n = static_cast<int>(shape.size());
        // A shape is a flat list, and its width follows from its length: 3 for 9, 6 or 3 cells, 2
        // for 4 or 2, else 1. In a shape of 6, cell 4 lies at row + 1 and col + 1, from 4 / 3 and
        // 4 % 3.
        const int width = n == 9 || n == 6 || n == 3 ? 3 : (n == 4 || n == 2 ? 2 : 1);
        Map& map = game->GetMap();
        for (int k = 0; k < n; ++k) {
            const int r = row + k / width, c = col + k % width;
            const Map::Surface from = map.GetSurface(r, c);
            const auto [result, to] =
                game->TryApplyTerraforming(r, c, shape[static_cast<std::size_t>(k)], from);
            ASSERT_EQ(result, Game::CanTerraformResult::Success)
                << Where() << "shape cell (" << r << ", " << c << ")";
            ASSERT_NE(to, Map::Surface::Empty)
                << Where() << "shape cell (" << r << ", " << c << ") cannot change";
            // A cell with a building may lie under the shape only if its surface stays the same.
            ASSERT_TRUE(map.GetBuilding(r, c) == B::Empty || to == from)
                << Where() << "a building stands on shape cell (" << r << ", " << c << ")";
        }
        // Holds the figures back while the surfaces change one by one, as they would otherwise be
        // counted on a half-changed map.
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        bool lostWater = false;
        for (int k = 0; k < n; ++k) {
            const int r = row + k / width, c = col + k % width;
            const Map::Surface from = map.GetSurface(r, c);
            const Map::Surface to = game->ApplyTerraforming(shape[static_cast<std::size_t>(k)], from);
            map.UpdateSurface(r, c, to);
            // Remembers a loss of water in any cell, because the links need an additional pass
            // with true in that case.
            lostWater = lostWater || (from == Map::Surface::Water && to != Map::Surface::Water);
            const int score = db->ScoreForTerraforming(from, to);
            // Pairs that are not in the score table give 0 and are not reported as an award.
            if (score > 0) {
                ScoreUI::AddScore({score, ScoreReason::TerraformingPositive,
                                   ScoreContext::ForTerraformingPositive(game->turnNumber, r, c, from, to)});
            }
        }
        map.RecomputeFeatures(false);
        map.RecomputeNeighbours();
        if (lostWater) map.RecomputeFeatures(true);
        // Walks over the shape and a border of one cell around it. For 6 cells of width 3 that is
        // row - 1 to row + 2 and col - 1 to col + 3, and InRange drops what lies off the map. Land
        // cells are written again with their own surface, so that they take in their new
        // neighbours.
        for (int r = row - 1; r <= row + n / width; ++r) {
            for (int c = col - 1; c <= col + width; ++c) {
                if (map.InRange(r, c) && map.GetSurface(r, c) == Map::Surface::Land)
                    map.UpdateSurface(r, c, Map::Surface::Land, true);
            }
        }
        map.RecomputeFeaturesCompletely();
        // Only the regular and the extra shape use up an offer of the day. A lab trade sets
        // neither flag, so the regular shape can still be applied in the same turn.
        if (type == Game::TerraformingType::Default) game->terraformingApplied = true;
        if (type == Game::TerraformingType::Extra) game->extraTerraformingApplied = true;
        if (type == Game::TerraformingType::Feature) ++labTrades;
        // Has to be switched back before the recount, or the figures would stay held back.
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        game->RecomputeStatsCompletely();
        ++terraformings;
        CheckGoals();
    }

    // The goal list: every goal row and every optional objective already shown must hold.
    void CheckGoals() {
        // Once set, complete stays set: a goal that stops holding later does not take the win
        // back.
        if (complete || failed) return;
        bool all = true;
        // Check stands on the left of &&, so it runs for each goal even after one has failed. This
        // matters because conditions with a lock store their success inside Check.
        for (const auto& goal : mission->goals->conditions) all = goal->Check(*game) && all;
        for (const auto& optional : mission->optionalGoals) {
            // An objective that appears on turn 5 does not hold up a win on turn 4.
            if (optional.appearanceTurn <= game->GetTurnNumberUI())
                all = optional.objective->Check(*game) && all;
        }
        complete = all;
    }

    bool arrivalsPending = false;
    bool _lossExpected = false;
};

// The campaign missions, in play order.
std::vector<std::string> CampaignMissions() {
    std::vector<std::string> uids;
    if (auto db = Catalogue()) {
        for (const auto& set : db->availableMissionSets) {
            // Follows the order of the sets and, within a set, that of its missions. The two mode
            // missions are in no set and are left out.
            for (const Mission* m : set->missions) uids.push_back(m->uid);
        }
    }
    return uids;
}

class CampaignWalkthrough : public ::testing::TestWithParam<std::string> {};

TEST_P(CampaignWalkthrough, TheScriptWinsTheMissionWithoutAShortfall) {
    const std::optional<test_support::WalkthroughScript> script =
        test_support::WalkthroughScript::ForMission(GetParam());
    ASSERT_TRUE(script.has_value()) << "no walkthrough " << GetParam() << ".txt";
    Walkthrough walk(GetParam());
    ASSERT_TRUE(walk.Ready());
    script->Play(walk, GetParam());
    walk.ExpectWon();
    walk.ExpectChecklistsFollowed();
}

INSTANTIATE_TEST_SUITE_P(Missions, CampaignWalkthrough, ::testing::ValuesIn(CampaignMissions()),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so moon-01 becomes moon_01.
                             std::string name = info.param;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

// A mission that teaches the barter must need it: the same moves without the trade, played on until
// the mission's last day, do not win it.
// Shortcuts that must not win (tests/fixtures/walkthroughs/must-fail): each names its mission on its
// first line, `mission UID`, and must end without the goals met.
TEST(CampaignWalkthrough, KnownShortcutsDoNotWin) {
    int shortcuts = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(test_support::WalkthroughScript::Folder() / "must-fail")) {
        if (entry.path().extension() != ".txt") continue;
        ++shortcuts;
        const std::string name = entry.path().filename().string();
        test_support::WalkthroughScript script =
            test_support::WalkthroughScript::Parse(engine::Files::ReadFile(entry.path()).value_or(""));
        ASSERT_FALSE(script.steps.empty()) << name;
        ASSERT_EQ(script.steps.front().command, "mission") << name << " names no mission";
        const std::string uid = script.steps.front().args.at(0);
        // The first step only names the mission and is not a move, so it is removed before the
        // rest is played.
        script.steps.erase(script.steps.begin());
        // The true lets the run end in a loss without failing the test; only a win does that.
        Walkthrough walk(uid, true);
        ASSERT_TRUE(walk.Ready()) << name;
        script.Play(walk, name);
        EXPECT_FALSE(walk.complete) << name << " wins " << uid;
    }
    // Without this count an empty folder would pass, as the loop would have nothing to check.
    EXPECT_GT(shortcuts, 0);
}

TEST(CampaignWalkthrough, EveryCampaignMissionHasAScript) {
    auto db = Catalogue();
    ASSERT_NE(db, nullptr);
    std::set<std::string> missions;
    for (const auto& set : db->availableMissionSets) {
        EXPECT_GE(set->missions.size(), 6u) << set->key;
        for (const Mission* m : set->missions) {
            missions.insert(m->uid);
            EXPECT_TRUE(test_support::WalkthroughScript::ForMission(m->uid).has_value()) << m->uid;
        }
    }
    // The other direction: a script whose file name is no mission uid would never be played. The
    // iterator does not enter subfolders, so the must-fail scripts are not held to this.
    for (const auto& entry : std::filesystem::directory_iterator(test_support::WalkthroughScript::Folder())) {
        if (entry.path().extension() == ".txt") {
            EXPECT_TRUE(missions.count(entry.path().stem().string())) << entry.path() << " names no mission";
        }
    }
}

TEST(CampaignWalkthrough, TheMarsSetOpensOnlyAfterTheMoonSet) {
    auto db = Catalogue();
    ASSERT_NE(db, nullptr);
    const MissionSet* mars = db->GetMissionSetFromName("$MissionSet_Mars");
    ASSERT_NE(mars, nullptr);
    std::set<std::string> done;
    auto complete = [&](const std::string& uid) { return done.count(uid) > 0; };
    EXPECT_FALSE(mars->AllRequiredMissionFinished(complete));
    // Captured by reference above, so the callback sees the missions added here.
    for (const Mission* m : db->moonMissionSet->missions) done.insert(m->uid);
    EXPECT_TRUE(mars->AllRequiredMissionFinished(complete));
}

// Terraforming awards are accepted every time, so a cycle of surfaces whose every step scores would pay
// without end: the positive entries of the score table must not form one.
TEST(CampaignWalkthrough, TheTerraformingScoresHaveNoPositiveCycle) {
    auto db = Catalogue();
    ASSERT_NE(db, nullptr);
    const int n = 6;
    // Starts with the single steps: reach[f][t] is true when turning surface f into t scores. A
    // surface that scores when turned into itself is already a cycle of one step.
    std::vector<std::vector<bool>> reach(n, std::vector<bool>(n, false));
    for (int f = 0; f < n; ++f) {
        for (int t = 0; t < n; ++t)
            reach[f][t] =
                db->ScoreForTerraforming(static_cast<Map::Surface>(f), static_cast<Map::Surface>(t)) > 0;
    }
    // Warshall's closure: after round k, reach[i][j] also knows the paths that pass through
    // surfaces 0 to k. For this k has to be the outer loop. If 1 to 2 and 2 to 1 both score,
    // reach[1][1] becomes true.
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) reach[i][j] = reach[i][j] || (reach[i][k] && reach[k][j]);
        }
    }
    // A true value on the diagonal means that a surface can be turned back into itself with a
    // score at each step.
    for (int i = 0; i < n; ++i) EXPECT_FALSE(reach[i][i]) << engine::EnumName(static_cast<Map::Surface>(i));
}
}  // namespace
