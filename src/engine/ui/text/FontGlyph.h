#pragma once

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// A rasterised glyph: metrics in pixels of the size it was rasterised at, and its atlas place.
struct FontGlyph {
    float advance = 0;
    float left = 0;  // from the pen to the bitmap's left edge
    float top = 0;   // from the baseline up to the bitmap's top edge
    int width = 0;
    int height = 0;
    int page = 0;
    Rect uv;
    bool replacement = false;  // no face had the character; this is the visible replacement box
};

}  // namespace engine::ui
