#include "ui/MapUI.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "model/Rand.h"
#include "model/SessionState.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "model/catalogue/Surface.h"
#include "ui/InfoPanelUI.h"
#include "ui/MapObject.h"

namespace {

// Every renderer of the ghost and below takes the ghost's material.
void PaintGhost(engine::GameObject& ghost, bool allowed) {
    const auto material =
        engine::Material::Ghost(allowed ? "ghost allowed" : "ghost prohibited",
                                allowed ? glm::vec3(0.3f, 0.9f, 0.5f) : glm::vec3(1.0f, 0.35f, 0.35f));
    std::vector<engine::GameObject*> open{&ghost};
    while (!open.empty()) {
        engine::GameObject* next = open.back();
        open.pop_back();
        for (engine::MeshRenderer* renderer : next->GetComponents<engine::MeshRenderer>())
            renderer->SetAllMaterials(material);
        for (engine::GameObject* child : next->Children()) open.push_back(child);
    }
}

}  // namespace

const Mission* MapUI::RunningMission() const { return _session ? _session->mission : nullptr; }

engine::GameObject& MapUI::Root(const char* name, engine::Ref<engine::GameObject>& slot) {
    if (!slot) slot = gameObject().GetScene().CreateObject(name, &gameObject());
    return *slot.Get();
}

void MapUI::Generate(Game& game, const SessionState& session, const EntitiesDatabase& catalogue) {
    _game = &game;
    _session = &session;
    _catalogue = &catalogue;
    const MissionSet* set =
        session.mission ? catalogue.MissionSetFromMissionUID(session.mission->uid) : nullptr;
    if (!set) set = catalogue.overrideTileset;
    _tileset = set ? set->key : "moon";
    if (!_looks.LoadFile(engine::Files::ContentPath() / "looks" / (_tileset + ".json")))
        engine::Log::Error("[MapUI] The looks of the tileset " + _tileset + " have problems");
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (engine::Light* light = engine::SceneManager::FindFirst<engine::Light>())
            _looks.ApplyEnvironment(*light, *camera);
    }

    Map& map = game.GetMap();
    _subscriptions.push_back(map.actionEnabledUpdate.Subscribe([this](int row, int col) {
        if (infoPanelUI && infoPanelUI->GetCurrentRow() == row && infoPanelUI->GetCurrentCol() == col &&
            _game)
            infoPanelUI->ShowInfo(row, col, *_game);
        if (_game) CheckForBuildingStatus(_game->GetMap().GetBuilding(row, col), row, col);
    }));
    _subscriptions.push_back(
        map.actionBuildingUpdate.Subscribe([this](int row, int col) { MapBuildingUpdate(row, col); }));
    _subscriptions.push_back(map.actionSurfaceUpdate.Subscribe(
        [this](int row, int col, Map::Surface old) { MapSurfaceUpdate(row, col, old); }));
    _subscriptions.push_back(
        map.actionSizeUpdated.Subscribe([this](int rows, int cols) { MapSizeUpdate(rows, cols); }));
    _subscriptions.push_back(map.actionNeighboursUpdate.Subscribe(
        [this](int row, int col, int old, int n) { PositionPrefab(row, col, old, n); }));
    _subscriptions.push_back(map.actionBuildingStatusRecheck.Subscribe(
        [this](Map::Building building, int row, int col) { CheckForBuildingStatus(building, row, col); }));
    _subscriptions.push_back(game.actionConstructionFinished.Subscribe(
        [this](Map::Building building, int row, int col) { CheckForBuildingStatus(building, row, col); }));
    _subscriptions.push_back(game.actionBuildingToggled.Subscribe(
        [this](Map::Building building, int row, int col) { CheckForBuildingStatus(building, row, col); }));
    if (infoPanelUI) {
        _subscriptions.push_back(infoPanelUI->switchPressed.Subscribe([this] { InfoPanelDisableToggle(); }));
        _subscriptions.push_back(
            infoPanelUI->demolishConfirmed.Subscribe([this] { FacilityDeconstructionConfirmed(); }));
        _subscriptions.push_back(infoPanelUI->undoConfirmed.Subscribe([this] { FacilityUndoConfirmed(); }));
    }

    MapSizeUpdate(map.GetRows(), map.GetCols());
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) PositionPrefab(row, col, 0, 0);
    }
    if (GetMapSurface(_rows / 2, _cols / 2) && focusOn) focusOn(OffsetForTile(_rows / 2, _cols / 2), 0.0f);
}

