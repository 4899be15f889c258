#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/render/LookLibrary.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Coord.h"
#include "model/Game.h"
#include "model/Map.h"
#include "ui/BuildingStatusIconsUI.h"
#include "ui/MapChunks.h"

class EntitiesDatabase;
class Fantomizer;
class InfoPanelUI;
class MapObject;
class SessionState;
struct Mission;
struct Surface;
namespace engine {
class Material;
}

// The 3D map view: one tile per cell, one building object per occupied cell, link pieces between
// connected buildings, the placement ghosts and the status icons over buildings that do not work. Built
// once from the running game, it then follows the model only through the map's and the rules object's
// events, rebuilding cell by cell. A tap on a cell shows it in the cell panel, whose switch, demolish
// and undo it carries out.
//
// The view draws from the shared seeded random source, and a reloaded turn replays those draws: each
// cell update asks the catalogue for a surface look (one "surface pref" draw) and each tile made anew
// draws its quarter turn ("surf rotation"). What is rebuilt, and in which order, is therefore part of
// every replay.
class MapUI : public engine::Component {
public:
    enum class Direction { Down = 0, Left = 1, Up = 2, Right = 3 };
    // The status icon cluster shown on a cell and the building type it was made for.
    struct StatusIcons {
        Map::Building building = Map::Building::Empty;
        engine::Ref<engine::GameObject> go;
    };
    // A connected neighbour: its direction and the kind of link piece toward it.
    struct Link {
        Direction direction = Direction::Down;
        Game::Communications kind = Game::Communications::None;
        bool operator==(const Link&) const = default;
    };

    engine::Ref<InfoPanelUI> infoPanelUI;
    // The camera's focus, given by the controller that owns the camera: (world point, seconds; 0 at once).
    std::function<void(glm::vec3, float)> focusOn;
    // Whether the camera's focus was taken by a tutorial overlay for a cell of its own.
    std::function<bool()> focusTakenByTutorial;
    // Asks the controller to save the game (the reason), after a switch that changed the water.
    engine::Event<const std::string&> saveRequested;
    // How far the game's camera looks down (degrees): boards in the map are turned to face it.
    float cameraTilt = 56.0f;

    // Builds the whole view from the running game and starts following it.
    void Generate(Game& game, const SessionState& session, const EntitiesDatabase& catalogue);
    // Rebuilds one cell; old and n are the previous and new same-type neighbour counts.
    void PositionPrefab(int row, int col, int old = 0, int n = 0);

    MapObject* GetMapSurface(int row, int col) const;
    MapObject* GetMapEntity(int row, int col) const { return GetMapSurface(row, col); }
    MapObject* GetMapBuilding(int row, int col) const;
    bool InRange(int row, int col) const;
    static glm::vec3 OffsetForTile(int row, int col) {
        return {static_cast<float>(col), 0.0f, static_cast<float>(row)};
    }
    // The (column, row) step of a direction; (0, 0) for any other value.
    static glm::ivec2 Offset(Direction direction);
    static Direction Opposite(Direction direction);
    // The neighbours a building of the connection kind `our` at the cell links to, with the piece each
    // takes: Down, Left, Up, Right.
    static std::vector<Link> GetAdjacentCommunications(const Map& map, int row, int col,
                                                       Game::Communications our);

    void Tap(int row, int col);
    void InfoPanelDisableToggle();
    void FacilityDeconstructionConfirmed();
    void FacilityUndoConfirmed();

    // The ghost of a building on the cell, replacing every ghost shown.
    void ShowFantom(int row, int col, bool allowed, Map::Building building);
    // Adds the ghost of one terraformed cell: its surface after the change, the shape's kind there
    // (Empty for a watered preview), whether the shape may not be applied there, and whether new water
    // next to it waters it.
    void ShowFantom(int row, int col, Map::Surface s, Game::Terraforming t, bool isProhibited,
                    bool potentiallyWatered);
    void HideFantom();
    bool IsFantomPresent(int row, int col) const;
    MapObject* FantomAt(int row, int col) const;
    std::size_t FantomCount() const { return _fantoms.size(); }

    // Recomputes the status icon cluster of a cell for the building type.
    void CheckForBuildingStatus(Map::Building building, int row, int col);
    // Why the building at the cell does not work, in the order the rule finds them (the building
    // object's presence aside).
    static std::vector<BuildingStatusIconsUI::Reasons> StatusReasons(const Game& game, Map::Building building,
                                                                     int row, int col);
    const StatusIcons* StatusIconsAt(int row, int col) const;
    std::size_t StatusIconCount() const { return _statusIcons.size(); }

