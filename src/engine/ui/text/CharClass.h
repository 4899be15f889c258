#pragma once

namespace engine::ui {

// What line breaking and hyphenation need to know about a character.
class CharClass {
public:
    // Lower case for Latin, Greek and Cyrillic; other characters are returned unchanged.
    static char32_t ToLower(char32_t ch);
    // Upper case of a lower-case Latin, Greek or Cyrillic letter; others unchanged.
    static char32_t ToUpper(char32_t ch);
    // Letters of Latin, Greek and Cyrillic scripts: the parts of a word that hyphenation sees.
    static bool IsWordLetter(char32_t ch);
    // Spaces a line may break at and that vanish at the end of a line (not the no-break space).
    static bool IsBreakingSpace(char32_t ch);
    // Ideographs, kana, Hangul and full-width forms: a line may break before and after them.
    static bool IsCjk(char32_t ch);
    // Closing punctuation and small kana that must not start a line.
    static bool ForbidsBreakBefore(char32_t ch);
    // Opening brackets that must not end a line.
    static bool ForbidsBreakAfter(char32_t ch);
};

}  // namespace engine::ui
