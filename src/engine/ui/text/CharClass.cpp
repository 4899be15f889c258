/*
 * Classifies and case-maps single code points by fixed numeric ranges, without any locale. The
 * functions keep no changing state, so they can be called in any order. Case mapping is one
 * character to one character, and ToUpper asks ToLower about the alternating blocks, so a change
 * to those ranges affects both directions. The other tests tell hyphenation which characters form
 * a word and line breaking where a line may end or start.
 */
#include "engine/ui/text/CharClass.h"

#include <algorithm>
#include <iterator>

namespace engine::ui {

char32_t CharClass::ToLower(char32_t ch) {
    if (ch >= U'A' && ch <= U'Z') return ch + 32;
    if ((ch >= 0xC0 && ch <= 0xDE && ch != 0xD7)) return ch + 32;
    // Has to come before the next range: 0x130 | 1 would give 0x131, the dotless i.
    if (ch == 0x130) return U'i';                   // Turkish dotted capital I
    if (ch >= 0x100 && ch <= 0x137) return ch | 1;  // pairs upper, lower
    // Here the odd code is the upper case: 0x139 becomes 0x13A, and 0x13A stays.
    if (ch >= 0x139 && ch <= 0x148) return (ch & 1) ? ch + 1 : ch;
    if (ch >= 0x14A && ch <= 0x177) return ch | 1;
    if (ch == 0x178) return 0xFF;
    if (ch >= 0x179 && ch <= 0x17E) return (ch & 1) ? ch + 1 : ch;
    if (ch >= 0x391 && ch <= 0x3AB && ch != 0x3A2) return ch + 32;  // Greek
    if (ch >= 0x400 && ch <= 0x40F) return ch + 80;                 // Cyrillic Ѐ..Џ
    if (ch >= 0x410 && ch <= 0x42F) return ch + 32;                 // Cyrillic А..Я
    if (ch >= 0x460 && ch <= 0x4FF && ch != 0x4C0 && !(ch >= 0x482 && ch <= 0x489)) {
        // The parity flips inside this run: 0x4C1 becomes 0x4C2, while the codes around it pair
        // even with odd.
        if (ch >= 0x4C1 && ch <= 0x4CE) return (ch & 1) ? ch + 1 : ch;
        return ch | 1;
    }
    return ch;
}

char32_t CharClass::ToUpper(char32_t ch) {
    if (ch >= U'a' && ch <= U'z') return ch - 32;
    if (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7) return ch - 32;
    if (ch == 0xFF) return 0x178;
    if (ch == 0x131) return U'I';
    // Final sigma 0x3C2 is left out because 32 below it lies 0x3A2, which is no letter.
    if (ch >= 0x3B1 && ch <= 0x3CB && ch != 0x3C2) return ch - 32;
    if (ch >= 0x430 && ch <= 0x44F) return ch - 32;
    if (ch >= 0x450 && ch <= 0x45F) return ch - 80;
    // Alternating pairs (Latin Extended-A, extended Cyrillic): the upper case is next to the lower.
    if ((ch > 0x100 && ch <= 0x17F) || (ch > 0x460 && ch <= 0x4FF)) {
        // 0x13A gives 0x139, since ToLower maps that to 0x13A; 0x102 stays, since ToLower(0x101)
        // is 0x101.
        if (ToLower(ch - 1) == ch) return ch - 1;
    }
    return ch;
}

bool CharClass::IsWordLetter(char32_t ch) {
    if ((ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z')) return true;
    if (ch >= 0xC0 && ch <= 0x24F) return ch != 0xD7 && ch != 0xF7;
    if (ch >= 0x370 && ch <= 0x3FF) return ch != 0x37E && ch != 0x387;
    if (ch >= 0x400 && ch <= 0x52F) return !(ch >= 0x482 && ch <= 0x489);
    return ch == 0x2BC || ch == 0x2019;  // apostrophes inside Ukrainian words
}

bool CharClass::IsBreakingSpace(char32_t ch) {
    // The gap at 0x2007 is deliberate in effect: the figure space, like 0xA0, does not allow a
    // break.
    return ch == U' ' || ch == U'\t' || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x2006) ||
           (ch >= 0x2008 && ch <= 0x200B) || ch == 0x205F || ch == 0x3000;
}

bool CharClass::IsCjk(char32_t ch) {
    // The third range starts at 0x3001 because 0x3000 is a space and belongs to IsBreakingSpace.
    return (ch >= 0x1100 && ch <= 0x11FF) || (ch >= 0x2E80 && ch <= 0x2FFF) ||
           (ch >= 0x3001 && ch <= 0x9FFF) || (ch >= 0xA960 && ch <= 0xA97F) ||
           (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF01 && ch <= 0xFF60) ||
           (ch >= 0x20000 && ch <= 0x3FFFF);
}

bool CharClass::ForbidsBreakBefore(char32_t ch) {
    static const char32_t CLOSING[] = {
        U')',   U']',   U'}',   U'.',   U',',   U'!',   U'?',   U':',   U';',   U'%',   0x2019, 0x201D,
        0x2026, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301F,
        0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x309B, 0x309C,
        0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
        0x30FB, 0x30FC, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D};
    return std::find(std::begin(CLOSING), std::end(CLOSING), ch) != std::end(CLOSING);
}

bool CharClass::ForbidsBreakAfter(char32_t ch) {
    static const char32_t OPENING[] = {U'(',   U'[',   U'{',   0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E,
                                       0x3010, 0x3014, 0x3016, 0x3018, 0x301D, 0xFF08, 0xFF3B, 0xFF5B};
    return std::find(std::begin(OPENING), std::end(OPENING), ch) != std::end(OPENING);
}

}  // namespace engine::ui
