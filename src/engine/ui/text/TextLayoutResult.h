#pragma once

#include <vector>

#include "engine/ui/UiTypes.h"
#include "engine/ui/text/LaidGlyph.h"

namespace engine::ui {

// Text laid out in a box: plain data that the renderer draws and tests inspect.
struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    int lineCount = 0;
    int characterCount = 0;              // every character, spaces and line feeds included; a sprite is one
    std::vector<int> characterLines;     // line index of each character, characterCount entries
    Vec2 preferredSize;                  // width of the widest line and height of all lines
    std::vector<Rect> strikeLines;       // filled bars through struck-through text, canvas units
    std::vector<Color> strikeColors;     // colour of each bar
    std::vector<int> strikeLineIndices;  // line of each bar
};

}  // namespace engine::ui
