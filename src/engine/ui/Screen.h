#pragma once

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// The drawable screen as the interface sees it: its size in pixels and the safe area that notches
// and rounded corners leave free. The renderer updates the size every frame; the safe area is the
// whole screen unless the platform (or a test) says otherwise. Main thread only.
class Screen {
public:
    static int Width();
    static int Height();
    // Sizes below 1 pixel are taken as 1.
    static void SetSize(int width, int height);

    // Pixels, origin at the bottom-left corner of the screen (x, y are the left and bottom insets).
    static Rect SafeArea();
    // An empty rectangle puts the whole screen back.
    static void SetSafeArea(Rect area);

    static bool IsLandscape() { return Height() < Width(); }

    // Tests: 1920 x 1080 with no insets.
    static void Reset();
};

}  // namespace engine::ui
