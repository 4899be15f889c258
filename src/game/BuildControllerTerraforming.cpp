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

using Grid = BuildController::ShapeGrid;

// Dimension 0 is counted by the outer vector and dimension 1 by the first inner one, so every
// inner vector must have the same length. An empty grid counts as 0 by 0 and the loops over it do
// nothing.
int Rows(const Grid& grid) { return static_cast<int>(grid.size()); }
int Cols(const Grid& grid) { return grid.empty() ? 0 : static_cast<int>(grid.front().size()); }
Game::Terraforming At(const Grid& grid, int i, int j) {
    return grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// Appends the cell unless the list has it: the order of first appearance is the order of the
// refreshes, and so of the map view's draws.
void AddOnce(std::vector<Coord>& cells, const Coord& cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

}  // namespace

// The number of kinds alone decides the grid: 1 to 4, 6 and 9 kinds have one, while 0, 5, 7, 8 and
// anything above 9 give none. Four kinds become a 2 by 2 block, not a line.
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
    // The kinds fill the grid one inner vector after the other. With six kinds p is 3, so kind 4
    // goes to [4 / 3][4 % 3], which is [1][1].
    for (std::size_t k = 0; k < kinds.size(); ++k)
        grid[k / static_cast<std::size_t>(p)][k % static_cast<std::size_t>(p)] = kinds[k];
    return grid;
}

// Looks at the kinds in the shape, not at what the map would become: a Water kind still counts
// when its cell refuses it.
bool BuildController::ContainsWater(const ShapeGrid& shape) {
    for (const auto& row : shape) {
        if (std::find(row.begin(), row.end(), Game::Terraforming::Water) != row.end()) return true;
    }
    return false;
}

