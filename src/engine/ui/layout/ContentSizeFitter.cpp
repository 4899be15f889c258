/*
 * Resizes the object's own rectangle along one axis to the minimum or preferred size reported by
 * its enabled layout sources.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

void ContentSizeFitter::SetLayout(int axis) {
    const Fit fit = axis == 0 ? horizontalFit : verticalFit;
    RectTransform* rect = RectTransform::Of(gameObject());
    if (fit == Fit::Unconstrained || !rect) return;
    // Only reads sizes, so layout groups on this object must have calculated this axis first.
    const float size =
        fit == Fit::MinSize ? LayoutUtility::MinSize(*rect, axis) : LayoutUtility::PreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine::ui
