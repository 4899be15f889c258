#pragma once

#include <string>
#include <string_view>

namespace engine::ui {

// UTF-8 to and from code points. Bad bytes, overlong forms, surrogates and values above U+10FFFF
// decode as U+FFFD, one per bad byte, so that nothing is silently dropped.
class Utf8 {
public:
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t ch);
};

}  // namespace engine::ui
