// Prints everything a game's outcome depends on bit for bit: noise values, seeded draws, the generated
// maps of every preset for several seeds and a scripted 50-turn sandbox game (its figures, score and a
// mid-turn save). Builds for x86-64 and arm64, with libstdc++ and with libc++, must print the same
// bytes; scripts/golden-diff compares them.
//
// colony_golden [CONTENT_DIR]
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/PerlinNoise.h"
#include "model/Game.h"
#include "model/MapGenerator.h"
#include "model/Rand.h"
#include "model/SandboxSessionState.h"
#include "model/ScoreKeeper.h"
#include "model/ScoreUI.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/LevelSetup.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"

namespace {

using B = Map::Building;
using R = Game::Resource;

// Zero, a negative seed and the largest 32-bit signed value sit beside ordinary ones, so seeding
// is compared at its edges too.
constexpr std::int32_t kSeeds[] = {0, 1, 42, 9001, -7, 2147483647};

// The raw bit pattern shows differences that rounded decimal output would hide; 0.0 and -0.0, for
// instance, give 00000000 and 80000000.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Samples a 13 by 13 grid that spans negative and positive coordinates; the first point is (-8.11,
// -4.67). The coordinates are computed in float, so that arithmetic is compared along with the
// noise itself.
void PrintNoise() {
    std::printf("# noise\n");
    for (int y = -6; y <= 6; ++y) {
        for (int x = -6; x <= 6; ++x) {
            const float fx = static_cast<float>(x) * 1.37f + 0.11f;
            const float fy = static_cast<float>(y) * 0.73f - 0.29f;
            std::printf("%08x ", Bits(engine::PerlinNoise::Noise(fx, fy)));
        }
        std::printf("\n");
    }
}

void PrintDraws() {
    std::printf("# draws\n");
    for (std::int32_t seed : kSeeds) {
        // Reseeding for each line keeps the lines independent, so a difference under one seed does
        // not shift the next.
        Rand::SetSeed(seed, "golden");
        std::printf("seed %d:", seed);
        for (int i = 0; i < 16; ++i) std::printf(" %d", Rand::Range(-1000, 1000, "golden int"));
        for (int i = 0; i < 16; ++i) std::printf(" %08x", Bits(Rand::Range(-2.5f, 7.25f, "golden float")));
        std::printf("\n");
    }
}

void PrintGrid(const Grid<Map::Surface>& grid) {
    for (int r = 0; r < grid.rows; ++r) {
        std::string line;
        for (int c = 0; c < grid.cols; ++c) line += static_cast<char>('0' + static_cast<int>(grid.At(r, c)));
        std::printf("%s\n", line.c_str());
    }
}

void PrintMaps(const EntitiesDatabase& db) {
    std::vector<std::pair<std::string, LevelConfig>> presets{{"built-in", LevelConfig()}};
    for (const auto& [name, config] : db.levelConfigs) presets.emplace_back(name, config);
    for (const auto& [name, preset] : presets) {
        for (std::int32_t seed : kSeeds) {
            SandboxSessionState state;
            LevelConfig config = preset;
            LevelSetup::GenerateLevelPerlin(state, config, MinMaxInt(12, 40), MinMaxInt(12, 40), seed);
            std::printf("# map %s seed %d: %d x %d, %lld draws\n", name.c_str(), seed,
                        state.surfaceState->rows, state.surfaceState->cols,
                        static_cast<long long>(Rand::DrawCount()));
            PrintGrid(*state.surfaceState);
        }
    }
}

// A sandbox game played by a fixed script of seeded choices: builds, switches and demolitions where the
// rules allow them, arrivals taken in, the switch-off passes after each move, and a turn end.
class ScriptedGame {
public:
    // The order matters: building data goes in before the game is created, generation runs before
    // the resources are replaced, and the starship comes last because CanBuild needs a finished
    // map. Equal limits of 24 ask for one fixed map size.
    ScriptedGame(const EntitiesDatabase& db, std::int32_t seed) : seed(seed) {
        for (const auto& building : db.availableBuildings)
            Game::SetBuildingInfo(building->id, building->info);
        LevelConfig config = db.levelConfigs.empty() ? LevelConfig() : db.levelConfigs.begin()->second;
        LevelSetup::GenerateLevelPerlin(state, config, MinMaxInt(24, 24), MinMaxInt(24, 24), seed);
        state.mission = db.sandboxModeMission;
        state.resourceState = std::map<R, std::int32_t>{
            {R::Mineral, 400}, {R::Energy, 20}, {R::Workers, 0}, {R::Food, 300}, {R::Water, 300}};
        game = std::make_unique<Game>();
        game->Generate(state);
        game->LoadTerraformings(db.availableTerraformings);
        RecomputeAll();
        PlaceStarship();
    }

