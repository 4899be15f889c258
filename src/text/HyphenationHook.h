#pragma once

#include <functional>
#include <string>

// The hyphenation pattern set of the current language, handed to the text renderer. A set is named
// by the renderer's language name ("German"); the renderer knows which languages have patterns and
// which break between characters instead. Main thread only.
class HyphenationHook {
public:
    using Apply = std::function<void(const std::string& language)>;

    // Starts loading the set's patterns on a worker (once per language) and tells the applier at once;
    // it is told again when they have loaded, so that text laid out unhyphenated meanwhile is laid out
    // anew. Only the current language's patterns are loaded.
    static void MakeCurrent(const std::string& language);
    // The current set; empty until a table has loaded.
    static const std::string& Current();

    // An extra listener (labels that do not go through TranslateText, for example); replaces the one
    // before and is told the current set at once.
    static void SetApplier(Apply apply);
    static void ClearApplier();
    // Back to no set and no applier (tests).
    static void Reset();
};
