/*
 * Keeps the 3D view in step with the running game's map. Generate loads the tileset's looks,
 * subscribes to the map, the rules and the panel, sizes the per-cell arrays and builds every cell;
 * LateStart completes the status icons and the focus a frame later. From then on the event
 * handlers rebuild single cells through PositionPrefab and recheck their icons. The panel's button
 * events come back here too, and their handlers take the target cell from the panel's current row
 * and column.
 */
#include "ui/MapUI.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "model/SessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/MissionSet.h"
#include "ui/InfoPanelUI.h"
#include "ui/MapObject.h"

namespace {

std::string CellText(int row, int col) {
    return "row [" + std::to_string(row) + "], col [" + std::to_string(col) + "]";
}

}  // namespace

const Mission* MapUI::RunningMission() const { return _session ? _session->mission : nullptr; }

void MapUI::PlaySound(int audioEvent) const {
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(static_cast<AudioManager::AudioEvent>(audioEvent));
}

// Keeps the addresses of all three arguments, so they must outlive the view's use of them.
void MapUI::Generate(Game& game, const SessionState& session, const EntitiesDatabase& catalogue) {
    _game = &game;
    _session = &session;
    _catalogue = &catalogue;
    // The tileset comes from the set holding the session's mission, else from the catalogue's
    // override, else it is "moon"; its key also names the JSON file of looks.
    const MissionSet* set =
        session.mission ? catalogue.MissionSetFromMissionUID(session.mission->uid) : nullptr;
    if (!set) set = catalogue.overrideTileset;
    _tileset = set ? set->key : "moon";
    // A failed load is logged and the build goes on; CreateLook returns null for a key that is
    // absent.
    if (!_looks->LoadFile(engine::Files::ContentPath() / "looks" / (_tileset + ".json")))
        engine::Log::Error("[MapUI] The looks of the tileset " + _tileset + " have problems");
    if (engine::Camera* camera = engine::Camera::Main()) {
        if (engine::Light* light = engine::SceneManager::FindFirst<engine::Light>())
            _looks->ApplyEnvironment(*light, *camera);
    }
    _ghostAllowed = engine::Material::Ghost("ghost allowed", {0.3f, 0.95f, 0.55f});
    _ghostProhibited = engine::Material::Ghost("ghost prohibited", {1.0f, 0.3f, 0.3f});
    _selected = engine::Material::Make("selected", {0.55f, 0.85f, 1.0f, 1.0f}, {0.12f, 0.3f, 0.45f});
    engine::Scene& scene = gameObject().GetScene();
    // Containers that still exist are used again, and SetParent then leaves the chunks under them
    // as they are.
    if (!_tiles) _tiles = scene.CreateObject("Tiles", &gameObject());
    if (!_structures) _structures = scene.CreateObject("Structures", &gameObject());
    _chunks.SetParent(MapChunks::Layer::Ground, *_tiles);
    _chunks.SetParent(MapChunks::Layer::Structures, *_structures);

    // The rules object subscribed to its map when it was made, so on the surface and enabled-state
    // events its handler runs before the view's.
    Map& map = game.GetMap();
    _subscriptions.push_back(
        map.actionEnabledUpdate.Subscribe([this](int row, int col) { ActionUpdateWorking(row, col); }));
    _subscriptions.push_back(
        map.actionBuildingUpdate.Subscribe([this](int row, int col) { MapBuildingUpdate(row, col); }));
    _subscriptions.push_back(map.actionSurfaceUpdate.Subscribe(
        [this](int row, int col, Map::Surface old) { MapSurfaceUpdate(row, col, old); }));
    _subscriptions.push_back(
        map.actionSizeUpdated.Subscribe([this](int rows, int cols) { MapSizeUpdate(rows, cols); }));
    _subscriptions.push_back(map.actionNeighboursUpdate.Subscribe(
        [this](int row, int col, int old, int n) { MapNeighboursUpdate(row, col, old, n); }));
    _subscriptions.push_back(map.actionBuildingStatusRecheck.Subscribe(
        [this](Map::Building building, int row, int col) { CheckForBuildingStatus(building, row, col); }));
    _subscriptions.push_back(game.actionConstructionFinished.Subscribe(
        [this](Map::Building building, int row, int col) { CheckForBuildingStatus(building, row, col); }));
    _subscriptions.push_back(game.actionBuildingToggled.Subscribe(
        [this](Map::Building building, int row, int col) { CheckForBuildingStatus(building, row, col); }));
    _subscriptions.push_back(game.newSettlersConfirmed.Subscribe([this] { NewSettlersConfirmed(); }));
    if (infoPanelUI) {
        _subscriptions.push_back(infoPanelUI->switchPressed.Subscribe([this] { InfoPanelDisableToggle(); }));
        _subscriptions.push_back(
            infoPanelUI->demolishConfirmed.Subscribe([this] { FacilityDeconstructionConfirmed(); }));
        _subscriptions.push_back(infoPanelUI->undoConfirmed.Subscribe([this] { FacilityUndoConfirmed(); }));
    }

    // The arrays must have their size before the first PositionPrefab, because InRange and Index
    // work from _rows and _cols.
    MapSizeUpdate(map.GetRows(), map.GetCols());
    // The fixed order, row by row and then by column, decides which tile gets which random draw.
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) PositionPrefab(row, col, 0, 0);
    }
    // Integer halves pick the centre cell, so 5 rows give row 2; a map without a tile there leaves
    // the focus alone.
    if (GetMapSurface(_rows / 2, _cols / 2) && focusOn) focusOn(OffsetForTile(_rows / 2, _cols / 2), 0.0f);
    if (gameObject().ActiveInHierarchy()) StartRoutine([this] { return LateStart(); });
}

