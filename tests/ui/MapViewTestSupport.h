#pragma once

// The map view on the headless engine: the shipped catalogue and looks, a game set up from a map
// drawn in text as a saved game is, and the view built over it with a cell panel beside it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/UiInput.h"
#include "model/Game.h"
#include "model/Grid.h"
#include "model/Rand.h"
#include "model/ScoreKeeper.h"
#include "model/ScoreUI.h"
#include "model/SessionState.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "support/LogRecorder.h"
#include "ui/InfoPanelUI.h"
#include "ui/MapObject.h"
#include "ui/MapUI.h"

namespace mapview_test {

using B = Map::Building;
using S = Map::Surface;

// The tags of the shared random source's draws, in order, while it lives.
class DrawRecorder {
public:
    DrawRecorder()
        : _subscription(Rand::Drawn().Subscribe([this](std::string_view tag) { tags.emplace_back(tag); })) {}
    std::vector<std::string> tags;

    std::size_t Count(std::string_view tag) const {
        std::size_t count = 0;
        for (const std::string& t : tags) count += t == tag ? 1 : 0;
        return count;
    }

private:
    engine::Subscription _subscription;
};

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::Time::SetClock(clock);
        engine::Files::SetBuiltInContentPath(COLONY_CONTENT_DIR);
        catalogue = CatalogueLoader::Shared();
        ASSERT_NE(catalogue, nullptr);
        for (const auto& building : catalogue->availableBuildings)
            Game::SetBuildingInfo(building->id, building->info);
        engine::SceneManager::Register("Test", [](engine::Scene&) {});
        engine::World::Start("Test");
        Rand::SetSeed(11, "test");
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        engine::World::Shutdown();
        engine::SceneManager::ClearRegistry();
        engine::Scheduler::Reset();
        engine::Time::Reset();
        engine::ui::UiInput::Reset();
    }

    // Surfaces: . land, w wasteland, r rock, m minerals, ~ water, x none. Buildings: S starship,
    // H house, P solar, F farm, A factory, U pump, c cable, t tunnel, L lab, . none. The first line is
    // row 0. The view is built over the game unless asked not to.
    void Load(const std::vector<std::string>& surfaces, const std::vector<std::string>& buildings,
              const std::string& mission = "moon-01", bool build = true) {
        const int rows = static_cast<int>(surfaces.size());
        const int cols = rows > 0 ? static_cast<int>(surfaces[0].size()) : 0;
        Grid<S> ground(rows, cols, S::Land);
        Grid<B> standing(rows, cols, B::Empty);
        static const std::map<char, S> kSurfaces{{'.', S::Land},     {'w', S::Wasteland}, {'r', S::Rock},
                                                 {'m', S::Minerals}, {'~', S::Water},     {'x', S::Empty}};
        static const std::map<char, B> kBuildings{
            {'S', B::Starship},       {'H', B::House},   {'P', B::Solar},
            {'F', B::Farm},           {'A', B::Factory}, {'U', B::Pump},
            {'c', B::Communications}, {'t', B::Tunnel},  {'L', B::TerraformLab}};
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                ground.At(r, c) =
                    kSurfaces.at(surfaces[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
                const char b = r < static_cast<int>(buildings.size())
                                   ? buildings[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]
                                   : '.';
                if (b != '.') standing.At(r, c) = kBuildings.at(b);
            }
        }
        session.mission = catalogue->MissionFromMissionUID(mission).second;
        session.surfaceState = ground;
        session.buildingState = standing;
        session.enabledState = Grid<Map::Enabled>(rows, cols, Map::Enabled::Enabled);
        session.resourceState = std::map<Game::Resource, std::int32_t>{
            {Game::Resource::Mineral, 500}, {Game::Resource::Food, 100}, {Game::Resource::Water, 100}};
        game = std::make_unique<Game>();
        game->Generate(session);
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        game->GetMap().RecomputeFeaturesCompletely();
        game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        game->RecomputeStatsCompletely();
        if (build) Build();
    }

    void Build() {
        engine::Scene& scene = engine::SceneManager::Active();
        info = &scene.CreateObject("Info").AddComponent<InfoPanelUI>();
        map = &scene.CreateObject("Map").AddComponent<MapUI>();
        map->infoPanelUI = *info;
        map->Generate(*game, session, *catalogue);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(1.0 / 30.0);
            engine::World::Frame();
        }
    }

    // The names of the link pieces under a building object, by direction (empty where none).
    std::vector<std::string> Pieces(int row, int col) const {
        std::vector<std::string> names;
        MapObject* building = map->GetMapBuilding(row, col);
        if (!building) return names;
        for (const auto& piece : building->links)
            names.push_back(piece && !piece->IsDestroying() ? piece->Name() : "");
        return names;
    }

    // Live children of an object with the name.
    static int Children(const engine::GameObject& object, std::string_view name) {
        int count = 0;
        for (const engine::GameObject* child : object.Children())
            count += child->Name() == name && !child->IsDestroying() ? 1 : 0;
        return count;
    }

    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>();
    std::shared_ptr<EntitiesDatabase> catalogue;
    ScoreKeeper score;
    engine::Subscription scoreSink = ScoreUI::InstallSink(score);
    SessionState session;
    std::unique_ptr<Game> game;
    InfoPanelUI* info = nullptr;
    MapUI* map = nullptr;
    test_support::LogRecorder log;
};

}  // namespace mapview_test
