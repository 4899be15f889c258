/*
 * Runs the player's building and terraforming modes between the controls and the game. A press on
 * a building button enters the Building state; Update then previews at the map cell under the
 * screen's centre until apply places it or cancel clears it. Terraforming goes through the same
 * apply and cancel buttons with its own preview. _state decides what a press means, and
 * _prevFantom remembers the cell last previewed, so it is reset when the choice changes. Whenever
 * the game's figures change, StatsUpdate refreshes the building buttons, the count of
 * constructions left and the main build button.
 */
#include "game/BuildController.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/core/Awaitables.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/GameManager.h"
#include "model/catalogue/Building.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "model/catalogue/TerraformBarter.h"
#include "text/LanguagesManager.h"
#include "ui/BuildControlsUI.h"
#include "ui/BuildingPanelUI.h"
#include "ui/ErrorMessageUI.h"
#include "ui/EventFunctions.h"
#include "ui/InfoPanelUI.h"
#include "ui/MapUI.h"
#include "ui/MessageCanvasUI.h"
#include "ui/TerraformBarterPanelUI.h"
#include "ui/ToggleActive.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

Game* BuildController::RunningGame() const { return gameUI ? gameUI->GetGame() : nullptr; }

// The controller's own catalogue wins over the one of the game's interface; the result is null
// when neither is set.
const EntitiesDatabase* BuildController::Catalogue() const {
    if (entitiesDatabase) return entitiesDatabase;
    return gameUI ? gameUI->entitiesDatabase : nullptr;
}

// Without controls it returns at once, so the trade panel's callback is not set either. The
// callbacks capture this object and are released in OnDestroy.
void BuildController::Awake() {
    if (!controls) return;
    BuildControlsUI& ui = *controls;
    // Keeps the label's designed colour, because StatsUpdate overwrites it when no constructions
    // are left and needs it again next turn.
    if (ui.textConstructionsCount) _textConstructionsColor = ui.textConstructionsCount->color;
    if (ui.buildButtonEvents)
        _subscriptions.push_back(ui.buildButtonEvents->OnOnEnable.Subscribe([this] { StatsUpdate(); }));
    _subscriptions.push_back(ui.applyPressed.Subscribe([this] { BuildOK(); }));
    _subscriptions.push_back(ui.applyAndContinuePressed.Subscribe([this] { BuildAndContinue(); }));
    _subscriptions.push_back(ui.cancelPressed.Subscribe([this] { CleanUp(); }));
    _subscriptions.push_back(ui.rotateLeftPressed.Subscribe([this] { RotateLeft(); }));
    _subscriptions.push_back(ui.rotateRightPressed.Subscribe([this] { RotateRight(); }));
    _subscriptions.push_back(ui.flipPressed.Subscribe([this] { Flip(); }));
    _subscriptions.push_back(
        ui.terraformingPanelPressed.Subscribe([this](int index) { SelectTerraform(index); }));
    if (terraformBarterPanel) {
        terraformBarterPanel->selectFeatureTerraform =
            [this](const Game::Shape& shape, const TerraformBarter& barter, Game::TerraformingType type) {
                SelectFeatureTerraform(shape, barter, type);
            };
    }
}

// The game is asked for here and not in Awake. If none is running yet, the buttons are not tied to
// its updates and change on the other calls to StatsUpdate.
void BuildController::Start() {
    _state = State::Nothing;
    _prevFantom.reset();
    if (Game* game = RunningGame())
        _subscriptions.push_back(game->actionStatsUpdate.Subscribe([this] { StatsUpdate(); }));
    StatsUpdate();
}

// The callbacks hold a bare pointer to this object, so they must be dropped before it goes; the
// trade panel's one is a plain function field and is emptied by hand.
void BuildController::OnDestroy() {
    _subscriptions.clear();
    if (terraformBarterPanel) terraformBarterPanel->selectFeatureTerraform = nullptr;
}

void BuildController::Update() {
    if (_state == State::Building) PreviewBuilding(false);
    if (_state == State::Terraforming) PreviewTerraforming(false);
}