// The dimensions swap, so an O by P grid comes out P by O. A 1 by 3 shape {a, b, c} becomes 3 by
// 1, and since entry r is taken from p - 1 - r it reads c, b, a. RotatedRight undoes this turn
// exactly.
BuildController::ShapeGrid BuildController::RotatedLeft(const ShapeGrid& shape) {
    const int o = Rows(shape);
    const int p = Cols(shape);
    ShapeGrid rotated(static_cast<std::size_t>(p),
                      std::vector<Game::Terraforming>(static_cast<std::size_t>(o)));
    for (int r = 0; r < p; ++r) {
        for (int c = 0; c < o; ++c)
            rotated[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = At(shape, c, p - 1 - r);
    }
    return rotated;
}

// The same 1 by 3 shape {a, b, c} becomes 3 by 1 reading a, b, c here: [i][j] moves to [j][o - 1 -
// i]. Four turns the same way give the first grid back.
BuildController::ShapeGrid BuildController::RotatedRight(const ShapeGrid& shape) {
    const int o = Rows(shape);
    const int p = Cols(shape);
    ShapeGrid rotated(static_cast<std::size_t>(p),
                      std::vector<Game::Terraforming>(static_cast<std::size_t>(o)));
    for (int i = 0; i < o; ++i) {
        for (int j = 0; j < p; ++j)
            rotated[static_cast<std::size_t>(j)][static_cast<std::size_t>(o - 1 - i)] = At(shape, i, j);
    }
    return rotated;
}

// Reverses dimension 1 only. CoveredCell lays that dimension along the map's rows, so the shape is
// mirrored there, and a shape with P of 1 does not change.
BuildController::ShapeGrid BuildController::Flipped(const ShapeGrid& shape) {
    ShapeGrid flipped = shape;
    for (auto& row : flipped) std::reverse(row.begin(), row.end());
    return flipped;
}

// The axes cross: j moves along map rows and i along map columns, both towards lower numbers. A 1
// by 3 shape centred on (5, 5) covers (6, 5), (5, 5) and (4, 5). The halves are whole-number
// divisions, so an even size leans to the lower side: 2 by 2 on (5, 5) covers rows 5 and 4 and
// columns 5 and 4. The preview and the applying both go through here, which keeps them on the same
// cells.
Coord BuildController::CoveredCell(const ShapeGrid& shape, int i, int j, Coord centre) {
    return Coord(centre.row + (Cols(shape) - 1) / 2 - j, centre.col + (Rows(shape) - 1) / 2 - i);
}

// The caller passes the surface before and after. A Pump on Water, for example, allows the cell to
// stay Water but blocks a change to Land, and Communications on Land allows Wasteland or Water but
// blocks Rock or Minerals.
bool BuildController::ConstructionBlocks(Map::Surface current, Map::Surface next, Map::Building building) {
    using B = Map::Building;
    using S = Map::Surface;
    if (building == B::Empty) return false;
    // Rock as the result blocks for every building, whatever the surface was before. The other
    // clauses name the buildings they let through, so a new building type is blocked by them
    // unless it is added there.
    return next == S::Rock || (current == S::Minerals && building == B::Factory && next != S::Minerals) ||
           (next == S::Wasteland && building != B::Communications) ||
           (current == S::Water && next != S::Water) ||
           (next == S::Water && building != B::Pump && building != B::Communications) ||
           (next == S::Minerals && building != B::Factory);
}

void BuildController::PopulateTerraforming(Game::TerraformingType terType,
                                           const std::vector<Game::Shape>& shapes) {
    if (!controls) return;
    if (shapes.empty()) {
        Show(controls->terraformingPanel, false);
        return;
    }
    // At most three cards are filled, and shapes beyond the cards are not offered. Cards beyond
    // the shapes are hidden so that they do not keep an earlier offer.
    for (std::size_t i = 0; i < controls->terraformingPanels.size() && i < 3; ++i) {
        TerraformingPanel* panel = controls->terraformingPanels[i].Get();
        if (!panel) continue;
        if (i < shapes.size()) {
            // The card holds the offer from here on: SelectTerraform reads the kinds and the type
            // back from it when the card is chosen.
            panel->types = shapes[i];
            panel->terraformingType = terType;
            panel->gameObject().SetActive(true);
            panel->Reset();
        } else {
            panel->gameObject().SetActive(false);
        }
    }
    Show(controls->terraformingPanel, true);
}

// An index without a card is ignored and the current selection stays as it is.
void BuildController::SelectTerraform(int panelIndex) {
    if (!controls || panelIndex < 0 ||
        static_cast<std::size_t>(panelIndex) >= controls->terraformingPanels.size())
        return;
    TerraformingPanel* panel = controls->terraformingPanels[static_cast<std::size_t>(panelIndex)].Get();
    if (!panel) return;
    // An ordinary offer must not carry the barter of an earlier lab selection, or applying it
    // would check that price and report a trade.
    _terraformBarter = nullptr;
    Terraform(panel->types, panel->terraformingType);
}

// Only the barter's address is kept, so the barter has to live until the shape is applied or
// another selection replaces it.
void BuildController::SelectFeatureTerraform(const Game::Shape& kinds, const TerraformBarter& terraBarter,
                                             Game::TerraformingType terraType) {
    _terraformBarter = &terraBarter;
    Terraform(kinds, terraType);
}

// Both ways of choosing a shape end here. The barter pointer is the caller's business and has to
// be set before the call.
void BuildController::Terraform(const Game::Shape& kinds, Game::TerraformingType terType) {
    _terraformingType = terType;
    // The building preview is cleaned up before the new state is written, so Terraforming is the
    // state that remains.
    if (_state == State::Building) CleanUpBuilding();
    _state = State::Terraforming;
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    // With no previous cell the next preview is drawn even if the map has not moved since the last
    // one.
    _prevFantom.reset();
    std::optional<ShapeGrid> grid = MakeShape(kinds);
    if (!grid) {
        engine::Log::Info("Unknown terraforming size " + std::to_string(kinds.size()));
        // Nothing can be previewed: the controls of a shape stay hidden.
        CleanUpTerraforming();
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
        // Shown for now; ShowShapePreview sets this button again from whether the shape fits under
        // the centre.
        Show(controls->buttonApply, true);
        Show(controls->buttonCancel, true);
    }
    TerraformingSelected.Raise();
}

// A turn changes the covered cells while the centre stays put, and PreviewTerraforming skips an
// unchanged centre. Forgetting the previous cell makes it draw the turned shape; RotateRight and
// Flip rely on the same thing.
void BuildController::RotateLeft() {
    _transformType = RotatedLeft(_transformType);
    _prevFantom.reset();
}

void BuildController::RotateRight() {
    _transformType = RotatedRight(_transformType);
    _prevFantom.reset();
}

void BuildController::Flip() {
    _transformType = Flipped(_transformType);
    _prevFantom.reset();
}

// Without force the work is done only when the centre has reached another cell. Force is for
// redrawing over the same cell.
void BuildController::PreviewTerraforming(bool force) {
    const std::optional<Coord> centre = CentreCell();
    if (!RunningGame() || !centre || (!force && _prevFantom && *_prevFantom == *centre)) return;
    ShowShapePreview(*centre);
}

// A trial run: each covered cell is asked what it would become, and nothing is written to the map.
// One refusing cell refuses the whole shape, yet the loop goes on so that every cell inside the
// map gets its look.
bool BuildController::ShowShapePreview(const Coord& centre) {
    Game* game = RunningGame();
    if (!game || _transformType.empty()) return false;
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    const Map& map = game->GetMap();
    const bool hasWater = ContainsWater(_transformType);
    std::vector<Coord> newWater;
    bool allAllowed = true;
    bool anyInside = false;
    for (int i = 0; i < Rows(_transformType); ++i) {
        for (int j = 0; j < Cols(_transformType); ++j) {
            const Coord cell = CoveredCell(_transformType, i, j, centre);
            // Cells past any edge of the map are no part of the change: never looked at, never refusing.
            if (!map.InRange(cell.row, cell.col)) continue;
            anyInside = true;
            const Game::Terraforming kind = At(_transformType, i, j);
            const Map::Surface current = map.GetSurface(cell.row, cell.col);
            const auto [result, next] = game->TryApplyTerraforming(cell.row, cell.col, kind, current);
            bool prohibited = false;
            std::string text;
            // Empty as the resulting surface means that the kind cannot be applied to this cell.
            if (next == Map::Surface::Empty) {
                prohibited = true;
                allAllowed = false;
                text = LanguagesManager::Localize(result == Game::CanTerraformResult::NotInSpecificCell
                                                      ? "$Game_MessagePanel_NotInSpecificCell"
                                                      : "$Game_MessagePanel_IncompatibleTerrain");
            }
            // Checked after the terrain so that its text replaces the terrain's when both refuse
            // the same cell.
            if (ConstructionBlocks(current, next, map.GetBuilding(cell.row, cell.col))) {
                prohibited = true;
                allAllowed = false;
                text = LanguagesManager::Localize("$Game_MessagePanel_ConstructionBlocks");
            }
            bool watered = false;
            // Only a cell that ends as Land can look watered by the shape itself. The neighbours
            // are taken from the grid, because the map does not yet hold the shape's water.
            if (result == Game::CanTerraformResult::Success && next == Map::Surface::Land && hasWater) {
                for (const auto& [di, dj] : kDirections) {
                    const int ni = i + di;
                    const int nj = j + dj;
                    if (ni < 0 || nj < 0 || ni >= Rows(_transformType) || nj >= Cols(_transformType))
                        continue;
                    const Coord near = CoveredCell(_transformType, ni, nj, centre);
                    if (!map.InRange(near.row, near.col)) continue;
                    // The neighbour is tried again instead of remembered, since it may come later
                    // in the loop: cell [0][0] has to know about [0][1] before that one is
                    // visited.
                    if (game->TryApplyTerraforming(near.row, near.col, At(_transformType, ni, nj),
                                                   map.GetSurface(near.row, near.col))
                            .second == Map::Surface::Water) {
                        watered = true;
                        break;
                    }
                }
            }
            if (mapUI) mapUI->ShowFantom(cell.row, cell.col, next, kind, prohibited, watered);
            if (next == Map::Surface::Water) AddOnce(newWater, cell);
            RefreshRequiredCellMarkers();
            // The flag covers all cells so far, so an allowed cell after a refused one has no text
            // and leaves the shown hint alone.
            if (allAllowed) {
                if (messageCanvasUI) messageCanvasUI->Disable();
            } else if (!text.empty() && messageCanvasUI) {
                // The hint that stays is the last prohibited cell's, in the order of the loop.
                messageCanvasUI->ShowMessage(text, MapUI::OffsetForTile(centre.row, centre.col));
            }
        }
    }
    // Dry land just outside the shape that the new water will water shows it watered.
    for (const Coord& water : newWater) {
        // The pair is read as column then row here. The eight steps are the same set either way
        // round, so no neighbour is missed.
        for (const auto& [dc, dr] : kDirections) {
            const int row = water.row + dr;
            const int col = water.col + dc;
            if (!map.InRange(row, col) || map.GetSurface(row, col) != Map::Surface::Land ||
                map.IsWateredAdvanced(row, col) != Map::WaterProvided::NoWater)
                continue;
            // Cells that already have a preview keep it: the shape's own cells, and outside cells
            // reached earlier from another water cell.
            if (mapUI && !mapUI->IsFantomPresent(row, col))
                mapUI->ShowFantom(row, col, Map::Surface::Land, Game::Terraforming::Empty, false, true);
        }
    }
    _prevFantom = centre;
    // A shape lying wholly off the map is refused by no cell, so allAllowed alone would let it be
    // applied.
    _shapeApplicable = allAllowed && anyInside;
    if (controls) Show(controls->buttonApply, _shapeApplicable);
    return _shapeApplicable;
}

// Writes the shape to the map, settles water and land around it, then closes the selection and
// reports it. It asks neither _shapeApplicable nor ConstructionBlocks, so the caller must already
// know that the shape fits at this centre.
void BuildController::ApplyTerraformingShape(const Coord& centre) {
    Game* game = RunningGame();
    if (!game) return;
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
    const EntitiesDatabase* catalogue = Catalogue();
    // Has to be set before the first surface changes and stays until the game UI has been told, so
    // that the steps between run in the reduced mode.
    game->recomputeStatsMode = Game::StatsUpdateMode::UpdateLogicOnly;
    std::vector<Coord> water;
    std::vector<Coord> lostWater;
    std::vector<Coord> covered;
    for (int i = 0; i < Rows(_transformType); ++i) {
        for (int j = 0; j < Cols(_transformType); ++j) {
            const Coord cell = CoveredCell(_transformType, i, j, centre);
            if (!map.InRange(cell.row, cell.col)) continue;
            covered.push_back(cell);
            // Read before the update: the lost water and the score both depend on the old surface.
            const Map::Surface from = map.GetSurface(cell.row, cell.col);
            const Map::Surface to = game->ApplyTerraforming(At(_transformType, i, j), from);
            map.UpdateSurface(cell.row, cell.col, to);
            if (to == Map::Surface::Water) {
                AddOnce(water, cell);
            } else if (from == Map::Surface::Water) {
                AddOnce(lostWater, cell);
            }
            const int score = catalogue ? catalogue->ScoreForTerraforming(from, to) : 0;
            // Only a positive score is recorded, and without a catalogue it is 0. The event is
            // raised only when AddScore accepts the change.
            if (score > 0) {
                const ScoreChange change(
                    score, ScoreReason::TerraformingPositive,
                    ScoreContext::ForTerraformingPositive(game->turnNumber, cell.row, cell.col, from, to));
                if (ScoreUI::AddScore(change)) game->actionScoreUpdate.Raise();
            }
        }
    }
    // The features are recomputed once for the whole list and then the neighbours of each cell in
    // list order. An empty list costs nothing.
    auto rewater = [&](const std::vector<Coord>& cells) {
        if (cells.empty()) return;
        map.RecomputeFeatures(false);
        for (const Coord& cell : cells) map.RecomputeNeighbours(cell.row, cell.col);
    };
    rewater(water);
    // The list is used again for a wider pass, which also takes in water that was already there
    // beside the shape.
    water.clear();
    std::vector<Coord> land;
    // Each covered cell brings its 3 by 3 block, itself included. A line of three away from the
    // edges gives 27 looks but 15 different cells, so AddOnce keeps the repeats out.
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
    // Needed only when a Water cell became something else; new water is dealt with by the passes
    // above.
    if (!lostWater.empty()) map.RecomputeFeatures(true);
    // The surfaces are written back unchanged, as a refresh. This comes after the water passes so
    // that the land is redone with the water already settled.
    for (const Coord& cell : land)
        map.UpdateSurface(cell.row, cell.col, map.GetSurface(cell.row, cell.col), true);
    const Game::TerraformingType type = _terraformingType;
    const TerraformBarter* barter = _terraformBarter;
    // The grid is emptied here, so this must follow the last use of _transformType. The selection
    // is also closed before the game UI is told.
    CleanUpTerraforming();
    _state = State::Nothing;
    // Stays empty for an ordinary offer, which is how the game UI can tell a lab trade from one.
    std::optional<TerraformBarterCoord> trade;
    if (barter)
        trade = TerraformBarterCoord{barter, game->TerraformingLabCoord.row, game->TerraformingLabCoord.col};
    if (gameUI) gameUI->ApplyTerraforming(type, trade);
    game->recomputeStatsMode = Game::StatsUpdateMode::UpdateAll;
    // The figures were held back while the ground changed: one full recompute, with its event, so the
    // counters, the build buttons and the saved game all see what the new ground gives.
    game->RecomputeStatsCompletely();
    // The panel stays open while an ordinary or an extra shape is still to be had, counted after
    // the one just applied.
    if (controls)
        Show(controls->terraformingPanel,
             game->AvailableTerraforming(0) > 0 || game->AvailableExtraTerraforming(0) > 0);
    _terraformBarter = nullptr;
    SetButtonBuildInteractable();
}

// Leaves _state and _terraformBarter alone; the callers here set the state themselves afterwards.
// The empty grid makes ShowShapePreview return at once.
void BuildController::CleanUpTerraforming() {
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    _prevFantom.reset();
    _transformType.clear();
    _shapeApplicable = false;
    if (panelInfo) panelInfo->gameObject().SetActive(false);
    if (controls) {
        Show(controls->panelTerraformingRotate, false);
        Show(controls->buttonApply, false);
        Show(controls->buttonCancel, false);
    }
    ClearMarkers(_specificCellIndicators);
    // Must go together with the markers: a kept list could still equal the game's, and
    // RefreshRequiredCellMarkers would then find nothing to redraw although no marker is left.
    _specificCells.clear();
}
