#pragma once

#include <string>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// One sprite of the icon atlas: where it lies on the page, its pixel size, and the 9-slice borders
// (pixels kept unstretched on each side; all 0 for icons).
struct IconSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // pixels on the page, y from the top
    Rect uv;                                  // 0..1, v downwards
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
};

}  // namespace engine::ui
