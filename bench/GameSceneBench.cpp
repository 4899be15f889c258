// Cost of one full turn of the game scene on the largest preset map, densely built: the end-of-turn
// checks, the rules' turn advance and recompute, and the controller's turn steps over the frames up to
// the next wait (the views update, nothing is drawn; the saves' device writes run on the workers).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/GameStart.h"
#include "session/ModePresets.h"
#include "session/RecordKeys.h"
#include "session/SessionRecords.h"

namespace {
using B = Map::Building;
using R = Game::Resource;
using State = GameManager::State;

RecordKeyPair Pair(std::uint8_t seed) {
    RecordKeyPair pair;
    for (std::size_t i = 0; i < pair.key.size(); ++i) pair.key[i] = static_cast<std::uint8_t>(seed * 31 + i);
    for (std::size_t i = 0; i < pair.iv.size(); ++i) pair.iv[i] = static_cast<std::uint8_t>(seed * 17 + i);
    return pair;
}

// A big sandbox game in the scene, with a building on every cell that takes one.
class BigGame {
public:
    BigGame() {
        engine::Log::SetStderrLevel(engine::LogLevel::Warning);
        folder = std::filesystem::temp_directory_path() /
                 ("colony-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        engine::Files::SetBuiltInContentPath(COLONY_CONTENT_DIR);
        engine::Files::SetUserDataPath(folder);
        RecordKeys::Install(Pair(1), Pair(2), Pair(3));
        clock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(clock);
        catalogue = CatalogueLoader::Shared();
        SessionRecords::Shared().Attach(catalogue.get());
        GameScene::Register();
        GameStart::ModeChoice choice;
        choice.preset = ModePresets::SANDBOX_BIG;
        choice.seed = 20240611;
        GameStart::PrepareNewGame(SessionRecords::Shared(), *catalogue->sandboxModeMission, choice);
        engine::SceneManager::LoadScene(GameScene::kName);
        Frame();
        manager = engine::SceneManager::FindFirst<GameManager>();
        Game& game = *manager->GetGame();
        game.DoNotDecrementTurnConstructionsCount = true;
        const Map& map = game.GetMap();
        // The starship in the middle, then every cell that takes one of the buildings, in turn.
        const B kinds[] = {B::House, B::Solar,   B::Communications, B::Farm,
                           B::Pump,  B::Factory, B::House,          B::Solar};
        for (int row = map.GetRows() / 2 - 1; row <= map.GetRows() / 2 + 1 && !game.starshipPlaced; ++row) {
            for (int col = map.GetCols() / 2 - 1; col <= map.GetCols() / 2 + 1 && !game.starshipPlaced; ++col)
                game.DoBuild(row, col, B::Starship);
        }
        // Sweeps until nothing more fits: links grow the network outwards, so a later sweep reaches
        // cells an earlier one could not.
        for (int sweep = 0, placed = 1; sweep < 40 && placed > 0; ++sweep) {
            placed = 0;
            for (int row = 0; row < map.GetRows(); ++row) {
                for (int col = 0; col < map.GetCols(); ++col) {
                    if (map.GetBuilding(row, col) != B::Empty) continue;
                    for (int tries = 0; tries < 8; ++tries) {
                        game.GetSystem(R::Mineral).current = 100000;
                        game.GetSystem(R::Workers).current = 100000;
                        game.turnConstructionsCount = Game::MAX_CONSTRUCTIONS_PER_TURN;
                        game.RecomputeStatsCompletely();
                        const B kind = kinds[(row + col + tries) % 8];
                        if (game.CanBuild(row, col, kind) == Game::CanBuildResult::Success &&
                            game.DoBuild(row, col, kind)) {
                            ++placed;
                            ++buildings;
                            break;
                        }
                    }
                }
            }
        }
        // A sandbox game past its turn count plays on without goals: every iteration is a real turn.
        manager->ContinueSandbox();
        Refill();
        UntilWait();
    }
    ~BigGame() {
        // The saves still in flight write into the folder: let them end before it goes.
        for (int round = 0; round < 3; ++round) {
            engine::Scheduler::Tick();
            engine::ThreadPool::Shared().WaitIdle(std::chrono::seconds(30));
        }
        engine::World::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Frame() {
        clock->Advance(1.0 / 30.0);
        engine::World::Frame();
    }
    void Refill() {
        Game& game = *manager->GetGame();
        for (R resource : {R::Food, R::Water, R::Mineral}) game.GetSystem(resource).current = 100000;
        game.GetSystem(R::Workers).current = std::max(game.GetSystem(R::Workers).capacity, 1);
    }
    // The controller's steps until it waits for the end of the turn again.
    void UntilWait() {
        for (int i = 0; i < 20 && manager->GetState() != State::Wait; ++i) {
            if (manager->GetState() == State::HandleSettlers) manager->TakeColonists(0);
            if (manager->GetState() == State::HandleTerraforming) {
                manager->GetGame()->terraformingApplied = manager->GetGame()->extraTerraformingApplied = true;
                manager->ApplyTerraforming(Game::TerraformingType::Feature, std::nullopt);
                manager->ConfirmTerraformSkip();
            }
            Frame();
        }
    }

    std::filesystem::path folder;
    std::shared_ptr<engine::FakeClock> clock;
    std::shared_ptr<EntitiesDatabase> catalogue;
    GameManager* manager = nullptr;
    int buildings = 0;
};

void BM_GameSceneFullTurnOnTheBigSandboxMap(benchmark::State& state) {
    BigGame scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Refill();
        state.ResumeTiming();
        scene.manager->EndTurn();
        scene.UntilWait();
        engine::Scheduler::Tick();
    }
    const Map& map = scene.manager->GetGame()->GetMap();
    state.counters["cells"] = map.GetRows() * map.GetCols();
    state.counters["buildings"] = scene.buildings;
    state.counters["turn"] = scene.manager->GetGame()->turnNumber;
}
BENCHMARK(BM_GameSceneFullTurnOnTheBigSandboxMap)->Unit(benchmark::kMillisecond);

}  // namespace
