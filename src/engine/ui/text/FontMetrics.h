#pragma once

namespace engine::ui {

// Vertical metrics of a face at one pixel size.
struct FontMetrics {
    float ascender = 0;   // above the baseline
    float descender = 0;  // below the baseline, positive
    float lineHeight = 0;
    float strikeOffset = 0;  // centre of the strike-through bar above the baseline
    float strikeThickness = 1;
};

}  // namespace engine::ui
