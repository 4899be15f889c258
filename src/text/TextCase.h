#pragma once

#include <string>
#include <string_view>

// Letter case of player-visible texts by the rules of their language, character by character: Latin
// (Polish and Turkish letters included), Greek and Cyrillic. Byte-wise lower-casing left every letter
// outside ASCII as it was.
class TextCase {
public:
    // The text lower-cased; in Turkish the capital I loses its dot (I gives ı, İ gives i).
    static std::string ToLower(std::string_view utf8, int language);
    // The same in the current language.
    static std::string ToLower(std::string_view utf8);
};
