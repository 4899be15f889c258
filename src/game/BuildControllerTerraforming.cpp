// The terraforming side of the build controller: choosing a shape, turning it, previewing it under
// the centre of the screen and applying it.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/BuildController.h"
#include "game/GameManager.h"
#include "model/ScoreChange.h"
#include "model/ScoreContext.h"
#include "model/ScoreUI.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/BuildControlsUI.h"
#include "ui/InfoPanelUI.h"
#include "ui/MapUI.h"
#include "ui/MessageCanvasUI.h"
#include "ui/TerraformingPanel.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int Rows(const BuildController::ShapeGrid& grid) { return static_cast<int>(grid.size()); }
int Cols(const BuildController::ShapeGrid& grid) {
    return grid.empty() ? 0 : static_cast<int>(grid.front().size());
}

// Appends the cell unless the list has it: the order of first appearance is the order of the
// refreshes, and so of the map view's draws.
void AddOnce(std::vector<Coord>& cells, const Coord& cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

}  // namespace

Coord BuildController::CoveredCell(const ShapeGrid& shape, int i, int j, Coord centre) {
    return Coord(centre.row + (Cols(shape) - 1) / 2 - j, centre.col + (Rows(shape) - 1) / 2 - i);
}

std::optional<BuildController::ShapeGrid> BuildController::MakeShape(const Game::Shape& kinds) {
    int o = 0;
    int p = 0;
    switch (kinds.size()) {
        case 1:
            o = 1, p = 1;
            break;
        case 2:
            o = 1, p = 2;
            break;
        case 3:
            o = 1, p = 3;
            break;
        case 4:
            o = 2, p = 2;
            break;
        case 6:
            o = 2, p = 3;
            break;
        case 9:
            o = 3, p = 3;
            break;
        default:
            return std::nullopt;
    }
    ShapeGrid grid(static_cast<std::size_t>(o), std::vector<Game::Terraforming>(static_cast<std::size_t>(p)));
    for (std::size_t k = 0; k < kinds.size(); ++k)
        grid[k / static_cast<std::size_t>(p)][k % static_cast<std::size_t>(p)] = kinds[k];
    return grid;
}

bool BuildController::ContainsWater(const ShapeGrid& shape) {
    for (const auto& row : shape) {
        if (std::find(row.begin(), row.end(), Game::Terraforming::Water) != row.end()) return true;
    }
    return false;
}

void BuildController::SelectTerraform(int panelIndex) {
    if (!controls || panelIndex < 0 ||
        static_cast<std::size_t>(panelIndex) >= controls->terraformingPanels.size())
        return;
    TerraformingPanel* panel = controls->terraformingPanels[static_cast<std::size_t>(panelIndex)].Get();
    if (!panel) return;
    _terraformBarter = nullptr;
    Terraform(panel->types, panel->terraformingType);
}

void BuildController::SelectFeatureTerraform(const Game::Shape& kinds, const TerraformBarter& terraBarter,
                                             Game::TerraformingType terraType) {
    _terraformBarter = &terraBarter;
    Terraform(kinds, terraType);
}

void BuildController::Terraform(const Game::Shape& kinds, Game::TerraformingType terType) {
    _terraformingType = terType;
    if (_state == State::Building) CleanUpBuilding();
    _state = State::Terraforming;
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    _prevFantom.reset();
    std::optional<ShapeGrid> grid = MakeShape(kinds);
    if (!grid) {
        engine::Log::Info("Unknown terraforming size " + std::to_string(kinds.size()));
        _state = State::Nothing;
        return;
    }
    _transformType = std::move(*grid);
    if (panelInfo) {
        panelInfo->ShowTerraforming(kinds);
        panelInfo->gameObject().SetActive(true);
    }
    if (controls) {
        Show(controls->panelTerraformingRotate, true);
        Show(controls->buttonApply, true);
        Show(controls->buttonCancel, true);
    }
    TerraformingSelected.Raise();
}

