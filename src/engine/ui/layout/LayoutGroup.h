#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/layout/LayoutController.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine::ui {

class RectTransform;

// The base of the layouts that place an object's children: padding, the alignment of the children
// in the space left over, and the sizes the layout asks of its own parent (computed during a layout
// pass; read back through LayoutSource).
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        float Horizontal() const { return left + right; }
        float Vertical() const { return top + bottom; }
        float OnAxis(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    };

    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // Computes the sizes along one axis from the children (whose own sizes are already computed).
    virtual void CalculateLayoutInput(int axis) = 0;

    float MinSize(int axis) const override { return _totalMin[axis]; }
    float PreferredSize(int axis) const override { return _totalPreferred[axis]; }
    float FlexibleSize(int axis) const override { return _totalFlexible[axis]; }

    // The children it places: active, with a rectangle, not ignoring layout; in hierarchy order.
    std::vector<RectTransform*> RectChildren() const;

protected:
    void SetLayoutInput(float min, float preferred, float flexible, int axis);
    // 0 for the start (left/top), 0.5 centred, 1 for the end, per axis.
    float AlignmentOnAxis(int axis) const;
    // Where content of this size starts along the axis, measured from the left or the top.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `position` from the left (axis 0) or the top (axis 1) with the given size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    Vec2 OwnSize() const;

private:
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

}  // namespace engine::ui
