/*
 * Makes a card as wide as the columns its shape fills. The first width is remembered as one
 * column, and both GridRoom and Resize multiply it, so Reset can size the icons before Resize
 * widens the card.
 */
#include "ui/TerraformingPanelWithResize.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit.h"

engine::ui::RectTransform* TerraformingPanelWithResize::rt() const {
    return engine::ui::RectTransform::Of(gameObject());
}

TerraformingPanelWithResize& TerraformingPanelWithResize::Create(engine::GameObject& parent,
                                                                 const std::string& name, float columnWidth,
                                                                 float height) {
    engine::ui::RectTransform& rect = UiKit::Child(parent, name, columnWidth, height);
    auto& card = rect.gameObject().AddComponent<TerraformingPanelWithResize>();
    AddGrid(card);
    card.TakeOriginalWidth();
    return card;
}

void TerraformingPanelWithResize::Awake() { TakeOriginalWidth(); }

void TerraformingPanelWithResize::TakeOriginalWidth() {
    // Taken once only. Measured again after a 2-column shape, a 72 column would be read as 144 and
    // the next card would double.
    if (_originalWidth > 0) return;
    if (engine::ui::RectTransform* rect = rt()) _originalWidth = rect->Size().x;
}

engine::ui::Vec2 TerraformingPanelWithResize::GridRoom(int columns) const {
    const engine::ui::RectTransform* rect = rt();
    // Without a known column width, the grid's present rectangle is used instead.
    if (!rect || _originalWidth <= 0) return TerraformingPanel::GridRoom(columns);
    return {_originalWidth * static_cast<float>(columns) - 2 * kInset, rect->Size().y - 2 * kInset};
}

void TerraformingPanelWithResize::Resize() {
    TakeOriginalWidth();
    engine::ui::RectTransform* rect = rt();
    if (!rect || types.empty()) return;
    // A short shape fills fewer columns than its grid allows: 2 cells give min(3, 2) = 2, so 72
    // becomes 144.
    const int columns = std::min(ColumnsFor(types.size()), static_cast<int>(types.size()));
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                    _originalWidth * static_cast<float>(columns));
}
