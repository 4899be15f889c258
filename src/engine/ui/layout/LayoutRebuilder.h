#pragma once

namespace engine::ui {

class RectTransform;

// Runs the layout pass over a hierarchy: widths first (sizes computed from the leaves up, then
// rectangles set from the top down), then heights the same way, so that wrapped text knows its
// width before it is asked for its height. Canvases run it every frame; code that needs the result
// at once (to read a size it just caused) forces it.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);

private:
    static void Calculate(RectTransform& rect, int axis);
    static void Control(RectTransform& rect, int axis);
};

}  // namespace engine::ui