void MapUI::MapSizeUpdate(int rows, int cols) {
    _rows = rows;
    _cols = cols;
    _surface.assign(static_cast<std::size_t>(rows * cols), {});
    _buildings.assign(static_cast<std::size_t>(rows * cols), {});
}

bool MapUI::InRange(int row, int col) const {
    return _game && row >= 0 && row < _rows && col >= 0 && col < _cols;
}

MapObject* MapUI::GetMapSurface(int row, int col) const {
    if (!InRange(row, col)) return nullptr;
    return _surface[static_cast<std::size_t>(row * _cols + col)].Get();
}

MapObject* MapUI::GetMapBuilding(int row, int col) const {
    if (!InRange(row, col)) return nullptr;
    return _buildings[static_cast<std::size_t>(row * _cols + col)].Get();
}

void MapUI::PositionPrefab(int row, int col, int, int) {
    if (!InRange(row, col) || !_catalogue) return;
    const Map& map = _game->GetMap();
    const Map::Surface s = map.GetSurface(row, col);
    const Map::Building b = map.GetBuilding(row, col);
    const bool watered = map.GetFeature(row, col, Map::Feature::Water) && s != Map::Surface::Water;
    const auto surfaceLook = _catalogue->PrefabForSurface(
        RunningMission(), s, watered ? Surface::Condition::Watered : Surface::Condition::None);
    if (!surfaceLook.prefab) return;
    const auto index = static_cast<std::size_t>(row * _cols + col);
    if (MapObject* old = _surface[index].Get()) engine::Destroy(old->gameObject());
    const int rotation = Rand::Range(0, 4, "surf rotation");
    engine::GameObject& tile = _looks.Build(*surfaceLook.prefab, &Root("Tiles", _tiles));
    tile.transform().position = OffsetForTile(row, col);
    tile.transform().eulerDegrees.y = 90.0f * static_cast<float>(rotation);
    tile.SetName("[" + std::to_string(row) + ", " + std::to_string(col) + (watered ? ", water] " : "] ") +
                 *surfaceLook.prefab);
    MapObject& tileObject = tile.AddComponent<MapObject>();
    tileObject.row = row;
    tileObject.col = col;
    tileObject.watered = watered;
    tileObject.surfaceRef = surfaceLook.record;
    _surface[index] = tileObject;
    if (b == Map::Building::Empty) return;

    if (MapObject* old = _buildings[index].Get()) engine::Destroy(old->gameObject());
    _buildings[index].Reset();
    const auto buildingLook = _catalogue->PrefabForBuilding(RunningMission(), b, _game->GetLevel(row, col));
    if (!buildingLook.prefab) return;
    engine::GameObject& object = _looks.Build(*buildingLook.prefab, &Root("Structures", _structures));
    object.transform().position = OffsetForTile(row, col);
    object.SetName("[" + std::to_string(row) + ", " + std::to_string(col) + "] " + *buildingLook.prefab);
    MapObject& buildingObject = object.AddComponent<MapObject>();
    buildingObject.row = row;
    buildingObject.col = col;
    buildingObject.watered = watered;
    buildingObject.buildingRef = buildingLook.record;
    _buildings[index] = buildingObject;
    tileObject.connectionRef = buildingObject;
}

