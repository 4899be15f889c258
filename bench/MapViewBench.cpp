// The map view of a fully built 20x20 map (the largest preset) of each tileset: draw calls, triangles
// and the CPU time of one frame (the scene's update and the drawing) from the game's default camera and
// zoomed all the way out; and the time one placement takes end to end (the rules, the map's events, the
// view's cell rebuild and the merge of the changed batches).
//
// Needs the platform layer and the content folder; the build turns it on with COLONY_BENCH_RENDER.
#ifdef COLONY_BENCH_RENDER

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EnumTraits.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Window.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "model/Game.h"
#include "model/Grid.h"
#include "model/Rand.h"
#include "model/SessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "ui/MapUI.h"

namespace {

using B = Map::Building;
using S = Map::Surface;

constexpr int kSide = 20;

// Every cell built: cable lines every fourth column and tunnel lines every fifth row carry the links,
// pumps stand on water and factories on minerals, houses, solars and farms fill the rest around a
// starship in the middle. Set up as a saved game is: from the grids of a game state.
void BuildDenseMap(Game& game, SessionState& session, const EntitiesDatabase& catalogue) {
    for (const auto& building : catalogue.availableBuildings)
        Game::SetBuildingInfo(building->id, building->info);
    Grid<S> surfaces(kSide, kSide, S::Land);
    Grid<B> buildings(kSide, kSide, B::Empty);
    const B mix[] = {B::House, B::Solar, B::Farm};
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            B building = mix[(r + c) % 3];
            if (c % 4 == 0) building = B::Communications;
            if (r % 5 == 0) building = B::Tunnel;
            if (r % 7 == 3 && c % 5 == 2) {
                surfaces.At(r, c) = S::Water;
                building = B::Pump;
            }
            if (r % 6 == 1 && c % 4 == 3) {
                surfaces.At(r, c) = S::Minerals;
                building = B::Factory;
            }
            if (r == kSide / 2 && c == kSide / 2 + 1) building = B::Starship;
            buildings.At(r, c) = building;
        }
    }
    session.surfaceState = surfaces;
    session.buildingState = buildings;
    session.enabledState = Grid<Map::Enabled>(kSide, kSide, Map::Enabled::Enabled);
    session.resourceState = std::map<Game::Resource, std::int32_t>{{Game::Resource::Mineral, 1000000}};
    game.Generate(session);
    game.recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
    game.GetMap().RecomputeFeaturesCompletely();
    game.recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
    game.RecomputeStatsCompletely();
}

// The game's camera (its tilt and field of view) at a height, looking at the middle of the map.
void AimCamera(engine::Camera& camera, float height) {
    constexpr float kTilt = 56.0f;
    const float back = height / std::tan(kTilt * 3.14159265f / 180.0f);
    camera.gameObject().transform().position = {kSide / 2.0f, height, kSide / 2.0f - back};
    camera.gameObject().transform().eulerDegrees = {kTilt, 0.0f, 0.0f};
    camera.fieldOfView = 44.0f;
    camera.farClip = 160.0f;
}

// A scene holding the camera, the sun, the screen effects and the map view of the dense map.
struct MapScene {
    explicit MapScene(const std::string& missionUid) {
        engine::Files::SetBuiltInContentPath(COLONY_CONTENT_DIR);
        catalogue = CatalogueLoader::Shared();
        session.mission = catalogue->MissionFromMissionUID(missionUid).second;
        Rand::SetSeed(7, "bench");
        BuildDenseMap(game, session, *catalogue);
        engine::Scene& scene = engine::SceneManager::Active();
        engine::GameObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag(engine::Camera::kMainTag);
        camera = &eye.AddComponent<engine::Camera>();
        scene.CreateObject("Sun").AddComponent<engine::Light>();
        scene.CreateObject("Post Effects").AddComponent<engine::PostEffects>();
        map = &scene.CreateObject("Map").AddComponent<MapUI>();
        map->Generate(game, session, *catalogue);
    }
    ~MapScene() { engine::World::Shutdown(); }

    std::shared_ptr<EntitiesDatabase> catalogue;
    SessionState session;
    Game game;
    engine::Camera* camera = nullptr;
    MapUI* map = nullptr;
};

// Runs the state's loop with a GL context; false when there is none.
template <class Body>
void WithWindow(benchmark::State& state, Body body) {
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::Window::UseHeadlessDrivers();
    engine::Window window;
    if (!window.Open("bench", 1280, 720)) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    body();
    window.Close();
    SDL_Quit();
}

// Arguments: tileset (0 Moon, 1 Mars), camera height (9 the default, 16 zoomed out).
void MapFrame(benchmark::State& state) {
    WithWindow(state, [&] {
        MapScene scene(state.range(0) == 0 ? "moon-01" : "mars-01");
        AimCamera(*scene.camera, static_cast<float>(state.range(1)));
        engine::Renderer renderer;
        engine::World::Frame();
        renderer.Render(1280, 720);  // shaders, targets and merged meshes made outside the timing
        glFinish();
        for (auto _ : state) {
            engine::World::Frame();
            renderer.Render(1280, 720);
            glFinish();
        }
        state.counters["draws"] = renderer.LastFrame().drawCalls;
        state.counters["triangles"] = renderer.LastFrame().triangles;
        state.counters["culled"] = renderer.LastFrame().culled;
    });
}

// The scene's own work in a frame of the dense map, without drawing: the engine's walk over every
// object and component (the map view's tiles, buildings and link pieces among them).
void MapSceneUpdate(benchmark::State& state) {
    WithWindow(state, [&] {
        MapScene scene(state.range(0) == 0 ? "moon-01" : "mars-01");
        engine::World::Frame();
        for (auto _ : state) engine::World::Frame();
    });
}

// One house placed beside a cable of the dense map and taken away again (the undo is not timed): the
// rules, the events, the view's rebuild of the cell and its neighbours and the merge of the batches.
void Placement(benchmark::State& state) {
    WithWindow(state, [&] {
        MapScene scene("moon-01");
        Game& game = scene.game;
        const int row = 2;
        const int col = 1;
        game.GetMap().UpdateBuilding(row, col, B::Empty);
        engine::World::Frame();
        engine::StaticBatch::RebuildAll();
        for (auto _ : state) {
            game.turnConstructionsCount = 5;
            if (!game.DoBuild(row, col, B::House)) {
                const std::string why = engine::EnumName(game.CanBuild(B::House, false, false)) + " " +
                                        engine::EnumName(game.CanBuild(row, col, B::House));
                state.SkipWithError(("the house was refused: " + why).c_str());
                break;
            }
            engine::StaticBatch::RebuildAll();
            state.PauseTiming();
            game.Undo(row, col);
            engine::World::Frame();
            engine::StaticBatch::RebuildAll();
            state.ResumeTiming();
        }
    });
}

}  // namespace

BENCHMARK(MapFrame)
    ->Args({0, 9})
    ->Args({0, 16})
    ->Args({1, 9})
    ->Args({1, 16})
    ->ArgNames({"mars", "height"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MapSceneUpdate)->Arg(0)->Arg(1)->ArgName("mars")->Unit(benchmark::kMicrosecond);
BENCHMARK(Placement)->Unit(benchmark::kMillisecond);

#endif  // COLONY_BENCH_RENDER
