/*
 * Lays out a shape as a grid of equal square icons on a card. The cells in `types` are the only
 * input: callers set them and call Reset, which throws away the old icons, works out columns, rows
 * and cell size, and creates new ones. The space to fill comes from the virtual GridRoom, so a
 * derived card can answer with another size.
 */
#include "ui/TerraformingPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/GridLayout.h"
#include "ui/TerraformingIcon.h"
#include "ui/UiKit.h"

namespace {

constexpr float kGap = 4;
// Icons never grow past this, so a one-cell shape does not fill a whole card.
constexpr float kLargestCell = 64;

}  // namespace

TerraformingPanel& TerraformingPanel::Create(engine::GameObject& parent, const std::string& name, float width,
                                             float height) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, width, height);
    UiKit::AddImage(rect.gameObject(), UiStyle::kButtonSprite, engine::ui::Color::White(), true);
    auto& button = rect.gameObject().AddComponent<engine::ui::Button>();
    button.transition = engine::ui::Selectable::Transition::SpriteSwap;
    button.sprites.pressed = UiStyle::kButtonPressedSprite;
    TerraformingPanel& card = rect.gameObject().AddComponent<TerraformingPanel>();
    (void)button.onClick.Add([&card] { card.pressed.Raise(); });
    AddGrid(card);
    return card;
}

void TerraformingPanel::AddGrid(TerraformingPanel& card) {
    engine::ui::RectTransform& grid = UiKit::Fill(card.gameObject(), "Icons");
    grid.pivot = {0.5f, 0.5f};  // the inset on every side
    // A negative size delta shrinks the stretched grid by 20 in each direction, 10 at every edge.
    grid.sizeDelta = {-2 * kInset, -2 * kInset};
    auto& layout = grid.gameObject().AddComponent<engine::ui::GridLayout>();
    layout.spacing = {kGap, kGap};
    layout.childAlignment = engine::ui::LayoutGroup::Alignment::MiddleCenter;
    layout.constraint = engine::ui::GridLayout::Constraint::FixedColumnCount;
    // Only a starting value; Reset sets the count for each shape that has cells.
    layout.constraintCount = 3;
    card.gridLayoutGroup = layout;
}

void TerraformingPanel::Start() {
    if (!_built) Reset();
}

void TerraformingPanel::Reset() {
    // Set before the early returns, so a card reset with no cells is not built a second time by
    // Start.
    _built = true;
    engine::ui::GridLayout* layout = gridLayoutGroup.Get();
    if (!layout) return;
    engine::GameObject& grid = layout->gameObject();
    for (engine::GameObject* child : grid.Children()) {
        child->SetActive(false);  // out of the grid at once; freed at the end of the frame
        engine::Destroy(*child);
    }
    // Tested after the old icons are removed, so an empty shape really leaves the card empty.
    if (types.empty()) return;
    const int columns = ColumnsFor(types.size());
    layout->constraintCount = columns;
    // The cells grow to fill the card, all of one size.
    const int used = std::min(columns, static_cast<int>(types.size()));
    // Rounds up, so a part-filled last row counts: 5 cells in 3 columns give (5 + 2) / 3 = 2 rows.
    const int rows = (static_cast<int>(types.size()) + columns - 1) / columns;
    const engine::ui::Vec2 room = GridRoom(used);
    // The tighter direction decides. On the lab's 72 by 216 card, 6 cells have a room of 196 by
    // 196: (196 - 8) / 3 = 62.67 across and (196 - 4) / 2 = 96 down, so the side becomes 62.
    float side = std::min((room.x - kGap * static_cast<float>(used - 1)) / static_cast<float>(used),
                          (room.y - kGap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    // The lower bound also covers a grid without any room, where the sum above would turn
    // negative.
    side = std::clamp(std::floor(side), 16.0f, kLargestCell);
    layout->cellSize = {side, side};
    int index = 0;
    for (Game::Terraforming kind : types)
        TerraformingIcon::Create(grid, "Cell " + std::to_string(index++), side, kind);
}

engine::ui::Vec2 TerraformingPanel::GridRoom(int) const {
    const engine::ui::RectTransform* grid =
        gridLayoutGroup ? engine::ui::RectTransform::Of(gridLayoutGroup->gameObject()) : nullptr;
    return grid ? grid->Size() : engine::ui::Vec2{0, 0};
}

std::size_t TerraformingPanel::IconCount() const {
    if (!gridLayoutGroup) return 0;
    std::size_t count = 0;
    for (const engine::GameObject* child : gridLayoutGroup->gameObject().Children()) {
        // Icons removed by Reset stay among the children until the frame ends, so they are skipped
        // here.
        if (!child->IsDestroying() && child->GetComponent<TerraformingIcon>()) ++count;
    }
    return count;
}
