#include "ui/TerraformingPanel.h"

#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayout.h"
#include "ui/UiKit.h"

namespace {

// The icon of each kind, by the kind's value.
constexpr std::array<const char*, 7> kKindIcons{"terraform_bomb",  "terraform_mountain", "terraform_fire",
                                                "terraform_water", "terraform_minerals", "terraform_clean",
                                                "terraform_empty"};

}  // namespace

TerraformingPanel& TerraformingPanel::Create(engine::GameObject& parent, const std::string& name, float width,
                                             float height) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, width, height);
    UiKit::AddImage(rect.gameObject(), "ui_card", engine::ui::Color::White(), true);
    auto& button = rect.gameObject().AddComponent<engine::ui::Button>();
    TerraformingPanel& card = rect.gameObject().AddComponent<TerraformingPanel>();
    (void)button.onClick.Add([&card] { card.pressed.Raise(); });
    engine::ui::RectTransform& grid = UiKit::Fill(rect.gameObject(), "Icons");
    grid.sizeDelta = {-16, -16};
    auto& layout = grid.gameObject().AddComponent<engine::ui::GridLayout>();
    layout.cellSize = {40, 40};
    layout.spacing = {4, 4};
    layout.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    card._grid = grid.gameObject();
    return card;
}

void TerraformingPanel::Reset() {
    if (!_grid) return;
    for (engine::GameObject* child : _grid->Children()) engine::Destroy(*child);
    if (auto* layout = _grid->GetComponent<engine::ui::GridLayout>())
        layout->constraintCount = types.size() == 4 ? 2 : 3;
    int index = 0;
    for (Game::Terraforming kind : types) {
        const auto value = static_cast<std::size_t>(kind);
        const char* icon = value < kKindIcons.size() ? kKindIcons[value] : "terraform_empty";
        auto& image = UiKit::AddImage(
            UiKit::Child(*_grid, "Cell " + std::to_string(index++), 40, 40).gameObject(), icon);
        image.raycastTarget = false;
    }
}
