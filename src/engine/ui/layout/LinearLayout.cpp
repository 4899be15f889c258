/*
 * Lays children out in one line, along the axis chosen by _vertical, and handles the other axis
 * separately. Along the flow, sizes and gaps add up and the children share the available space;
 * across it, the largest child decides and each child is sized alone. SetLayout reads the totals
 * that CalculateLayoutInput cached for the same axis, so the calculation must come first, over the
 * same children.
 */
#include "engine/ui/layout/LinearLayout.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

void LinearLayout::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                              float& flexible) const {
    const bool control = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expand = axis == 0 ? forceExpandWidth : forceExpandHeight;
    // An uncontrolled child keeps its sizeDelta, so minimum and preferred are the same and it
    // never shrinks.
    if (!control) {
        min = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    // Applies to uncontrolled children too: their slot grows while they keep their size, and
    // PlaceChild aligns them inside it.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayout::PlaceChild(RectTransform& child, int axis, float position, float size) const {
    if (axis == 0 ? controlChildWidth : controlChildHeight) {
        SetChildAlongAxis(child, axis, position, size);
        return;
    }
    const float current = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
    // A child of 100 in a slot of 150 is shifted by 25 when centred.
    SetChildAlongAxis(child, axis, position + (size - current) * AlignmentOnAxis(axis));
}

void LinearLayout::CalculateLayoutInput(int axis) {
    const float combinedPadding = padding.OnAxis(axis);
    // True for a vertical layout on axis 0 and for a horizontal one on axis 1.
    const bool acrossTheFlow = _vertical != (axis == 1);
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    const auto children = RectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (acrossTheFlow) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!acrossTheFlow && !children.empty()) {
        // The loop adds a gap per child, one too many: 3 children of 50 with spacing 10 make 180,
        // corrected to 170.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    SetLayoutInput(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void LinearLayout::SetLayout(int axis) {
    const Vec2 own = OwnSize();
    const float size = axis == 0 ? own.x : own.y;
    const bool acrossTheFlow = _vertical != (axis == 1);
    const auto children = RectChildren();

    if (acrossTheFlow) {
        const float inner = size - padding.OnAxis(axis);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With inner 200, minimum 50 and preferred 120, a child gets 120, or 200 if flexible.
            // With inner 30 it still gets 50 and overflows. The inner max keeps the upper bound
            // from falling below the lower one, which std::clamp requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            PlaceChild(*child, axis, StartOffset(axis, required), required);
        }
        return;
    }

    float position = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    const float totalPreferred = PreferredSize(axis);
    const float totalMin = MinSize(axis);
    const float totalFlexible = FlexibleSize(axis);
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible == 0) {
            // Nobody takes the surplus, so the whole block is aligned instead. Padding is
            // subtracted because StartOffset adds it again.
            position = StartOffset(axis, totalPreferred - padding.OnAxis(axis));
        } else {
            // A surplus of 90 over flexible weights 1 and 2 gives a share of 30, so the children
            // grow by 30 and 60.
            flexibleShare = surplus / totalFlexible;
        }
    }
    float minToPreferred = 0;
    if (totalMin != totalPreferred) {
        // Tells how far children move from minimum to preferred: totals 100 and 200 in a size of
        // 150 give 0.5, so a child with 40 and 100 gets 70. Below the total minimum it stays 0 and
        // the children overflow. The check above avoids dividing by zero.
        minToPreferred = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred;
        childSize += flexible * flexibleShare;
        PlaceChild(*child, axis, position, childSize);
        // Advances by the slot, not by the child's own size, so an uncontrolled child in a larger
        // slot still leaves the rest of it empty.
        position += childSize + spacing;
    }
}

}  // namespace engine::ui
