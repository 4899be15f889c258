#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine::ui {

// Where a word may be hyphenated, from the libhyphen pattern set of a language. Languages without
// patterns (Turkish, and Chinese, Japanese, Korean which break between characters) give no points.
class Hyphenator {
public:
    Hyphenator() = default;
    ~Hyphenator();
    Hyphenator(const Hyphenator&) = delete;
    Hyphenator& operator=(const Hyphenator&) = delete;

    // The folder holding the hyph_*.dic files: the setting "hyphenationPatterns" (environment
    // COLONY_HYPHENATION_PATTERNS), else /usr/share/hyphen on desktop Linux and the packaged
    // content's "hyphen" folder on Android, which has no system patterns. SetPatternFolder overrides
    // them (tests; empty: back to the setting).
    static void SetPatternFolder(std::string folder);
    static std::string PatternFolder();
    // The pattern file of a game language name ("German" -> ".../hyph_de_DE.dic"); empty when none.
    static std::string PatternPath(std::string_view language);
    // A shared hyphenator per language, loaded once; waits for the patterns when they are still
    // loading. Main thread only.
    static const Hyphenator& ForLanguage(std::string_view language);
    // The language's hyphenator when its patterns have loaded, else one without patterns while they
    // load on a worker (German takes seconds): text laid out meanwhile breaks unhyphenated, and
    // PatternsLoaded (on the main thread, with the language name) says when to lay it out again.
    // Main thread only.
    static const Hyphenator& IfLoaded(std::string_view language);
    // Starts loading a language's patterns on a worker, unless they are loaded or loading.
    static void LoadInBackground(std::string_view language);
    static engine::Event<std::string>& PatternsLoaded();
    // How many pattern sets have come in so far (rises on the main thread as PatternsLoaded is
    // raised), so that cached layouts can tell they may be out of date.
    static int LoadedCount();
    // Forgets every set loaded or loading, after waiting for those still loading (tests).
    static void ForgetLoaded();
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
    // SetLanguage with the pattern file already found. Workers load through it: the settings and the
    // folder are read on the main thread, so a worker still loading while the program ends touches
    // nothing of the program's that is being torn down.
    bool LoadFrom(std::string_view language, const std::string& path);

    void* _dict = nullptr;  // HyphenDict
    std::string _language;
};

}  // namespace engine::ui
