#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

// Where a word may be hyphenated, from the libhyphen pattern set of a language. Languages without
// patterns (Turkish, and Chinese, Japanese, Korean which break between characters) give no points.
class Hyphenator {
public:
    Hyphenator() = default;
    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

    // The folder holding the hyph_*.dic files; default /usr/share/hyphen.
    static void SetPatternFolder(std::string folder);
    static const std::string& PatternFolder();
    // The pattern file of a game language name ("German" -> ".../hyph_de_DE.dic"); empty when none.
    static std::string PatternPath(std::string_view language);
    // A shared hyphenator per language, loaded once. Main thread only.
    static const Hyphenator& ForLanguage(std::string_view language);
    // Chinese, Japanese and Korean text breaks between any two characters.
    static bool BreaksBetweenCharacters(std::string_view language);

    // Loads the language's patterns; false (logged) when it has none or they do not load.
    bool SetLanguage(std::string_view language);
    bool HasPatterns() const { return _dict != nullptr; }
    const std::string& Language() const { return _language; }

    // Positions i (1..size-1) before which a hyphen may break the word, ascending. The word is the
    // letters alone (no spaces or punctuation around it).
    std::vector<int> BreakPoints(std::u32string_view word) const;

private:
    void* _dict = nullptr;  // HyphenDict
    std::string _language;
};

}  // namespace engine::ui
