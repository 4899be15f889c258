#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/TerraformingPanel.h"

namespace engine::ui {
class RectTransform;
}

// A terraforming card whose width follows its shape (the lab's slots and its too-expensive notice):
// its starting width is the width of one column of icons. It takes no presses of its own.
class TerraformingPanelWithResize : public TerraformingPanel {
public:
    engine::ui::RectTransform* rt() const;

    // A card one column `columnWidth` wide and `height` high under the parent, without a frame.
    static TerraformingPanelWithResize& Create(engine::GameObject& parent, const std::string& name,
                                               float columnWidth, float height);

    // Sets the width to the starting width times the columns the shape fills, keeping the height.
    // With no cells the width is left as it is.
    void Resize();
    float OriginalWidth() const { return _originalWidth; }

protected:
    void Awake() override;
    // The width the card will have once resized, so the icons are sized for it before it grows.
    engine::ui::Vec2 GridRoom(int columns) const override;

private:
    void TakeOriginalWidth();

    float _originalWidth = 0;
};
