// The map view's cells: rebuilding a cell's tile and building object from the looks, and the link
// pieces between connected buildings.
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Rand.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/Surface.h"
#include "ui/Fantomizer.h"
#include "ui/MapObject.h"
#include "ui/MapUI.h"

namespace {

// Row 3, column 7 gives "[3, 7] " and the prefab, or "[3, 7, water] " and the prefab when watered.
// MakeBuilding passes false even over a watered tile, so the mark shows on ground objects alone.
std::string CellName(int row, int col, bool watered, const std::string& prefab) {
    return "[" + std::to_string(row) + ", " + std::to_string(col) + (watered ? ", water] " : "] ") + prefab;
}

// The level a levels table gives for a neighbour count, as the rules read it (0 past its end).
int LevelAt(const std::vector<std::int32_t>& levels, int count) {
    // A negative count gives 0 just like one past the end, so callers may pass a count they have
    // not checked.
    return count >= 0 && static_cast<std::size_t>(count) < levels.size()
               ? levels[static_cast<std::size_t>(count)]
               : 0;
}

}  // namespace

// Brings one cell's objects in line with the map: picks the surface look, lets TileStays judge
// what is there, and otherwise makes the tile and then the building on it anew. The neighbour
// counts before and after the change, old and n, matter only to TileStays.
void MapUI::PositionPrefab(int row, int col, int old, int n) {
    if (!InRange(row, col) || !_catalogue) return;
    const Map& map = _game->GetMap();
    const Map::Surface s = map.GetSurface(row, col);
    const Map::Building b = map.GetBuilding(row, col);
    // A cell that is water itself does not count as watered, even with the water feature on it.
    const bool watered = map.GetFeature(row, col, Map::Feature::Water) && s != Map::Surface::Water;
    // The catalogue draws the look's variant ("surface pref") whenever it finds a look, also for a
    // tile that then stays.
    const auto surfaceLook = _catalogue->PrefabForSurface(
        RunningMission(), s, watered ? Surface::Condition::Watered : Surface::Condition::None);
    // This returns before anything is destroyed, so a cell without a look keeps the objects it
    // has.
    if (!surfaceLook.prefab) return;
    const std::size_t index = Index(row, col);
    if (MapObject* tile = _surface[index].Get()) {
        if (TileStays(*tile, surfaceLook.record, b, old, n)) return;
        engine::Destroy(tile->gameObject());
        _surface[index].Reset();
    }
    if (auto found = _statusIcons.find({row, col}); found != _statusIcons.end()) {
        if (found->second.go) engine::Destroy(*found->second.go);
        _statusIcons.erase(found);
    }
    MakeTile(row, col, *surfaceLook.prefab, surfaceLook.record, watered);
    // MakeTile fills this slot even when the look's body is missing, so the reference can be taken
    // without a check.
    MapObject& tile = *_surface[index].Get();
    // A building object whose building went without the panel (the rules took it) goes with it.
    DestroyBuildingObject(row, col, b == Map::Building::Empty);
    if (b == Map::Building::Empty) return;
    MakeBuilding(row, col, b, tile);
}

// True when the tile and the building on it already show what the map says. With levels {0, 1, 1,
// 2}, a change from 1 to 2 neighbours compares level 1 with 1 and stays, while 2 to 3 compares 1
// with 2 and the cell is rebuilt.
bool MapUI::TileStays(const MapObject& tile, const Surface* asset, Map::Building b, int old, int n) const {
    // The record is compared and not the drawn prefab, so another variant of the same surface does
    // not replace the tile.
    if (tile.gameObject().IsDestroying() || tile.surfaceRef != asset) return false;
    const MapObject* building = tile.containsBuilding() ? tile.connectionRef.Get() : nullptr;
    if (building) {
        if (building->buildingRef->id != b) return false;
    } else if (b != Map::Building::Empty) {
        return false;
    }
    if (old == n || !building) return true;
    const std::vector<std::int32_t>& levels = building->buildingRef->info.levels;
    // A new count outside the table changes nothing. Without this check LevelAt would give 0 for
    // it, and the building would seem to have dropped to level 0.
    if (levels.empty() || n < 0 || static_cast<std::size_t>(n) >= levels.size()) return true;
    return LevelAt(levels, old) == LevelAt(levels, n);
}

// An object whose look was missing has no renderer and is passed over.
void MapUI::Batch(engine::GameObject& object, MapChunks::Layer layer, int row, int col) {
    if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) _chunks.Add(layer, row, col, *renderer);
}

