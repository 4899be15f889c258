/*
 * Makes one build-panel button and switches it between two faces: the normal one lists the
 * building's construction amounts, the lab one blanks them and ties the button to a feature
 * status. A private flag records which face is on, and the normal refresh checks it first, so
 * re-enabling the object cannot overwrite the lab face. Create leaves the building unset and the
 * labels empty, so amounts appear only once a building is assigned and a refresh runs.
 */
#include "ui/BuildingPanelUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "model/SpriteAtlasMapping.h"
#include "model/catalogue/Building.h"
#include "ui/UiKit.h"

BuildingPanelUI& BuildingPanelUI::Create(engine::GameObject& parent, const std::string& name) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, 180, 200);
    UiKit::AddImage(rect.gameObject(), UiStyle::kButtonSprite, engine::ui::Color::White(), true);
    auto& made = rect.gameObject().AddComponent<engine::ui::Button>();
    made.transition = engine::ui::Selectable::Transition::SpriteSwap;
    made.sprites.pressed = UiStyle::kButtonPressedSprite;
    BuildingPanelUI& panel = rect.gameObject().AddComponent<BuildingPanelUI>();
    panel.button = made;
    panel.icon = UiKit::AddImage(UiKit::Place(rect.gameObject(), "Icon", 50, 14, 80, 80).gameObject(), "");
    // Presses on the picture have to reach the button beneath it.
    panel.icon->raycastTarget = false;
    panel.text = UiKit::AddLabel(UiKit::Place(rect.gameObject(), "Name", 8, 98, 164, 40).gameObject(), "",
                                 UiStyle::kSmallSize, UiStyle::kDark, engine::ui::TextAlign::Center);
    panel.amounts = UiKit::AddLabel(UiKit::Place(rect.gameObject(), "Amounts", 8, 138, 164, 56).gameObject(),
                                    "", UiStyle::kSmallSize, UiStyle::kDark, engine::ui::TextAlign::Center);
    return panel;
}

void BuildingPanelUI::RefreshResourceIcons() {
    if (_labFace || !building || !amounts) return;
    std::string line;
    // A starbase skips the list, so its line is set to empty text.
    if (!building->info.starbase) {
        for (const Game::Amount& cost : building->info.construction) {
            if (!line.empty()) line += " ";
            // Only positive amounts need a sign added, since negative ones bring their own minus.
            // Amounts of -3 and 2 give "-3", an icon, a space, "+2" and an icon.
            line += (cost.amount > 0 ? "+" : "") + std::to_string(cost.amount) +
                    "<sprite name=" + SpriteAtlasMapping::GetIcon(cost.resource) + ">";
        }
    }
    amounts->SetText(line);
}

void BuildingPanelUI::RefreshAsTerraformingFeature(Game::TerraformFeatureStatus status,
                                                   const TerraformCounts*) {
    terraformFeatureStatus = status;
    _labFace = true;
    if (button) button->interactable = status == Game::TerraformFeatureStatus::Available;
    if (amounts) amounts->SetText("");
}

void BuildingPanelUI::ClearTerraformingFeature() {
    terraformFeatureStatus = Game::TerraformFeatureStatus::NotAvailable;
    // The flag must drop before the refresh below, which returns at once while the lab face is on.
    _labFace = false;
    if (button) button->interactable = true;
    RefreshResourceIcons();
}