// Empty when there is no camera or its middle ray misses the ground. World z gives the first
// coordinate and x the second, each rounded to the nearest cell: a point at x 7.6, z 3.2 becomes
// Coord(3, 8).
std::optional<Coord> BuildController::CentreCell() const {
    const engine::Camera* camera = cam ? cam.Get() : engine::Camera::Main();
    if (!camera) return std::nullopt;
    const std::optional<glm::vec3> point = camera->ViewportPointToGround({0.5f, 0.5f});
    if (!point) return std::nullopt;
    return Coord(static_cast<int>(std::nearbyint(point->z)), static_cast<int>(std::nearbyint(point->x)));
}

// Does nothing when the same buildings come in the same order and their buttons still exist, so
// repeated calls neither rebuild the bar nor interrupt a placement.
void BuildController::PopulateBuildButtons(const std::vector<const Building*>& levelBuildings) {
    bool same = levelBuildings.size() == _levelBuildings.size() && _buttons.size() == levelBuildings.size();
    for (std::size_t i = 0; same && i < levelBuildings.size(); ++i)
        same = levelBuildings[i] == _levelBuildings[i] && _buttons[i];
    if (same) return;
    // A new list ends a placement in progress, but one frame later. CleanUp then acts on whatever
    // state holds at that time.
    if (_state == State::Building) {
        StartRoutine([this]() -> engine::Task<> {
            co_await engine::NextFrame();
            CleanUp();
        });
    }
    for (const auto& button : _buttons) {
        if (button) engine::Destroy(button->gameObject());
    }
    _buttons.clear();
    _levelBuildings = levelBuildings;
    if (controls && controls->transformBuildButtons) {
        for (const Building* building : levelBuildings) {
            if (!building) continue;
            BuildingPanelUI& button =
                BuildingPanelUI::Create(*controls->transformBuildButtons, "Build " + building->key);
            button.game = RunningGame();
            button.building = building;
            if (button.text) button.text->SetText(building->info.localizedName());
            if (button.icon) button.icon->SetSprite(building->pressed);
            // The id is copied out so that the click handler does not depend on the catalogue
            // pointer.
            const Map::Building id = building->id;
            if (button.button) {
                (void)button.button->onClick.Add([this, id] {
                    Build(id);
                    if (controls && controls->buildButton) controls->buildButton->Toggle();
                });
            }
            button.RefreshResourceIcons();
            _buttons.emplace_back(button);
        }
    }
    // New buttons carry no tint or visibility yet; this sets them from the game's present figures.
    StatsUpdate();
}

// Tries the cases in order: no lab on the map gives the plain building button, a lab that is not
// enabled shows as not available, and an enabled one shows the game's status. The counts of shapes
// are passed only when that status is Available.
void BuildController::RefreshLabButton(BuildingPanelUI& button, const Building& building, Game& game) {
    const Map& map = game.GetMap();
    std::vector<Map::BuildingInfo> placed;
    map.GetBuildingInfos(placed, true, true);
    std::erase_if(placed, [&](const Map::BuildingInfo& info) { return info.building != building.id; });
    if (placed.empty()) {
        button.ClearTerraformingFeature();
        return;
    }
    std::vector<Map::BuildingInfo> working;
    map.GetEnabledBuildingInfos(working, true, true);
    std::erase_if(working, [&](const Map::BuildingInfo& info) { return info.building != building.id; });
    if (working.empty()) {
        button.RefreshAsTerraformingFeature(Game::TerraformFeatureStatus::NotAvailable, nullptr);
        return;
    }
    const Game::TerraformFeatureStatus status =
        game.TerraformFeatureAvailable(working.front().row, working.front().col);
    if (status != Game::TerraformFeatureStatus::Available) {
        button.RefreshAsTerraformingFeature(status, nullptr);
        return;
    }
    // The kinds of the shapes the lab still offers this turn, each counted, in order of appearance.
    _analytics.clear();
    for (const TerraformBarter* barter : game.GetTerraformBarters(true)) {
        // Skips a trade whose current index lies outside its list of types, which keeps the
        // indexing below in range.
        if (!barter || barter->current < 0 ||
            static_cast<std::size_t>(barter->current) >= barter->types.size())
            continue;
        // One trade can offer several kinds, and the same kind can come from several trades:
        // offers of {A, B} and {A} end as A 2, B 1.
        for (Game::Terraforming kind : barter->types[static_cast<std::size_t>(barter->current)]) {
            auto found =
                std::find_if(_analytics.begin(), _analytics.end(),
                             [&](const TerraformAmount& entry) { return entry.terraforming == kind; });
            if (found == _analytics.end()) {
                _analytics.push_back({kind, 1});
            } else {
                ++found->amount;
            }
        }
    }
    BuildingPanelUI::TerraformCounts counts;
    for (const TerraformAmount& entry : _analytics) counts.emplace_back(entry.terraforming, entry.amount);
    button.RefreshAsTerraformingFeature(status, &counts);
}

