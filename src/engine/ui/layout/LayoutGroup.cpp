/*
 * Supplies what the concrete layouts share: choosing which children take part, caching the group's
 * size request per axis, and turning alignment and padding into positions. A derived class stores
 * its totals through SetLayoutInput while calculating, and they stay readable through the
 * LayoutSource getters until the next calculation.
 */
#include "engine/ui/layout/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> children;
    for (GameObject* child : gameObject().Children()) {
        if (child->IsDestroying() || LayoutUtility::IsIgnored(*child)) continue;
        if (RectTransform* rect = RectTransform::Of(*child)) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int value = static_cast<int>(childAlignment);
    // Relies on the enum running row by row in threes: MiddleRight is 5, so 5 % 3 = 2 gives 1.0
    // across and 5 / 3 = 1 gives 0.5 down.
    return axis == 0 ? static_cast<float>(value % 3) * 0.5f : static_cast<float>(value / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + padding.OnAxis(axis);
    const Vec2 size = OwnSize();
    const float available = axis == 0 ? size.x : size.y;
    const float surplus = available - required;
    // With size 300, content 180 and padding 10 on both sides, the surplus is 100, so centred
    // content starts at 10 + 50 = 60. A negative surplus moves centred or end-aligned content back
    // past the padding.
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, axis == 0 ? child.sizeDelta.x : child.sizeDelta.y);
}

Vec2 LayoutGroup::OwnSize() const {
    const RectTransform* rect = RectTransform::Of(gameObject());
    return rect ? rect->Size() : Vec2{0, 0};
}

}  // namespace engine::ui
