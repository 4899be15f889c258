#pragma once

#include <string>

namespace engine::ui {

// The font files of one family: a main face for Latin, Cyrillic and Greek and a CJK collection used
// for Chinese, Japanese and Korean and as the fallback for any glyph the main face lacks.
struct FontPaths {
    std::string regular;
    std::string bold;
    std::string cjkRegular;  // a collection: faces JP, KR, SC, TC, HK in that order
    std::string cjkBold;
};

}  // namespace engine::ui
