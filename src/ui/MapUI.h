#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/render/LookLibrary.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Coord.h"
#include "model/Game.h"
#include "model/Grid.h"
#include "model/Map.h"

class EntitiesDatabase;
class InfoPanelUI;
class MapObject;
class SessionState;
struct Mission;

// The 3D map view: one tile per cell, one building object per occupied cell, link pieces between
// connected buildings, the placement ghosts and the status icons over buildings that do not work. Built
// once from the running game, it then follows the model only through the map's and the rules object's
// events. A tap on a cell shows it in the cell panel, whose switch, demolish and undo it carries out.
class MapUI : public engine::Component {
public:
    enum class Direction { Down = 0, Left = 1, Up = 2, Right = 3 };

    engine::Ref<InfoPanelUI> infoPanelUI;
    // The camera's focus, given by the controller that owns the camera: (world point, seconds; 0 at once).
    std::function<void(glm::vec3, float)> focusOn;
    // Asks the controller to save the game (the reason), after a switch that changed the water.
    engine::Event<const std::string&> saveRequested;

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

    void Tap(int row, int col);
    void InfoPanelDisableToggle();
    void FacilityDeconstructionConfirmed();
    void FacilityUndoConfirmed();

    void ShowFantom(int row, int col, bool allowed, Map::Building building);
    void ShowFantom(int row, int col, Map::Surface s, Game::Terraforming t, bool isProhibited,
                    bool potentiallyWatered);
    void HideFantom();
    bool IsFantomPresent(int row, int col) const;
    void CheckForBuildingStatus(Map::Building building, int row, int col);

    const engine::LookLibrary& Looks() const { return _looks; }
    // The tileset the view draws ("moon", "mars").
    const std::string& Tileset() const { return _tileset; }

private:
    void MapBuildingUpdate(int row, int col);
    void MapSurfaceUpdate(int row, int col, Map::Surface old);
    void MapSizeUpdate(int rows, int cols);
    // The cell of the building the cell panel shows, or none (a cell outside the map is logged after
    // `failure`).
    std::optional<Coord> PanelBuilding(const char* failure) const;
    engine::GameObject& Root(const char* name, engine::Ref<engine::GameObject>& slot);
    const Mission* RunningMission() const;

    Game* _game = nullptr;
    const SessionState* _session = nullptr;
    const EntitiesDatabase* _catalogue = nullptr;
    engine::LookLibrary _looks;
    std::string _tileset;
    engine::Ref<engine::GameObject> _tiles;
    engine::Ref<engine::GameObject> _structures;
    engine::Ref<engine::GameObject> _ghosts;
    std::vector<engine::Ref<MapObject>> _surface;
    std::vector<engine::Ref<MapObject>> _buildings;
    int _rows = 0;
    int _cols = 0;
    std::map<std::pair<int, int>, engine::Ref<engine::GameObject>> _fantoms;
    std::vector<engine::Subscription> _subscriptions;
};