void BuildController::RotateLeft() {
    const int o = Rows(_transformType);
    const int p = Cols(_transformType);
    ShapeGrid rotated(static_cast<std::size_t>(p),
                      std::vector<Game::Terraforming>(static_cast<std::size_t>(o)));
    for (int r = 0; r < p; ++r) {
        for (int c = 0; c < o; ++c)
            rotated[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                _transformType[static_cast<std::size_t>(c)][static_cast<std::size_t>(p - 1 - r)];
    }
    _transformType = std::move(rotated);
    _prevFantom.reset();
}

void BuildController::RotateRight() {
    const int o = Rows(_transformType);
    const int p = Cols(_transformType);
    ShapeGrid rotated(static_cast<std::size_t>(p),
                      std::vector<Game::Terraforming>(static_cast<std::size_t>(o)));
    for (int i = 0; i < o; ++i) {
        for (int j = 0; j < p; ++j)
            rotated[static_cast<std::size_t>(j)][static_cast<std::size_t>(o - 1 - i)] =
                _transformType[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    _transformType = std::move(rotated);
    _prevFantom.reset();
}

void BuildController::Flip() {
    for (auto& row : _transformType) std::reverse(row.begin(), row.end());
    _prevFantom.reset();
}

void BuildController::PreviewTerraforming() {
    Game* game = RunningGame();
    const std::optional<Coord> centre = CentreCell();
    if (!game || !centre || (_prevFantom && *_prevFantom == *centre)) return;
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    const Map& map = game->GetMap();
    bool allAllowed = true;
    bool anyInside = false;
    for (int i = 0; i < Rows(_transformType); ++i) {
        for (int j = 0; j < Cols(_transformType); ++j) {
            const Coord cell = CoveredCell(_transformType, i, j, *centre);
            const Game::Terraforming kind =
                _transformType[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            const Map::Surface current =
                map.InRange(cell.row, cell.col) ? map.GetSurface(cell.row, cell.col) : Map::Surface::Empty;
            const auto [result, next] = game->TryApplyTerraforming(cell.row, cell.col, kind, current);
            if (result != Game::CanTerraformResult::OutOfMapRange) anyInside = true;
            bool prohibited = false;
            std::string text;
            if (next == Map::Surface::Empty) {
                prohibited = true;
                if (result == Game::CanTerraformResult::NotInSpecificCell)
                    text = LanguagesManager::Localize("$Game_MessagePanel_NotInSpecificCell");
                if (result == Game::CanTerraformResult::Success)
                    text = LanguagesManager::Localize("$Game_MessagePanel_IncompatibleTerrain");
                if (result != Game::CanTerraformResult::OutOfMapRange) allAllowed = false;
            }
            const Map::Building building =
                map.InRange(cell.row, cell.col) ? map.GetBuilding(cell.row, cell.col) : Map::Building::Empty;
            if (building != Map::Building::Empty) {
                using B = Map::Building;
                using S = Map::Surface;
                const bool blocks =
                    next == S::Rock ||
                    (current == S::Minerals && building == B::Factory && next != S::Minerals) ||
                    (next == S::Wasteland && building != B::Communications) ||
                    (current == S::Water && next != S::Water) ||
                    (next == S::Water && building != B::Pump && building != B::Communications) ||
                    (next == S::Minerals && building != B::Factory);
                if (blocks) {
                    prohibited = true;
                    allAllowed = false;
                    text = LanguagesManager::Localize("$Game_MessagePanel_ConstructionBlocks");
                }
            }
            if (mapUI) mapUI->ShowFantom(cell.row, cell.col, next, kind, prohibited, false);
            if (!allAllowed && !text.empty() && messageCanvasUI)
                messageCanvasUI->ShowMessage(text, MapUI::OffsetForTile(centre->row, centre->col));
        }
    }
    _prevFantom = centre;
    if (controls) Show(controls->buttonApply, allAllowed && anyInside);
}

void BuildController::ApplyTerraformingShape() {
    Game* game = RunningGame();
    if (!game || !_prevFantom) return;
    // A lab trade is paid when its shape is applied: one that cannot be paid any more (the stock went
    // meanwhile) changes nothing, instead of giving the shape for free.
    if (_terraformBarter && !GameManager::CanAfford(*game, _terraformBarter->youGive)) {
        engine::Log::Error("Terraform barter cannot be applied! Not enough resources");
        CleanUpTerraforming();
        _state = State::Nothing;
        _terraformBarter = nullptr;
        return;
    }
    Map& map = game->GetMap();
    game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
    std::vector<Coord> water;
    std::vector<Coord> lostWater;
    std::vector<Coord> covered;
    for (int i = 0; i < Rows(_transformType); ++i) {
        for (int j = 0; j < Cols(_transformType); ++j) {
            const Coord cell = CoveredCell(_transformType, i, j, *_prevFantom);
            if (!map.InRange(cell.row, cell.col)) continue;
            covered.push_back(cell);
            const Map::Surface from = map.GetSurface(cell.row, cell.col);
            const Map::Surface to = game->ApplyTerraforming(
                _transformType[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], from);
            map.UpdateSurface(cell.row, cell.col, to);
            if (to == Map::Surface::Water) {
                AddOnce(water, cell);
            } else if (from == Map::Surface::Water) {
                AddOnce(lostWater, cell);
            }
            const int score = entitiesDatabase ? entitiesDatabase->ScoreForTerraforming(from, to) : 0;
            if (score > 0) {
                const ScoreChange change(
                    score, ScoreReason::TerraformingPositive,
                    ScoreContext::ForTerraformingPositive(game->turnNumber, cell.row, cell.col, from, to));
                if (ScoreUI::AddScore(change)) game->actionScoreUpdate.Raise();
            }
        }
    }
    auto rewater = [&](const std::vector<Coord>& cells) {
        if (cells.empty()) return;
        map.RecomputeFeatures(false);
        for (const Coord& cell : cells) map.RecomputeNeighbours(cell.row, cell.col);
    };
    rewater(water);
    water.clear();
    std::vector<Coord> land;
    for (const Coord& cell : covered) {
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const Coord near(cell.row + dr, cell.col + dc);
                if (!map.InRange(near.row, near.col)) continue;
                if (map.GetSurface(near.row, near.col) == Map::Surface::Water) AddOnce(water, near);
                if (map.GetSurface(near.row, near.col) == Map::Surface::Land) AddOnce(land, near);
            }
        }
    }
    rewater(water);
    if (!lostWater.empty()) map.RecomputeFeatures(true);
    for (const Coord& cell : land)
        map.UpdateSurface(cell.row, cell.col, map.GetSurface(cell.row, cell.col), true);
    const Game::TerraformingType type = _terraformingType;
    const TerraformBarter* barter = _terraformBarter;
    CleanUpTerraforming();
    _state = State::Nothing;
    std::optional<TerraformBarterCoord> trade;
    if (barter)
        trade = TerraformBarterCoord{barter, game->TerraformingLabCoord.row, game->TerraformingLabCoord.col};
    if (gameUI) gameUI->ApplyTerraforming(type, trade);
    game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
    // The figures were held back while the ground changed: one full recompute, with its event, so the
    // counters, the build buttons and the saved game all see what the new ground gives.
    game->RecomputeStatsCompletely();
    if (controls)
        Show(controls->terraformingPanel,
             game->AvailableTerraforming(0) > 0 || game->AvailableExtraTerraforming(0) > 0);
    _terraformBarter = nullptr;
    SetButtonBuildInteractable();
}

void BuildController::CleanUpTerraforming() {
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    _prevFantom.reset();
    _transformType.clear();
    if (panelInfo) panelInfo->gameObject().SetActive(false);
    if (controls) {
        Show(controls->panelTerraformingRotate, false);
        Show(controls->buttonApply, false);
        Show(controls->buttonCancel, false);
    }
}