    void Play(int turns) {
        for (int turn = 0; turn < turns; ++turn) {
            // Each turn gets its own seed, derived from the turn number and the game's seed:
            // turnNumber 0 with seed 42 gives 7919 * 1 + 42 = 7961.
            game->OverrideTurnSeed(7919 * (game->turnNumber + 1) + seed);
            game->ShuffleTerraforming(true);
            TakeArrivals();
            for (int move = 0; move < 8; ++move) Move();
            if (turn == turns / 2) PrintSave();
            // Offered shapes are skipped: the same recomputation as a confirmed skip.
            if (game->AvailableTerraforming(0) > 0 || game->AvailableExtraTerraforming(0) > 0) {
                game->terraformingApplied = game->extraTerraformingApplied = true;
                RecomputeAll();
            }
            // Switching buildings off can change the balance again, so the totals are recomputed
            // before another pass. Three tries at most keep the loop finite when the shortage
            // cannot be cleared.
            for (int tries = 0; game->GetSystem(R::Workers).update < 0 && tries < 3; ++tries) {
                game->RecomputeStatsCompletely();
                Compensate(nullptr);
            }
            PrintFigures();
            game->Turn();
        }
        // The loop prints before ending a turn, so the result of the last one needs a line of its
        // own; 50 turns give 51 lines.
        PrintFigures();
    }

private:
    void RecomputeAll() {
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        game->GetMap().RecomputeFeaturesCompletely();
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        game->RecomputeStatsCompletely();
    }

    // Energy is settled before workers. The lists set the order handed to the game: Solar comes
    // last for energy and House last for workers. After a build, first holds the new building; the
    // passes at the end of a turn give null.
    void Compensate(const std::vector<Map::BuildingInfo>* first) {
        static const std::vector<B> energyOrder{B::Factory, B::TerraformLab, B::Pump,
                                                B::Farm,    B::House,        B::Solar};
        static const std::vector<B> workersOrder{B::Factory, B::TerraformLab, B::Farm,
                                                 B::Pump,    B::Solar,        B::House};
        game->CompensateNegativeEnergyDisablingStructures(energyOrder, first);
        game->CompensateNegativeWorkersDisablingStructures(workersOrder, first);
    }

    // Tries squares of growing size around the centre and takes the first cell the rules accept.
    // On a 24 by 24 map ring 0 is the cell 12, 12 and ring 1 covers rows and columns 11 to 13. If
    // no cell fits, built stays empty and Move does nothing.
    void PlaceStarship() {
        const Map& map = game->GetMap();
        for (int ring = 0; ring < map.GetRows(); ++ring) {
            for (int r = map.GetRows() / 2 - ring; r <= map.GetRows() / 2 + ring; ++r) {
                for (int c = map.GetCols() / 2 - ring; c <= map.GetCols() / 2 + ring; ++c) {
                    if (!map.InRange(r, c) ||
                        game->CanBuild(r, c, B::Starship) != Game::CanBuildResult::Success)
                        continue;
                    game->DoBuild(r, c, B::Starship);
                    RecomputeAll();
                    built.emplace_back(r, c);
                    std::printf("# starship at %d, %d\n", r, c);
                    return;
                }
            }
        }
        std::printf("# no cell for the starship\n");
    }

    void TakeArrivals() {
        const int due = game->AvailableSettlers(0);
        if (due <= 0) return;
        const auto& workers = game->GetSystem(R::Workers);
        // Takes in no more than there is room for: with 5 due, capacity 12 and 10 present, 2 are
        // taken. The outer max covers a population already above capacity, where the difference is
        // negative.
        game->UseAvailableSettlers(std::max(0, std::min(due, workers.capacity - workers.current)));
    }

