#pragma once

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// How one stretch of text looks: colour, size in canvas units and the font style flags.
struct TextStyle {
    Color color;
    float size = 32;
    bool strike = false;
    bool bold = false;
    bool italic = false;
    bool smallCaps = false;
};

}  // namespace engine::ui
