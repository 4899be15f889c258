/*
 * Turns a terraforming kind into a sprite and builds the cell that shows it. Create picks the
 * first picture from the shared default table, while Refresh reads the icon's own copy, so a
 * change to that copy or to the kind appears once Refresh runs.
 */
#include "ui/TerraformingIcon.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

namespace {

// The tile behind a cell: a shade darker than the light card it lies on.
constexpr engine::ui::Color kTile{0.8f, 0.85f, 0.92f, 1};

}  // namespace

const TerraformingIcon::Icons& TerraformingIcon::DefaultIcons() {
    // The position in this list is the kind's value, so reordering either one swaps the pictures.
    static const Icons icons{"terraform_bomb",     "terraform_mountain", "terraform_fire", "terraform_water",
                             "terraform_minerals", "terraform_clean",    "terraform_empty"};
    return icons;
}

const std::string& TerraformingIcon::SpriteName(Game::Terraforming kind) {
    const auto value = static_cast<std::size_t>(kind);
    const Icons& icons = DefaultIcons();
    // Seven names cover the values 0 to 6; a value of 7 or more gets the last one, the empty cell.
    return value < icons.size() ? icons[value] : icons.back();
}

TerraformingIcon& TerraformingIcon::Create(engine::GameObject& parent, const std::string& name, float side,
                                           Game::Terraforming kind) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, side, side);
    UiKit::AddImage(rect.gameObject(), "ui_card", kTile, true).raycastTarget = false;
    engine::ui::RectTransform& picture = UiKit::Fill(rect.gameObject(), "Picture");
    picture.pivot = {0.5f, 0.5f};  // the inset on every side
    // Takes 18% off the full size, 9% at each edge: a side of 64 loses 11.52, or 5.76 per edge.
    picture.sizeDelta = {-side * 0.18f, -side * 0.18f};
    engine::ui::Image& shown = UiKit::AddImage(picture.gameObject(), SpriteName(kind));
    shown.preserveAspect = true;
    shown.raycastTarget = false;
    TerraformingIcon& icon = rect.gameObject().AddComponent<TerraformingIcon>();
    icon.image = shown;
    icon.kind = kind;
    return icon;
}

void TerraformingIcon::Refresh() {
    if (!image) return;
    const auto value = static_cast<std::size_t>(kind);
    image->SetSprite(value < icons.size() ? icons[value] : icons.back());
}
