// Cost of saving and loading a generated map's game record: gather + JSON +
// encrypt + atomic write, and read + decrypt + parse + checked apply. The side
// lengths cover the generator's default 50 x 50 up to maps larger than any
// preset.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "model/Game.h"
#include "model/SandboxSessionState.h"
#include "session/LevelSetup.h"
#include "session/RecordKeys.h"
#include "session/Saver.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"

namespace {

namespace fs = std::filesystem;

// A throw-away user data folder with fixed keys, and a generated game with a
// long score ledger.
struct BenchGame {
    // The data folder and the keys are process-wide settings, so they are put in place before any
    // record is saved or loaded, and the destructor undoes them. The process id in the folder name
    // keeps benchmark processes running at the same time apart.
    explicit BenchGame(int side) {
        folder = fs::temp_directory_path() / ("colony-save-bench-" + std::to_string(::getpid()));
        engine::Files::SetUserDataPath(folder);
        engine::Log::SetStderrLevel(engine::LogLevel::Error);
        RecordKeyPair pair;
        pair.key.fill(7);
        pair.iv.fill(9);
        RecordKeys::Install(pair, pair, pair);
        LevelConfig config;
        // The fixed seed lets the save and load runs of one size work on the same map.
        LevelSetup::GenerateLevelPerlin(state, config, MinMaxInt(side, side + 1), MinMaxInt(side, side + 1),
                                        1234);
        state.turnNumber = 80;
        state.resourceState = std::map<Game::Resource, std::int32_t>{{Game::Resource::Food, 40}};
        // The remainders keep turns below 80 and cells inside the map: with side 50, entry 123
        // gets 43, 23 and 11. The ledger has 500 entries at every map size.
        for (int i = 0; i < 500; ++i) {
            state.score->scoreChanges.push_back(
                ScoreChange(5, ScoreReason::BuildingConstruction,
                            ScoreContext::ForBuildingConstruction(i % 80, i % side, (i * 7) % side,
                                                                  Map::Building::House, 1)));
        }
    }
    ~BenchGame() {
        // With the error code, a failed removal is ignored rather than thrown out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
        engine::Files::SetUserDataPath({});
        RecordKeys::Reload();
    }

    fs::path folder;
    SandboxSessionState state;
};

void BM_SaveGeneratedMapRecord(benchmark::State& run) {
    BenchGame game(static_cast<int>(run.range(0)));
    for (auto _ : run) {
        // Gathering and the JSON text are made anew in each iteration, so they count in the time
        // along with the write.
        const std::string json = SimpleStateJson::ToJson(*SessionStateStore::GatherSaveData(game.state));
        Saver::Result result =
            Saver::ForceSaveAll(json, game.state.PathName(), RecordKeys::GamesInProgress(), false);
        benchmark::DoNotOptimize(result.ok);
    }
}

void BM_LoadGeneratedMapRecord(benchmark::State& run) {
    BenchGame game(static_cast<int>(run.range(0)));
    const std::string json = SimpleStateJson::ToJson(*SessionStateStore::GatherSaveData(game.state));
    // One record is written before the loop, outside the timing, and every iteration reads that
    // same one.
    if (!Saver::ForceSaveAll(json, game.state.PathName(), RecordKeys::GamesInProgress(), false)) {
        run.SkipWithError("the record cannot be saved");
        return;
    }
    for (auto _ : run) {
        std::optional<std::string> plain =
            Saver::LoadLocalCopy(game.state.PathName(), RecordKeys::GamesInProgress(), false);
        // A failed read and a failed parse both end as an empty record, so one check covers them.
        std::optional<SimpleState> record = plain ? SimpleStateJson::FromJson(*plain) : std::nullopt;
        if (!record) {
            run.SkipWithError("the saved record cannot be read back");
            break;
        }
        // A new target each time keeps one load from applying onto the state filled by the last.
        SandboxSessionState target;
        benchmark::DoNotOptimize(SessionStateStore::LoadFromSpecificSave(target, &*record));
    }
}

}  // namespace

// Sides 50, 100 and 200 give 2500, 10000 and 40000 cells.
BENCHMARK(BM_SaveGeneratedMapRecord)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadGeneratedMapRecord)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
