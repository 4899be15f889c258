#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

class RectTransform;

// Children in one row (horizontal) or one column (vertical), `spacing` apart. With control of a
// child dimension the layout sizes the children from their min/preferred/flexible sizes; with
// force-expand they share the spare room. HorizontalLayout and VerticalLayout fix the direction.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool forceExpandWidth = false;
    bool forceExpandHeight = false;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit LinearLayout(bool vertical) : _vertical(vertical) {}

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    // Controlled sizes are set; otherwise the child keeps its size, aligned within `size`.
    void PlaceChild(RectTransform& child, int axis, float position, float size) const;

    bool _vertical;
};

}  // namespace engine::ui
