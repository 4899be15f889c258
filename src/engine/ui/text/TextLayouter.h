#pragma once

#include <string_view>

#include "engine/ui/UiTypes.h"
#include "engine/ui/text/TextLayoutResult.h"
#include "engine/ui/text/TextSettings.h"

namespace engine::ui {

// Lays rich text out in a box with the shared font library, glyph atlas, icon atlas and the
// hyphenation patterns of the settings' language. Main thread only (it fills the glyph atlas).
class TextLayouter {
public:
    // boxWidth <= 0 or wrap off: lines break only at line feeds. boxHeight only places the lines
    // vertically; text taller than the box is kept, not cut.
    static TextLayoutResult Layout(std::string_view richUtf8, const TextSettings& settings, float boxWidth,
                                   float boxHeight);
    // The size the text wants when it may be at most maxWidth wide (<= 0: no limit).
    static Vec2 PreferredSize(std::string_view richUtf8, const TextSettings& settings, float maxWidth);
};

}  // namespace engine::ui