void MapUI::MakeTile(int row, int col, const std::string& prefab, const Surface* asset, bool watered) {
    // The turn is stored in quarterTurns as well as applied, because the ghost of a cell that
    // keeps its look is turned by the same number. A draw of 3 gives 270 degrees.
    const int turns = Rand::Range(0, 4, "surf rotation");
    engine::GameObject& parent = _chunks.ChunkOf(MapChunks::Layer::Ground, row, col);
    engine::GameObject& object = parent.GetScene().CreateObject(CellName(row, col, watered, prefab), &parent);
    object.transform().position = OffsetForTile(row, col);
    object.transform().eulerDegrees.y = 90.0f * static_cast<float>(turns);
    MapObject& tile = object.AddComponent<MapObject>();
    tile.row = row;
    tile.col = col;
    tile.watered = watered;
    tile.surfaceRef = asset;
    tile.look = prefab;
    tile.quarterTurns = turns;
    std::vector<engine::Ref<engine::MeshRenderer>> kept;
    // Without a body the tile is still made and stored, only with nothing to draw: PositionPrefab
    // and MakeBuilding rely on the object being there.
    if (const engine::LookLibrary::Body* body = _looks->StaticParts(prefab)) {
        kept.emplace_back(object.AddComponent<engine::MeshRenderer>(body->mesh, body->materials));
    } else {
        engine::Log::Error("[MapUI] No look '" + prefab + "' for the tile at " + Coord(row, col).ToString());
    }
    tile.fantomizer = object.AddComponent<Fantomizer>();
    tile.fantomizer->Configure(std::move(kept), {}, _ghostAllowed, _ghostProhibited, _selected);
    _surface[Index(row, col)] = tile;
    // Batching comes last because it looks for the renderer on the object, which must have been
    // added by then.
    Batch(object, MapChunks::Layer::Ground, row, col);
}

// Makes the building object over a tile that already exists and ties the two together. If the
// catalogue has no look, the cell is left without a building object and the links are not touched.
void MapUI::MakeBuilding(int row, int col, Map::Building b, MapObject& tile) {
    const auto look = _catalogue->PrefabForBuilding(RunningMission(), b, _game->GetLevel(row, col));
    if (!look.prefab) {
        engine::Log::Error("[MapUI] No look for the building " + engine::EnumName(b) + " at " +
                           Coord(row, col).ToString());
        return;
    }
    engine::GameObject& parent = _chunks.ChunkOf(MapChunks::Layer::Structures, row, col);
    engine::GameObject& object =
        parent.GetScene().CreateObject(CellName(row, col, false, *look.prefab), &parent);
    object.transform().position = OffsetForTile(row, col);
    MapObject& building = object.AddComponent<MapObject>();
    building.row = row;
    building.col = col;
    building.watered = tile.watered;
    building.buildingRef = look.record;
    building.look = *look.prefab;
    // A look without this anchor leaves statusAnchor at its default, and the status icons are then
    // placed by that.
    if (auto anchor = _looks->Anchor(*look.prefab, "statusIcons")) building.statusAnchor = *anchor;
    std::vector<engine::Ref<engine::MeshRenderer>> kept;
    if (const engine::LookLibrary::Body* body = _looks->StaticParts(*look.prefab)) {
        kept.emplace_back(object.AddComponent<engine::MeshRenderer>(body->mesh, body->materials));
    } else {
        engine::Log::Error("[MapUI] No look '" + *look.prefab + "' for the building at " +
                           Coord(row, col).ToString());
    }
    building.fantomizer = object.AddComponent<Fantomizer>();
    building.fantomizer->Configure(std::move(kept), {}, _ghostAllowed, _ghostProhibited, _selected);
    _buildings[Index(row, col)] = building;
    // TileStays finds the building through this reference. Left unset, the cell would count as one
    // without a building and be rebuilt each time.
    tile.connectionRef = building;
    Batch(object, MapChunks::Layer::Structures, row, col);
    // The link pieces hang under the new object and are batched by its row and column, so both
    // must be set before this call.
    LinkNeighbours(row, col, b, building);
}