    // A look of the tileset made under the parent (a marker, an effect); null for a look the
    // tileset does not have (logged once per key).
    engine::GameObject* CreateLook(std::string_view key, engine::GameObject& parent, glm::vec3 localPosition);
    // The view's own root, where loose markers go.
    engine::GameObject& Root() { return gameObject(); }

    const engine::LookLibrary& Looks() const { return *_looks; }
    // The tileset the view draws ("moon", "mars").
    const std::string& Tileset() const { return _tileset; }
    const MapChunks& Chunks() const { return _chunks; }

protected:
    void OnDestroy() override;

private:
    // The map and rules events.
    void ActionUpdateWorking(int row, int col);
    void MapBuildingUpdate(int row, int col);
    void MapSurfaceUpdate(int row, int col, Map::Surface old);
    void MapSizeUpdate(int rows, int cols);
    void MapNeighboursUpdate(int row, int col, int old, int n) { PositionPrefab(row, col, old, n); }
    void NewSettlersConfirmed();
    engine::Task<> LateStart();

    // Cell building.
    bool TileStays(const MapObject& tile, const Surface* asset, Map::Building b, int old, int n) const;
    void MakeTile(int row, int col, const std::string& prefab, const Surface* asset, bool watered);
    void MakeBuilding(int row, int col, Map::Building b, MapObject& tile);
    // Takes the cell's building object away, with the pieces toward it under its neighbours when asked.
    void DestroyBuildingObject(int row, int col, bool unlinkNeighbours);
    // The link pieces of the cell's new building object and the ones toward it under its neighbours.
    void LinkNeighbours(int row, int col, Map::Building b, MapObject& building);
    // Puts a piece of the kind under the building object toward the direction (replacing one of
    // another kind; Communications::None takes the piece away).
    void SetLinkPiece(MapObject& building, Direction direction, Game::Communications kind);
    engine::GameObject* MakeLinkPiece(engine::GameObject& parent, glm::vec3 localPosition,
                                      Direction direction, Game::Communications kind, bool batched, int row,
                                      int col);
    void PlayEffect(std::string_view key, glm::vec3 point);
    // Draws the object's own renderer with its chunk's batch of the layer.
    void Batch(engine::GameObject& object, MapChunks::Layer layer, int row, int col);
    std::size_t Index(int row, int col) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(_cols) +
               static_cast<std::size_t>(col);
    }

    // Ghosts.
    engine::GameObject* BuildGhost(const std::string& key, int row, int col, int quarterTurns);
    void Paint(engine::GameObject& ghost, bool allowed);
    void KeepFantom(int row, int col, engine::GameObject& ghost);
    void AddCostTag(engine::GameObject& ghost, int price);
    void AddKindIcon(engine::GameObject& ghost, Game::Terraforming kind);

    // What the panel's actions act on.
    bool PanelCell(int& row, int& col) const;
    void RemoveBuildingForPanel(int row, int col, const char* failure);
    void ClosePanelOn(int row, int col);
    const Mission* RunningMission() const;
    void PlaySound(int audioEvent) const;

    Game* _game = nullptr;
    const SessionState* _session = nullptr;
    const EntitiesDatabase* _catalogue = nullptr;
    std::shared_ptr<engine::LookLibrary> _looks = std::make_shared<engine::LookLibrary>();
    std::string _tileset;
    engine::Ref<engine::GameObject> _tiles;
    engine::Ref<engine::GameObject> _structures;
    MapChunks _chunks;
    std::vector<engine::Ref<MapObject>> _surface;
    std::vector<engine::Ref<MapObject>> _buildings;
    int _rows = 0;
    int _cols = 0;
    std::map<std::pair<int, int>, engine::Ref<MapObject>> _fantoms;  // by (column, row)
    std::map<std::pair<int, int>, StatusIcons> _statusIcons;         // by (row, column)
    std::shared_ptr<engine::Material> _ghostAllowed;
    std::shared_ptr<engine::Material> _ghostProhibited;
    std::shared_ptr<engine::Material> _selected;
    std::vector<std::string> _missingLooks;
    std::vector<engine::Subscription> _subscriptions;
};
