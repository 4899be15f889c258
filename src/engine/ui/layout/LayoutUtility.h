#pragma once

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

// The sizes an object offers to the layouts around it, gathered from its enabled LayoutSources
// (LayoutElement, labels, images, nested layouts). Axis 0 is across, 1 up.
class LayoutUtility {
public:
    static float MinSize(const RectTransform& rect, int axis);
    // Never below the minimum.
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    // Takes no part in its parent's layout: inactive, or an enabled LayoutElement says so.
    static bool IsIgnored(const GameObject& object);
};

}  // namespace engine::ui
