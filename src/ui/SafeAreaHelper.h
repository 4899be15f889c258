#pragma once

namespace engine::ui {
class RectTransform;
}

// Safe-area offsets for panels placed outside the safe-area rectangle (the checklist, the cell panel,
// the menu): how far a notch or a rounded corner reaches in from the left in landscape, or up from the
// bottom, in screen pixels, and moving an element clear of it when it is made.
class SafeAreaHelper {
public:
    // The left edge of the safe area in landscape when above 0; otherwise 0 (portrait included).
    static float GetLeftSafeAreaOffset();
    // Adds offset x multiplier to the element's anchored x when the left offset is above 0.
    static void ApplyLeftSafeOffset(engine::ui::RectTransform& element, float multiplier);
    // The bottom edge of the safe area, at least 0, in either orientation.
    static float GetBottomSafeAreaOffset();
    // Adds edge x multiplier to the element's anchored y when the bottom edge is above 0.
    static void ApplyBottomSafeOffset(engine::ui::RectTransform& element, float multiplier);
};