    // One seeded move on a cell beside something already built: mostly a build, sometimes a switch or
    // a demolition.
    void Move() {
        // Repeats act as weights, and choice % 10 sends 10 to 15 back to the first six entries. Of
        // the 16 build choices, House and Solar get 4 each, Farm, Factory and Communications 2
        // each, Pump and Tunnel 1 each.
        static const B kinds[] = {B::House,   B::House, B::Solar,          B::Solar,          B::Farm,
                                  B::Factory, B::Pump,  B::Communications, B::Communications, B::Tunnel};
        const Map& map = game->GetMap();
        if (built.empty()) return;
        // All four draws come before the checks on the cell, so a refused move uses up as many
        // here as an accepted one. The upper bound of the integer Range is excluded, which keeps
        // the index inside built.
        const int choice = Rand::Range(0, 20, "golden move");
        const Coord near =
            built[static_cast<std::size_t>(Rand::Range(0, static_cast<int>(built.size()), "golden near"))];
        const int r = near.row + Rand::Range(-1, 2, "golden row");
        const int c = near.col + Rand::Range(-1, 2, "golden col");
        if (!map.InRange(r, c)) return;
        const B here = map.GetBuilding(r, c);
        if (choice < 16) {
            const B type = kinds[choice % 10];
            if (game->CanBuild(type, false, false) != Game::CanBuildResult::Success ||
                game->CanBuild(r, c, type) != Game::CanBuildResult::Success)
                return;
            game->DoBuild(r, c, type);
            const std::vector<Map::BuildingInfo> first{{type, r, c}};
            if (game->GetSystem(R::Workers).update < 0) {
                game->CompensateNegativeWorkersDisablingStructures(
                    {B::Factory, B::TerraformLab, B::Farm, B::Pump, B::Solar, B::House}, &first);
                game->RecomputeStatsCompletely();
            }
            Compensate(&first);
            built.emplace_back(r, c);
            std::printf("build %s %d %d\n", engine::EnumName(type).c_str(), r, c);
        } else if (here != B::Empty && here != B::Starship) {
            const auto& info = Game::GetInfo(here);
            // Choices 16 and 17 switch, 18 and 19 demolish. A demolished cell stays in built, so
            // later moves can still start from it.
            if (choice < 18) {
                if (game->CanToggle(here, info, r, c) != Game::ToggleAbility::ToggleAvailable) return;
                game->ToggleWorking(r, c, false);
                RecomputeAll();
                std::printf("switch %d %d\n", r, c);
            } else {
                if (game->CanDestroy(here, info, r, c) != Game::ToggleAbility::ToggleAvailable) return;
                game->Deconstruct(r, c);
                std::printf("demolish %d %d\n", r, c);
            }
        }
    }

    // Prints current, capacity and update for five resources. The running draw count helps find
    // the turn at which two builds first consumed randomness differently.
    void PrintFigures() const {
        std::printf("turn %d:", game->GetTurnNumberUI());
        for (R r : {R::Mineral, R::Energy, R::Workers, R::Food, R::Water}) {
            const auto& s = game->GetSystem(r);
            std::printf(" %d/%d/%d", s.current, s.capacity, s.update);
        }
        std::printf(" score %d draws %lld\n", keeper.CurrentScore(),
                    static_cast<long long>(Rand::DrawCount()));
    }

    void PrintSave() {
        SandboxSessionState saved = state;
        game->Save(saved, nullptr, keeper.GetScore());
        std::optional<SimpleState> record = SessionStateStore::GatherSaveData(saved);
        if (!record) return;
        record->timestamp = 0;  // the only field that depends on the clock
        std::printf("# mid-turn save\n%s\n", SimpleStateJson::ToJson(*record).c_str());
    }

    std::int32_t seed;
    std::vector<Coord> built;
    SandboxSessionState state;
    std::unique_ptr<Game> game;
    ScoreKeeper keeper;
    // Declared after keeper, so it is created once keeper exists and destroyed before it. Both are
    // ready before the constructor body places the starship.
    engine::Subscription installedSink = ScoreUI::InstallSink(keeper);
};

}  // namespace

// Diagnostics go to stderr so that stdout holds just the bytes to compare. With load errors the
// full output still appears, but the exit code is 1.
int main(int argc, char** argv) {
    const std::string content = argc > 1 ? argv[1] : COLONY_CONTENT_DIR;
    auto loaded = CatalogueLoader::LoadFolder(content);
    if (!loaded.database) {
        std::fprintf(stderr, "colony_golden: no catalogue in %s\n", content.c_str());
        return 1;
    }
    for (const auto& error : loaded.errors) std::fprintf(stderr, "colony_golden: %s\n", error.c_str());
    PrintNoise();
    PrintDraws();
    PrintMaps(*loaded.database);
    for (std::int32_t seed : {42, 9001}) {
        std::printf("# game seed %d\n", seed);
        // A temporary that ends with the statement, so the first game's score subscription is gone
        // before the second installs its own.
        ScriptedGame(*loaded.database, seed).Play(50);
    }
    return loaded.errors.empty() ? 0 : 1;
}
