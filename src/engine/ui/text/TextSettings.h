#pragma once

#include <string>

#include "engine/ui/text/TextStyle.h"

namespace engine::ui {

enum class TextAlign { Left, Center, Right, Justified };
enum class TextVAlign { Top, Middle, Bottom };

// Everything about a label that shapes its layout, apart from the text and the box.
struct TextSettings {
    std::string fontName = "sans";
    float fontSize = 32;  // canvas units; also the size of the base style
    TextStyle base;       // base.size is ignored in favour of fontSize
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the font's own line height
    // The game's language name ("English", "German", "Japanese", ...): picks the hyphenation
    // patterns, breaking between characters for Chinese, Japanese and Korean, and the CJK glyph set.
    std::string language = "English";
    // Screen pixels per canvas unit: glyphs are rasterised at fontSize * pixelScale so that text
    // stays crisp on a scaled canvas. Quads are still given in canvas units.
    float pixelScale = 1.0f;
};

}  // namespace engine::ui