// Finishes the start one frame after Generate: it checks the icons of every cell that holds
// something other than a link or nothing, then moves the focus from the map's centre to the
// starship, unless the tutorial has claimed it.
engine::Task<> MapUI::LateStart() {
    co_await engine::NextFrame();
    if (!_game) co_return;
    const Map& map = _game->GetMap();
    for (int row = 0; row < _rows; ++row) {
        for (int col = 0; col < _cols; ++col) {
            const Map::Building b = map.GetBuilding(row, col);
            if (b == Map::Building::Communications || b == Map::Building::Tunnel || b == Map::Building::Empty)
                continue;
            CheckForBuildingStatus(b, row, col);
        }
    }
    const bool tutorialFocus = focusTakenByTutorial && focusTakenByTutorial();
    if (_game->starshipPlaced && !tutorialFocus && focusOn) {
        const Coord ship = map.GetStarshipLocation();
        if (GetMapBuilding(ship.row, ship.col)) focusOn(OffsetForTile(ship.row, ship.col), 0.0f);
    }
}

// The handlers capture this, so their subscriptions must not outlast the component.
void MapUI::OnDestroy() { _subscriptions.clear(); }

// Empties every cell reference without destroying the objects behind them, so the cells have to be
// built again afterwards. Negative sizes become 0, and the casts come before the product so that
// it is not computed in int.
void MapUI::MapSizeUpdate(int rows, int cols) {
    _rows = std::max(0, rows);
    _cols = std::max(0, cols);
    _surface.assign(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_cols), {});
    _buildings.assign(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_cols), {});
}

// Also false before Generate has set _game, so a caller that passes this check may use _game
// without testing it again.
bool MapUI::InRange(int row, int col) const {
    return _game && row >= 0 && row < _rows && col >= 0 && col < _cols;
}

MapObject* MapUI::GetMapSurface(int row, int col) const {
    if (!InRange(row, col)) return nullptr;
    return _surface[Index(row, col)].Get();
}

MapObject* MapUI::GetMapBuilding(int row, int col) const {
    if (!InRange(row, col)) return nullptr;
    MapObject* building = _buildings[Index(row, col)].Get();
    // One taken away this frame is gone for the view, though it is freed only at the frame's end.
    return building && !building->gameObject().IsDestroying() ? building : nullptr;
}

