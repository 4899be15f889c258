/*
 * Builds an icon with a label to its right and keeps references to both, so that Set can later
 * replace the sprite and the text. Both start empty until Set is called.
 */
#include "ui/ResourceAmountUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

ResourceAmountUI& ResourceAmountUI::Create(engine::GameObject& parent, const std::string& name,
                                           float iconSize, float width, engine::ui::Color textColor) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, width, iconSize);
    engine::ui::Image& icon =
        UiKit::AddImage(UiKit::Place(rect.gameObject(), "Icon", 0, 0, iconSize, iconSize).gameObject(), "");
    icon.preserveAspect = true;
    // The icon takes no pointer hits, so it doesn't block what lies behind it.
    icon.raycastTarget = false;
    // With an icon of 20 and a width of 100, the gap is 4, and the label starts at 24 and is 76
    // wide.
    const float gap = iconSize * 0.2f;
    engine::ui::Label& amount = UiKit::AddLabel(
        UiKit::Place(rect.gameObject(), "Amount", iconSize + gap, 0, width - iconSize - gap, iconSize)
            .gameObject(),
        "", UiStyle::kBodySize, textColor, engine::ui::TextAlign::Left, engine::ui::TextVAlign::Middle);
    amount.SetWrap(false);
    ResourceAmountUI& row = rect.gameObject().AddComponent<ResourceAmountUI>();
    row.resourceImage = icon;
    row.amountText = amount;
    return row;
}

void ResourceAmountUI::Set(const std::string& icon, const std::string& amount) {
    if (resourceImage) resourceImage->SetSprite(icon);
    if (amountText) UiKit::SetText(*amountText, amount);
}
