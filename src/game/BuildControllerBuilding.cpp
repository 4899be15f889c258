// The building side of the build controller: the preview on the centre cell with its hint and
// markers, and the placement.
#include "engine/scene/GameObject.h"
#include "game/BuildController.h"
#include "game/GameManager.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/Surface.h"
#include "text/LanguagesManager.h"
#include "ui/BuildControlsUI.h"
#include "ui/MapObject.h"
#include "ui/MapUI.h"
#include "ui/MessageCanvasUI.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

using Result = Game::CanBuildResult;

// The hint of a type check's answer; none for the answers that are not the type check's.
const char* TypeHint(Result result) {
    switch (result) {
        case Result::StarshipMissing:
            return "$Game_MessagePanel_StarshipMissing";
        case Result::NotEnoughResource:
            return "$Game_MessagePanel_NotEnoughResource";
        case Result::NotEnoughEnergy:
            return "$Game_MessagePanel_NotEnoughEnergy";
        case Result::NotEnoughFreeWorkers:
            return "$Game_MessagePanel_NotEnoughFreeWorkers";
        default:
            return nullptr;
    }
}

// The hint of a cell check's answer; none for the answers that are not the cell check's.
const char* CellHint(Result result) {
    switch (result) {
        case Result::NoCommunications:
            return "$Game_MessagePanel_NoCommunications";
        case Result::NoTunnels:
            return "$Game_MessagePanel_NoTunnels";
        case Result::WrongTerrain:
            return "$Game_MessagePanel_WrongTerrain";
        case Result::TileOccupiedByBuilding:
            return "$Game_MessagePanel_TileOccupiedByBuilding";
        case Result::NotInSpecificCell:
            return "$Game_MessagePanel_NotInSpecificCell";
        default:
            return nullptr;
    }
}

}  // namespace

const char* BuildController::HintKey(Game::CanBuildResult typeCheck, Game::CanBuildResult cellCheck) {
    const char* key = TypeHint(typeCheck);
    if (const char* own = CellHint(cellCheck)) key = own;
    return key;
}

bool BuildController::Allowed(const Coord& cell, Game::CanBuildResult* typeCheck,
                              Game::CanBuildResult* cellCheck) const {
    const Game* game = RunningGame();
    if (!game) return false;
    const Result type = game->CanBuild(_buildingType, false, false);
    const Result here = game->CanBuild(cell.row, cell.col, _buildingType);
    if (typeCheck) *typeCheck = type;
    if (cellCheck) *cellCheck = here;
    return type == Result::Success && here == Result::Success && game->turnConstructionsCount > 0;
}

void BuildController::PreviewBuilding(bool force) {
    Game* game = RunningGame();
    const std::optional<Coord> cell = CentreCell();
    if (!game || !cell || (!force && _prevFantom && *_prevFantom == *cell)) return;
    Result type = Result::Success;
    Result here = Result::Success;
    const bool allowed = Allowed(*cell, &type, &here);
    if (mapUI) mapUI->ShowFantom(cell->row, cell->col, allowed, _buildingType);
    _prevFantom = cell;
    if (controls) {
        Show(controls->buttonApply, allowed);
        Show(controls->buttonApplyAndContinue, allowed && _buildingType != Map::Building::Starship);
        Show(controls->buttonCancel, true);
    }
    RefreshRequiredCellMarkers();
    if (allowed) {
        if (messageCanvasUI) messageCanvasUI->Disable();
        BuildingOnPosition.Raise();
    } else if (const char* key = HintKey(type, here); key && messageCanvasUI) {
        // With no text of either check (only the constructions are used up) the hint stays as it was.
        messageCanvasUI->ShowMessage(LanguagesManager::Localize(key),
                                     MapUI::OffsetForTile(cell->row, cell->col));
    }
    ShowNeighbourMarkers(*cell, allowed);
}

void BuildController::RefreshRequiredCellMarkers() {
    const Game* game = RunningGame();
    if (!game) return;
    // The cells themselves are compared: a checklist line may move the cells and keep their number.
    std::vector<engine::Ref<engine::GameObject>> live;
    for (const auto& marker : _specificCellIndicators) {
        if (marker) live.push_back(marker);
    }
    if (game->SpecificBuildCells == _specificCells && live.size() == _specificCellIndicators.size()) return;
    ClearMarkers(_specificCellIndicators);
    _specificCells = game->SpecificBuildCells;
    if (!mapUI) return;
    for (const Coord& cell : _specificCells) {
        if (engine::GameObject* marker = mapUI->CreateLook(requiredCellMarkerLook, mapUI->Root(),
                                                           MapUI::OffsetForTile(cell.row, cell.col)))
            _specificCellIndicators.emplace_back(marker);
    }
}

void BuildController::ShowNeighbourMarkers(const Coord& cell, bool allowed) {
    ClearMarkers(_neighbourBonuses);
    if (!mapUI) return;
    const int row = cell.row;
    const int col = cell.col;
    if (_buildingType != Map::Building::Communications && _buildingType != Map::Building::Tunnel) {
        const Coord around[4] = {{row + 1, col}, {row - 1, col}, {row, col + 1}, {row, col - 1}};
        for (const Coord& next : around) {
            MapObject* building = mapUI->GetMapBuilding(next.row, next.col);
            if (!building || !building->buildingRef || building->buildingRef->id != _buildingType) continue;
            if (engine::GameObject* marker =
                    mapUI->CreateLook(bonusMarkerLook, building->gameObject(), glm::vec3(0.0f)))
                _neighbourBonuses.emplace_back(marker);
        }
    }
    if (!allowed || !Game::GetInfo(_buildingType).supressWaterFeature) return;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            MapObject* tile = mapUI->GetMapSurface(row + dr, col + dc);
            if (!tile || !tile->surfaceRef || tile->surfaceRef->id != Map::Surface::Land ||
                tile->surfaceRef->condition != Surface::Condition::Watered)
                continue;
            // On the ground, whichever way the tile is turned.
            if (engine::GameObject* marker = mapUI->CreateLook(dryOutMarkerLook, mapUI->Root(),
                                                               MapUI::OffsetForTile(row + dr, col + dc)))
                _neighbourBonuses.emplace_back(marker);
        }
    }
}

BuildController::Placement BuildController::PlaceBuilding() {
    Game* game = RunningGame();
    const std::optional<Coord> centre = CentreCell();
    if (!game || !gameUI || !centre) return Placement::NotAllowed;
    // The shown preview may be a frame old (another type was just chosen, the map just moved): the
    // cell under the centre is checked again, and a cell that does not take the building is previewed
    // instead of built on.
    if (!Allowed(*centre, nullptr, nullptr)) {
        PreviewBuilding(true);
        return Placement::NotAllowed;
    }
    const Map::Building type = _buildingType;
    if (!game->DoBuild(centre->row, centre->col, type)) {
        // The rules refused it and logged why: nothing was built, so nothing is switched off.
        CleanUpBuilding();
        return Placement::Refused;
    }
    const std::vector<Map::BuildingInfo> first{{type, centre->row, centre->col}};
    game->CompensateNegativeEnergyDisablingStructures(gameUI->orderedForDisableEnergy, &first);
    game->CompensateNegativeWorkersDisablingStructures(gameUI->orderedForDisableWorkers, &first);
    CleanUpBuilding();
    return Placement::Placed;
}