// x is the column step and y the row step, so callers add y to the row. From row 4, column 7, Left
// leads to column 6 and Down to row 3.
glm::ivec2 MapUI::Offset(Direction direction) {
    switch (direction) {
        case Direction::Down:
            return {0, -1};
        case Direction::Left:
            return {-1, 0};
        case Direction::Up:
            return {0, 1};
        case Direction::Right:
            return {1, 0};
    }
    return {0, 0};
}

MapUI::Direction MapUI::Opposite(Direction direction) {
    switch (direction) {
        case Direction::Down:
            return Direction::Up;
        case Direction::Up:
            return Direction::Down;
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
    }
    return direction;
}

std::vector<MapUI::Link> MapUI::GetAdjacentCommunications(const Map& map, int row, int col,
                                                          Game::Communications our) {
    std::vector<Link> links;
    if (our == Game::Communications::None) return links;
    for (Direction d : {Direction::Down, Direction::Left, Direction::Up, Direction::Right}) {
        const glm::ivec2 step = Offset(d);
        const Map::Building neighbour = map.GetBuilding(row + step.y, col + step.x);
        if (neighbour == Map::Building::Empty) continue;
        const Game::Communications kn = Game::GetInfo(neighbour).connections;
        if (kn == Game::Communications::None) continue;
        // Cables on either side make the piece a cable: a cable building uses Cables toward every
        // connected neighbour, and any other kind takes over the neighbour's kind. The building's
        // own kind matters only for Cables and None.
        links.push_back({d, our == Game::Communications::Cables ? Game::Communications::Cables : kn});
    }
    return links;
}

void MapUI::ActionUpdateWorking(int row, int col) {
    if (!_game) return;
    // A second request for the shown cell closes the panel.
    if (infoPanelUI && infoPanelUI->GetCurrentRow() == row && infoPanelUI->GetCurrentCol() == col)
        infoPanelUI->ShowInfo(row, col, *_game);
    // The icons are checked whether or not the panel shows this cell.
    CheckForBuildingStatus(_game->GetMap().GetBuilding(row, col), row, col);
}

void MapUI::MapBuildingUpdate(int row, int col) {
    if (!InRange(row, col)) return;
    PositionPrefab(row, col, 0, 0);
    const Map::Building b = _game->GetMap().GetBuilding(row, col);
    // Links and emptied cells are rebuilt without the construction effect.
    if (b != Map::Building::Communications && b != Map::Building::Tunnel && b != Map::Building::Empty)
        PlayEffect("effect/Construction", OffsetForTile(row, col));
    CheckForBuildingStatus(b, row, col);
}

void MapUI::MapSurfaceUpdate(int row, int col, Map::Surface old) {
    if (!InRange(row, col)) return;
    PositionPrefab(row, col, 0, 0);
    const Map& map = _game->GetMap();
    // The map already holds the new surface here, so the old one has to come with the event; only
    // rock turned into wasteland plays the demolition effect.
    if (old == Map::Surface::Rock && map.GetSurface(row, col) == Map::Surface::Wasteland)
        PlayEffect("effect/Demolition", OffsetForTile(row, col));
    CheckForBuildingStatus(map.GetBuilding(row, col), row, col);
}

void MapUI::Tap(int row, int col) {
    if (infoPanelUI && _game) infoPanelUI->ShowInfo(row, col, *_game);
}

// On false, row and col stay untouched. True only means that there is a panel and a game: the
// panel's cell starts as (-1, -1), so callers still have to check the range.
bool MapUI::PanelCell(int& row, int& col) const {
    if (!infoPanelUI || !_game) return false;
    row = infoPanelUI->GetCurrentRow();
    col = infoPanelUI->GetCurrentCol();
    return true;
}

