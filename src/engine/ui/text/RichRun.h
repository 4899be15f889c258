#pragma once

#include <string>

#include "engine/ui/text/TextStyle.h"

namespace engine::ui {

// A stretch of parsed rich text in one style, or one inline sprite (then `text` is empty).
struct RichRun {
    std::u32string text;
    TextStyle style;
    std::string spriteName;  // non-empty: this run is one inline sprite from the icon atlas
};

}  // namespace engine::ui