void BuildController::StatsUpdate() {
    Game* game = RunningGame();
    if (!game) return;
    const Coord lab = game->TerraformingLabCoord;
    // True when the turn's constructions are used up but the lab can still trade. The other
    // buttons are then hidden and the lab's stays; with one construction left they are shown
    // again.
    const bool labOnly =
        game->turnConstructionsCount <= 0 &&
        game->TerraformFeatureAvailable(lab.row, lab.col) == Game::TerraformFeatureStatus::Available;
    for (const auto& button : _buttons) {
        if (!button || !button->building) continue;
        const Building& building = *button->building;
        if (building.info.providesFeature == Game::GameFeature::TerraformingBuy) {
            RefreshLabButton(*button, building, *game);
        } else {
            button->gameObject().SetActive(!labOnly);
        }
        // A building that cannot be built now is greyed, but its button still takes clicks.
        if (button->icon)
            button->icon->color = game->CanBuild(building.id, false, false) == Game::CanBuildResult::Success
                                      ? engine::ui::Color::White()
                                      : COLOR_DISABLED;
    }
    if (controls && controls->textConstructionsCount) {
        controls->textConstructionsCount->SetText(LanguagesManager::Localize("$Game_HUD_ConstructionsLeft") +
                                                  ": " + std::to_string(game->turnConstructionsCount));
        controls->textConstructionsCount->color =
            game->turnConstructionsCount <= 0 ? noTextConstructionsColor : _textConstructionsColor;
    }
    SetButtonBuildInteractable();
}

// One remaining action is enough to keep the button usable: with 0 constructions and 1
// terraforming left it can still be pressed.
void BuildController::SetButtonBuildInteractable() {
    Game* game = RunningGame();
    if (!game || !controls || !controls->buttonBuild) return;
    const Coord lab = game->TerraformingLabCoord;
    controls->buttonBuild->interactable =
        game->turnConstructionsCount > 0 || game->AvailableTerraforming(0) > 0 ||
        game->AvailableExtraTerraforming(0) > 0 ||
        game->TerraformFeatureAvailable(lab.row, lab.col) == Game::TerraformFeatureStatus::Available;
}

// Clicks the real button, so a choice made in code takes the same path as a tap, including the
// toggle of the build bar. Without a matching button nothing happens.
void BuildController::SelectBuilding(Map::Building building) {
    for (const auto& button : _buttons) {
        if (button && button->building && button->building->id == building && button->button) {
            button->button->Click();
            return;
        }
    }
}

