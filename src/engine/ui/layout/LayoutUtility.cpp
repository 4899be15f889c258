/*
 * Reduces the opinions of all enabled LayoutSources on an object to one number per property and
 * axis. Read does the selection, and the public methods only choose the property, with the
 * preferred size also raised to the minimum.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutSource.h"

namespace engine::ui {

namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const RectTransform& rect, int axis, Property property) {
    float value = 0.0f;
    int best = INT_MIN;
    for (const LayoutSource* source : rect.gameObject().GetComponents<LayoutSource>()) {
        const auto* component = dynamic_cast<const Component*>(source);
        if (component && !component->Enabled()) continue;
        const float v = property == Property::Min         ? source->MinSize(axis)
                        : property == Property::Preferred ? source->PreferredSize(axis)
                                                          : source->FlexibleSize(axis);
        // Skipped before the priority is compared, so a source without an opinion cannot hide a
        // lower one: a LayoutElement at priority 1 with width -1 still lets a priority 0 source
        // offer 120.
        if (v < 0.0f) continue;
        const int priority = source->LayoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    // Stays 0 when no source has an opinion.
    return value;
}

}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) { return Read(rect, axis, Property::Min); }

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    // The two values may come from different sources, so a minimum of 80 with a preferred 50 gives
    // 80.
    return std::max(MinSize(rect, axis), Read(rect, axis, Property::Preferred));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    return Read(rect, axis, Property::Flexible);
}

bool LayoutUtility::IsIgnored(const GameObject& object) {
    // Tests the object's own flag only; an inactive ancestor does not make it ignored.
    if (!object.ActiveSelf()) return true;
    const LayoutElement* element = object.GetComponent<LayoutElement>();
    return element && element->Enabled() && element->ignoreLayout;
}

}  // namespace engine::ui
