#pragma once

#include <string>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// One drawn quad of laid-out text: a glyph from a glyph atlas page or an inline sprite from the
// icon atlas. Spaces draw nothing and have no LaidGlyph, but they do have a character index.
struct LaidGlyph {
    char32_t ch = 0;
    int charIndex = 0;  // index among the text's characters (sprites count as one); a hyphen added
                        // at a line break carries the index of the character before it
    int lineIndex = 0;
    Rect quad;          // canvas units, origin at the top-left of the box, y downwards
    Rect uv;            // 0..1 on the page, v downwards (row 0 of the page bitmap is v = 0)
    int atlasPage = 0;  // glyph atlas page; unused for sprites
    Color color;
    bool isSprite = false;
    std::string spriteName;
    bool strike = false;
};

}  // namespace engine::ui
