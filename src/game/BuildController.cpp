#include "game/BuildController.h"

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
#include "ui/TerraformingPanel.h"
#include "ui/ToggleActive.h"

namespace {

constexpr engine::ui::Color kColorDisabled{1.0f, 0.38f, 0.38f, 1.0f};

// The hint key of a failed placement check, or none.
const char* HintKey(Game::CanBuildResult result) {
    switch (result) {
        case Game::CanBuildResult::StarshipMissing:
            return "$Game_MessagePanel_StarshipMissing";
        case Game::CanBuildResult::NotEnoughResource:
            return "$Game_MessagePanel_NotEnoughResource";
        case Game::CanBuildResult::NotEnoughEnergy:
            return "$Game_MessagePanel_NotEnoughEnergy";
        case Game::CanBuildResult::NotEnoughFreeWorkers:
            return "$Game_MessagePanel_NotEnoughFreeWorkers";
        case Game::CanBuildResult::NoCommunications:
            return "$Game_MessagePanel_NoCommunications";
        case Game::CanBuildResult::NoTunnels:
            return "$Game_MessagePanel_NoTunnels";
        case Game::CanBuildResult::WrongTerrain:
            return "$Game_MessagePanel_WrongTerrain";
        case Game::CanBuildResult::TileOccupiedByBuilding:
            return "$Game_MessagePanel_TileOccupiedByBuilding";
        case Game::CanBuildResult::NotInSpecificCell:
            return "$Game_MessagePanel_NotInSpecificCell";
        case Game::CanBuildResult::Success:
        case Game::CanBuildResult::SingleBuildingAllowed:
            break;
    }
    return nullptr;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

Game* BuildController::RunningGame() const { return gameUI ? gameUI->GetGame() : nullptr; }

void BuildController::Awake() {
    if (!controls) return;
    BuildControlsUI& ui = *controls;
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

void BuildController::Start() {
    _state = State::Nothing;
    _prevFantom.reset();
    if (Game* game = RunningGame())
        _subscriptions.push_back(game->actionStatsUpdate.Subscribe([this] { StatsUpdate(); }));
    StatsUpdate();
}

void BuildController::OnDestroy() { _subscriptions.clear(); }

void BuildController::Update() {
    if (_state == State::Building) PreviewBuilding();
    if (_state == State::Terraforming) PreviewTerraforming();
}

std::optional<Coord> BuildController::CentreCell() const {
    const engine::Camera* camera = cam ? cam.Get() : engine::Camera::Main();
    if (!camera) return std::nullopt;
    const std::optional<glm::vec3> point = camera->ViewportPointToGround({0.5f, 0.5f});
    if (!point) return std::nullopt;
    return Coord(static_cast<int>(std::nearbyint(point->z)), static_cast<int>(std::nearbyint(point->x)));
}

void BuildController::PopulateBuildButtons(const std::vector<const Building*>& levelBuildings) {
    bool same = levelBuildings.size() == _levelBuildings.size() && _buttons.size() == levelBuildings.size();
    for (std::size_t i = 0; same && i < levelBuildings.size(); ++i)
        same = levelBuildings[i] == _levelBuildings[i] && _buttons[i];
    if (same) return;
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
    StatsUpdate();
}

void BuildController::StatsUpdate() {
    Game* game = RunningGame();
    if (!game) return;
    const Coord lab = game->TerraformingLabCoord;
    const bool labOpen =
        game->TerraformFeatureAvailable(lab.row, lab.col) == Game::TerraformFeatureStatus::Available;
    const bool labOnly = game->turnConstructionsCount <= 0 && labOpen;
    for (const auto& button : _buttons) {
        if (!button || !button->building) continue;
        const Building& building = *button->building;
        if (building.info.providesFeature == Game::GameFeature::TerraformingBuy) {
            std::vector<Map::BuildingInfo> placed;
            game->GetMap().GetBuildingInfos(placed, true, true);
            std::erase_if(placed,
                          [&](const Map::BuildingInfo& info) { return info.building != building.id; });
            if (placed.empty()) {
                button->ClearTerraformingFeature();
            } else {
                button->RefreshAsTerraformingFeature(
                    game->TerraformFeatureAvailable(placed.front().row, placed.front().col), nullptr);
            }
        } else {
            button->gameObject().SetActive(!labOnly);
        }
        if (button->icon)
            button->icon->color = game->CanBuild(building.id, false, false) == Game::CanBuildResult::Success
                                      ? engine::ui::Color::White()
                                      : kColorDisabled;
    }
    if (controls && controls->textConstructionsCount) {
        controls->textConstructionsCount->SetText(LanguagesManager::Localize("$Game_HUD_ConstructionsLeft") +
                                                  ": " + std::to_string(game->turnConstructionsCount));
        controls->textConstructionsCount->color =
            game->turnConstructionsCount <= 0 ? kColorDisabled : engine::ui::Color::White();
    }
    SetButtonBuildInteractable();
}

void BuildController::SetButtonBuildInteractable() {
    Game* game = RunningGame();
    if (!game || !controls || !controls->buttonBuild) return;
    const Coord lab = game->TerraformingLabCoord;
    controls->buttonBuild->interactable =
        game->turnConstructionsCount > 0 || game->AvailableTerraforming(0) > 0 ||
        game->AvailableExtraTerraforming(0) > 0 ||
        game->TerraformFeatureAvailable(lab.row, lab.col) == Game::TerraformFeatureStatus::Available;
}

void BuildController::SelectBuilding(Map::Building building) {
    for (const auto& button : _buttons) {
        if (button && button->building && button->building->id == building && button->button) {
            button->button->Click();
            return;
        }
    }
}

void BuildController::Build(Map::Building building) {
    Game* game = RunningGame();
    if (!game) return;
    const Game::BuildingInfo& info = Game::GetInfo(building);
    if (info.providesFeature == Game::GameFeature::TerraformingBuy &&
        game->GetBuildingsPlaced(building, false) > 0) {
        const Coord lab = game->TerraformingLabCoord;
        if (game->TerraformFeatureAvailable(lab.row, lab.col) == Game::TerraformFeatureStatus::Available &&
            terraformBarterPanel)
            terraformBarterPanel->Show();
        return;
    }
    if (_state == State::Building) {
        if (building == _buildingType) {
            CleanUpBuilding();
            _state = State::Nothing;
            return;
        }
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
    if (game->turnConstructionsCount < 1 && errorMessageUI)
        errorMessageUI->Activate(this, "Build limit reached for this turn");
    _state = State::Building;
}

void BuildController::PreviewBuilding() {
    Game* game = RunningGame();
    const std::optional<Coord> cell = CentreCell();
    if (!game || !cell || (_prevFantom && *_prevFantom == *cell)) return;
    const Game::CanBuildResult type = game->CanBuild(_buildingType, false, false);
    const Game::CanBuildResult here = game->CanBuild(cell->row, cell->col, _buildingType);
    const bool allowed = type == Game::CanBuildResult::Success && here == Game::CanBuildResult::Success &&
                         game->turnConstructionsCount > 0;
    if (mapUI) mapUI->ShowFantom(cell->row, cell->col, allowed, _buildingType);
    _prevFantom = cell;
    if (controls) {
        Show(controls->buttonApply, allowed);
        Show(controls->buttonApplyAndContinue, allowed && _buildingType != Map::Building::Starship);
        Show(controls->buttonCancel, true);
    }
    if (allowed) {
        if (messageCanvasUI) messageCanvasUI->Disable();
        BuildingOnPosition.Raise();
        return;
    }
    const char* key = HintKey(type);
    if (const char* own = HintKey(here)) key = own;
    if (key && messageCanvasUI)
        messageCanvasUI->ShowMessage(LanguagesManager::Localize(key),
                                     MapUI::OffsetForTile(cell->row, cell->col));
}

void BuildController::PlaceBuilding() {
    Game* game = RunningGame();
    if (!game || !_prevFantom || !gameUI) return;
    const Coord cell = *_prevFantom;
    const Map::Building type = _buildingType;
    game->DoBuild(cell.row, cell.col, type);
    const std::vector<Map::BuildingInfo> first{{type, cell.row, cell.col}};
    game->CompensateNegativeEnergyDisablingStructures(gameUI->orderedForDisableEnergy, &first);
    game->CompensateNegativeWorkersDisablingStructures(gameUI->orderedForDisableWorkers, &first);
    CleanUpBuilding();
}

void BuildController::BuildOK() {
    if (_state == State::Terraforming) {
        ApplyTerraformingShape();
        if (AudioManager* audio = AudioManager::Instance())
            audio->Play(AudioManager::AudioEvent::SFX_Terraformation);
        return;
    }
    if (_state != State::Building) return;
    PlaceBuilding();
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(AudioManager::AudioEvent::SFX_ConstructionBuild);
    _state = State::Nothing;
}

void BuildController::BuildAndContinue() {
    if (_state != State::Building) return;
    const Map::Building type = _buildingType;
    PlaceBuilding();
    _state = State::Nothing;
    Build(type);
}

void BuildController::CleanUp() {
    if (_state == State::Building) CleanUpBuilding();
    if (_state == State::Terraforming) CleanUpTerraforming();
    _state = State::Nothing;
}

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
}

void BuildController::PopulateTerraforming(Game::TerraformingType terType,
                                           const std::vector<Game::Shape>& shapes) {
    if (!controls) return;
    if (shapes.empty()) {
        Show(controls->terraformingPanel, false);
        return;
    }
    for (std::size_t i = 0; i < controls->terraformingPanels.size() && i < 3; ++i) {
        TerraformingPanel* panel = controls->terraformingPanels[i].Get();
        if (!panel) continue;
        if (i < shapes.size()) {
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