void MapUI::MapBuildingUpdate(int row, int col) {
    if (!InRange(row, col)) return;
    if (_game->GetMap().GetBuilding(row, col) == Map::Building::Empty) {
        const auto index = static_cast<std::size_t>(row * _cols + col);
        if (MapObject* old = _buildings[index].Get()) engine::Destroy(old->gameObject());
        _buildings[index].Reset();
    }
    PositionPrefab(row, col, 0, 0);
    CheckForBuildingStatus(_game->GetMap().GetBuilding(row, col), row, col);
}

void MapUI::MapSurfaceUpdate(int row, int col, Map::Surface) {
    PositionPrefab(row, col, 0, 0);
    if (InRange(row, col)) CheckForBuildingStatus(_game->GetMap().GetBuilding(row, col), row, col);
}

void MapUI::Tap(int row, int col) {
    if (infoPanelUI && _game) infoPanelUI->ShowInfo(row, col, *_game);
}

void MapUI::InfoPanelDisableToggle() {
    if (!infoPanelUI || !_game) return;
    const int row = infoPanelUI->GetCurrentRow();
    const int col = infoPanelUI->GetCurrentCol();
    if (!InRange(row, col)) return;
    const Map::Building b = _game->GetMap().GetBuilding(row, col);
    _game->ToggleWorking(row, col, false);
    if (b != Map::Building::Empty && Game::GetInfo(b).supressWaterFeature) {
        _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        _game->GetMap().RecomputeFeaturesCompletely();
        _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        saveRequested.Raise("manual toggle");
    }
}

std::optional<Coord> MapUI::PanelBuilding(const char* failure) const {
    if (!infoPanelUI || !_game) return std::nullopt;
    const int row = infoPanelUI->GetCurrentRow();
    const int col = infoPanelUI->GetCurrentCol();
    if (!InRange(row, col)) {
        engine::Log::Info(std::string(failure) + " Not in range! row [" + std::to_string(row) + "], col [" +
                          std::to_string(col) + "]");
        return std::nullopt;
    }
    if (!GetMapBuilding(row, col)) return std::nullopt;
    return Coord(row, col);
}

void MapUI::FacilityDeconstructionConfirmed() {
    if (const std::optional<Coord> cell = PanelBuilding("Deconstruction failed!"))
        _game->Deconstruct(cell->row, cell->col);
}

void MapUI::FacilityUndoConfirmed() {
    if (const std::optional<Coord> cell = PanelBuilding("Undo failed!")) {
        engine::Log::Info("Undo confirmed! " + cell->ToString());
        _game->Undo(cell->row, cell->col);
    }
}

void MapUI::ShowFantom(int row, int col, bool allowed, Map::Building building) {
    HideFantom();
    if (!_catalogue) return;
    const auto look = _catalogue->PrefabForBuilding(RunningMission(), building, 0);
    if (!look.prefab) return;
    engine::GameObject& ghost = _looks.Build(*look.prefab, &Root("Ghosts", _ghosts));
    ghost.transform().position = OffsetForTile(row, col);
    PaintGhost(ghost, allowed);
    _fantoms[{col, row}] = ghost;
}

void MapUI::ShowFantom(int row, int col, Map::Surface, Game::Terraforming, bool isProhibited, bool) {
    if (!InRange(row, col) || !_catalogue) return;
    const Map::Surface current = _game->GetMap().GetSurface(row, col);
    const auto look = _catalogue->PrefabForSurface(RunningMission(), current, Surface::Condition::None);
    if (!look.prefab) return;
    engine::GameObject& ghost = _looks.Build(*look.prefab, &Root("Ghosts", _ghosts));
    ghost.transform().position = OffsetForTile(row, col) + glm::vec3(0.0f, 0.05f, 0.0f);
    PaintGhost(ghost, !isProhibited);
    _fantoms[{col, row}] = ghost;
}

void MapUI::HideFantom() {
    for (auto& [cell, ghost] : _fantoms) {
        if (ghost) engine::Destroy(*ghost.Get());
    }
    _fantoms.clear();
}

bool MapUI::IsFantomPresent(int row, int col) const { return _fantoms.count({col, row}) > 0; }

void MapUI::CheckForBuildingStatus(Map::Building, int, int) {}
