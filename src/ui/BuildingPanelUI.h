#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

struct Building;
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

// One button of the build panel: the building's picture and name, what it makes, uses and costs with
// a mark where the colony cannot afford it, and the lab face the terraforming lab's button takes while
// a lab stands on the map.
class BuildingPanelUI : public engine::Component {
public:
    using TerraformCounts = std::vector<std::pair<Game::Terraforming, int>>;

    const Game* game = nullptr;
    const Building* building = nullptr;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Label> text;
    engine::Ref<engine::ui::Label> amounts;
    Game::TerraformFeatureStatus terraformFeatureStatus = Game::TerraformFeatureStatus::NotAvailable;

    // The build-button template: made under the parent, named after the object.
    static BuildingPanelUI& Create(engine::GameObject& parent, const std::string& name);

    void RefreshResourceIcons();
    void RefreshAsTerraformingFeature(Game::TerraformFeatureStatus status, const TerraformCounts* counts);
    void ClearTerraformingFeature();
    bool LabFaceShown() const { return _labFace; }

protected:
    void OnEnable() override { RefreshResourceIcons(); }

private:
    bool _labFace = false;
};