void MapUI::InfoPanelDisableToggle() {
    int row = 0;
    int col = 0;
    if (!PanelCell(row, col) || !InRange(row, col)) return;
    Map& map = _game->GetMap();
    // Read before the toggle, since comparing it with the state afterwards is the only way this
    // method learns whether the switch was accepted.
    const Map::Enabled before = map.GetEnabled(row, col);
    const Map::Building b = map.GetBuilding(row, col);
    _game->ToggleWorking(row, col, false);
    // A switch the rules refused changed nothing: no water to recompute, nothing to save, no sound.
    if (map.GetEnabled(row, col) == before) return;
    if (b != Map::Building::Empty && Game::GetInfo(b).supressWaterFeature) {
        // The narrower mode covers just the water recompute. It is set to UpdateAll again,
        // whatever it was before, ahead of the save request, so the save handler doesn't run in
        // the narrow mode.
        _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
        map.RecomputeFeaturesCompletely();
        _game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
        saveRequested.Raise("manual toggle");
    }
    // The sound follows the earlier state: a cell that was anything but Enabled counts as switched
    // on.
    PlaySound(static_cast<int>(before != Map::Enabled::Enabled ? AudioManager::AudioEvent::SFX_BuildingOn
                                                               : AudioManager::AudioEvent::SFX_BuildingOff));
}

// Removes only the view's object, with its effect and sound; the callers change the model. The
// failure text is a prefix, giving for instance "Undo failed! Not in range! row [-1], col [-1]".
void MapUI::RemoveBuildingForPanel(int row, int col, const char* failure) {
    if (!InRange(row, col)) {
        engine::Log::Info(std::string(failure) + CellText(row, col));
        return;
    }
    MapObject* building = GetMapBuilding(row, col);
    if (!building) return;
    // The effect needs the object's position, so it is started before the object is taken away.
    PlayEffect("effect/Construction", building->gameObject().WorldPosition());
    PlaySound(static_cast<int>(AudioManager::AudioEvent::SFX_ConstructionBuild));
    DestroyBuildingObject(row, col, true);
}

void MapUI::FacilityDeconstructionConfirmed() {
    int row = 0;
    int col = 0;
    if (!PanelCell(row, col)) return;
    // Has to be asked before the removal, after which GetMapBuilding finds nothing. Without a
    // building object, neither the model nor the panel is touched.
    const bool had = InRange(row, col) && GetMapBuilding(row, col);
    RemoveBuildingForPanel(row, col, "Deconstruction failed! Not in range! ");
    if (!had) return;
    // The model changes after the object is gone. Because row and col are copies, they still name
    // the right cell if an event raised during this call closes the panel.
    _game->Deconstruct(row, col);
    ClosePanelOn(row, col);
}

// Takes the same steps as the demolition, in the same order, but ends in the rules' Undo.
void MapUI::FacilityUndoConfirmed() {
    int row = 0;
    int col = 0;
    if (!PanelCell(row, col)) return;
    const bool had = InRange(row, col) && GetMapBuilding(row, col);
    RemoveBuildingForPanel(row, col, "Undo failed! Not in range! ");
    if (!had) return;
    engine::Log::Info("Undo confirmed! " + CellText(row, col));
    _game->Undo(row, col);
    ClosePanelOn(row, col);
}

void MapUI::ClosePanelOn(int row, int col) {
    // The cell's change of state closes the panel; a building that was not working changes none, and
    // the panel would go on describing a building that is gone.
    if (infoPanelUI && infoPanelUI->GetCurrentRow() == row && infoPanelUI->GetCurrentCol() == col)
        infoPanelUI->Hide();
}

engine::GameObject* MapUI::CreateLook(std::string_view key, engine::GameObject& parent,
                                      glm::vec3 localPosition) {
    if (!_looks->Has(key)) {
        const std::string name(key);
        // Looks may be asked for again on each rebuild, so keys already reported are remembered to
        // keep the log short.
        if (std::find(_missingLooks.begin(), _missingLooks.end(), name) == _missingLooks.end()) {
            _missingLooks.push_back(name);
            engine::Log::Error("[MapUI] The " + _tileset + " tileset has no look '" + name + "'");
        }
        return nullptr;
    }
    // The position is set in the parent's frame, so a caller passing a chunk or building as parent
    // must give an offset from it.
    engine::GameObject& object = _looks->Build(key, &parent);
    object.transform().position = localPosition;
    return &object;
}

void MapUI::PlayEffect(std::string_view key, glm::vec3 point) {
    // Under the view's root: a rebuild of the cell's objects in the same frame must not cut it short.
    CreateLook(key, gameObject(), point);
}