// Clears the cell's slot, the tile's reference and the status icons even if the object itself has
// already gone, so no record outlives it. The links of the neighbours are touched only on request.
void MapUI::DestroyBuildingObject(int row, int col, bool unlinkNeighbours) {
    const std::size_t index = Index(row, col);
    MapObject* building = _buildings[index].Get();
    _buildings[index].Reset();
    // The reference is dropped only while it still names this building, so one to a different
    // object is left alone.
    if (MapObject* tile = _surface[index].Get(); tile && tile->connectionRef.Get() == building)
        tile->connectionRef.Reset();
    // Its status icons hang under it and go with it: the record of them goes too.
    if (auto found = _statusIcons.find({row, col}); found != _statusIcons.end()) {
        if (found->second.go) engine::Destroy(*found->second.go);
        _statusIcons.erase(found);
    }
    if (!building || building->gameObject().IsDestroying()) return;
    engine::Destroy(building->gameObject());
    if (!unlinkNeighbours) return;
    // The pieces that reached toward it from its neighbours go too: they would point at nothing.
    for (Direction d : {Direction::Down, Direction::Left, Direction::Up, Direction::Right}) {
        // The step's x counts columns and its y counts rows, hence the crossed order in the calls
        // below.
        const glm::ivec2 step = Offset(d);
        if (MapObject* neighbour = GetMapBuilding(row + step.y, col + step.x))
            SetLinkPiece(*neighbour, Opposite(d), Game::Communications::None);
    }
}

// Sets the pieces on both sides of each of the four borders: the new building's toward its
// neighbour and the neighbour's back toward it, both of the kind the link has now.
void MapUI::LinkNeighbours(int row, int col, Map::Building b, MapObject& building) {
    const Map& map = _game->GetMap();
    const std::vector<Link> links = GetAdjacentCommunications(map, row, col, Game::GetInfo(b).connections);
    for (Direction d : {Direction::Down, Direction::Left, Direction::Up, Direction::Right}) {
        const glm::ivec2 step = Offset(d);
        const Map::Building other = map.GetBuilding(row + step.y, col + step.x);
        MapObject* neighbour = GetMapBuilding(row + step.y, col + step.x);
        Game::Communications kind = Game::Communications::None;
        for (const Link& link : links) {
            if (link.direction == d) kind = link.kind;
        }
        // Fields take no pieces, on their own cell or toward them.
        if (b == Map::Building::Farm || other == Map::Building::Farm) kind = Game::Communications::None;
        // MakeBuilding has just made this object, so it holds no piece to clear and None can be
        // skipped. The neighbour may hold one from before, which is why None is passed on to it.
        if (kind != Game::Communications::None) SetLinkPiece(building, d, kind);
        // The neighbour keeps one piece toward this cell at most, of the kind the link has now.
        if (neighbour) SetLinkPiece(*neighbour, Opposite(d), kind);
    }
}

// Makes one slot hold a piece of the given kind, or nothing for None. A live piece of the same
// kind stays; another is destroyed and replaced.
void MapUI::SetLinkPiece(MapObject& building, Direction direction, Game::Communications kind) {
    const auto slot = static_cast<std::size_t>(direction);
    if (slot >= building.links.size()) return;
    engine::Ref<engine::GameObject>& piece = building.links[slot];
    if (piece && !piece->IsDestroying()) {
        if (building.linkKinds[slot] == kind) return;
        engine::Destroy(*piece);
    }
    piece.Reset();
    // The kind is cleared first and set again only once a piece exists, so a failed creation is
    // not remembered as a link.
    building.linkKinds[slot] = Game::Communications::None;
    if (kind == Game::Communications::None) return;
    piece = MakeLinkPiece(building.gameObject(), glm::vec3(0.0f), direction, kind, true, building.row,
                          building.col);
    if (piece) building.linkKinds[slot] = kind;
}

// Batched pieces belong to placed buildings and add their renderer to the Structures chunk of the
// cell. Ghost pieces are plain looks outside the chunks, since they come and go with the preview.
engine::GameObject* MapUI::MakeLinkPiece(engine::GameObject& parent, glm::vec3 localPosition,
                                         Direction direction, Game::Communications kind, bool batched,
                                         int row, int col) {
    const char* key = kind == Game::Communications::Tunnels ? "link/Tunnel" : "link/Cable";
    engine::GameObject* piece = nullptr;
    if (batched) {
        const engine::LookLibrary::Body* body = _looks->StaticParts(key);
        if (!body) return CreateLook(key, parent, localPosition);  // logs the missing look
        piece = &parent.GetScene().CreateObject(key, &parent);
        piece->transform().position = localPosition;
        piece->AddComponent<engine::MeshRenderer>(body->mesh, body->materials);
        Batch(*piece, MapChunks::Layer::Structures, row, col);
    } else {
        piece = CreateLook(key, parent, localPosition);
        if (!piece) return nullptr;
    }
    // The direction's number is also its quarter turns, so value 1 turns the piece by 90 degrees
    // and 3 by 270. Reordering the enum would turn the pieces wrongly.
    piece->transform().eulerDegrees.y = 90.0f * static_cast<float>(static_cast<int>(direction));
    return piece;
}