// Enters the Building state for a type. Choosing the same type again cancels, and choosing another
// one swaps the type without leaving the state.
void BuildController::Build(Map::Building building) {
    Game* game = RunningGame();
    if (!game) return;
    if (Game::GetInfo(building).providesFeature == Game::GameFeature::TerraformingBuy) {
        std::vector<Map::BuildingInfo> placed;
        game->GetMap().GetBuildingInfos(placed, true, true);
        std::erase_if(placed, [&](const Map::BuildingInfo& info) { return info.building != building; });
        if (!placed.empty()) {
            // One lab a map: its button opens the lab's trades instead.
            if (game->TerraformFeatureAvailable(placed.front().row, placed.front().col) ==
                    Game::TerraformFeatureStatus::Available &&
                terraformBarterPanel)
                terraformBarterPanel->Show();
            // Returns even when the trades cannot be opened, so a second lab never reaches
            // placement.
            return;
        }
    }
    if (_state == State::Building) {
        if (building == _buildingType) {
            CleanUpBuilding();
            _state = State::Nothing;
            return;
        }
        // The cell remembered belongs to the preview of the former type; forgetting it makes the
        // next preview start afresh.
        _prevFantom.reset();
        _buildingType = building;
        if (panelInfo) panelInfo->ShowConstructionInfo(building, *game);
        return;
    }
    if (_state == State::Terraforming) CleanUpTerraforming();
    if (mapUI) mapUI->HideFantom();
    _prevFantom.reset();
    _buildingType = building;
    if (panelInfo) panelInfo->ShowConstructionInfo(building, *game);
    // The message is a notice and does not stop the mode: the building can still be previewed with
    // no constructions left.
    if (game->turnConstructionsCount < 1 && errorMessageUI)
        errorMessageUI->Activate(this, "Build limit reached for this turn");
    _state = State::Building;
}

void BuildController::BuildOK() {
    if (_state == State::Terraforming) {
        Game* game = RunningGame();
        const std::optional<Coord> centre = CentreCell();
        if (!game || !centre) return;
        // The preview may be a frame old (the shape was just turned, the map just moved): the shape is
        // then previewed where it stands now, as the next frame would, and applied only when it may be.
        const bool current = _prevFantom && *_prevFantom == *centre;
        // With a preview at (4, 5) and the centre still there, the stored verdict counts; if the
        // centre is now (4, 6), the shape is previewed again and that result decides.
        if (current ? !_shapeApplicable : !ShowShapePreview(*centre)) return;
        ApplyTerraformingShape(*centre);
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(AudioManager::AudioEvent::SFX_Terraformation);
        return;
    }
    if (_state != State::Building) return;
    const Placement placement = PlaceBuilding();
    // Leaves the state at Building, so the player can move the map and try again.
    if (placement == Placement::NotAllowed) return;
    // Only a building that went up sounds like one.
    if (placement == Placement::Placed) {
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(AudioManager::AudioEvent::SFX_ConstructionBuild);
    }
    _state = State::Nothing;
}

// The type is copied first, since clearing a placement sets _buildingType to Empty.
void BuildController::BuildAndContinue() {
    if (_state != State::Building) return;
    const Map::Building type = _buildingType;
    if (PlaceBuilding() == Placement::NotAllowed) return;
    // Needed before Build: still in the Building state with the same type, Build would take the
    // call as a second press and cancel.
    _state = State::Nothing;
    Build(type);
}

void BuildController::CleanUp() {
    if (_state == State::Building) CleanUpBuilding();
    if (_state == State::Terraforming) CleanUpTerraforming();
    _state = State::Nothing;
}

// Clears the preview, buttons, messages and markers of a placement but leaves _state alone; Build
// and CleanUp set it right after the call.
void BuildController::CleanUpBuilding() {
    _buildingType = Map::Building::Empty;
    if (mapUI) mapUI->HideFantom();
    if (messageCanvasUI) messageCanvasUI->Disable();
    _prevFantom.reset();
    if (controls) {
        Show(controls->buttonApply, false);
        Show(controls->buttonApplyAndContinue, false);
        Show(controls->buttonCancel, false);
    }
    if (errorMessageUI) errorMessageUI->Deactivate(this, false);
    if (panelInfo && RunningGame()) panelInfo->ShowConstructionInfo(Map::Building::Empty, *RunningGame());
    ClearMarkers(_neighbourBonuses);
    ClearMarkers(_specificCellIndicators);
    _specificCells.clear();
}

// Markers that are already gone are skipped, and the list is emptied so that none is destroyed
// twice.
void BuildController::ClearMarkers(std::vector<engine::Ref<engine::GameObject>>& markers) {
    for (const auto& marker : markers) {
        if (marker) engine::Destroy(*marker);
    }
    markers.clear();
}
