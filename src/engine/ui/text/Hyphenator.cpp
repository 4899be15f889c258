#include "engine/ui/text/Hyphenator.h"

#include <hyphen.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>

// A leak checker runs with the address sanitizer; GCC says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define COLONY_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define COLONY_LEAK_CHECKER 1
#endif
#endif
#if defined(COLONY_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Log.h"
#include "engine/ui/text/CharClass.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {

namespace {

std::string& Folder() {
    static std::string folder = "/usr/share/hyphen";
    return folder;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Shorter pieces than these on either side of a hyphen read badly.
constexpr int MIN_LEFT = 2;
constexpr int MIN_RIGHT = 3;

}  // namespace

Hyphenator::~Hyphenator() {
    if (_dict != nullptr) hnj_hyphen_free(static_cast<HyphenDict*>(_dict));
}

void Hyphenator::SetPatternFolder(std::string folder) { Folder() = std::move(folder); }

const std::string& Hyphenator::PatternFolder() { return Folder(); }

std::string Hyphenator::PatternPath(std::string_view language) {
    static const std::map<std::string, std::string, std::less<>> FILES = {
        {"english", "hyph_en_US.dic"},  {"german", "hyph_de_DE.dic"},  {"french", "hyph_fr_FR.dic"},
        {"italian", "hyph_it_IT.dic"},  {"spanish", "hyph_es_ES.dic"}, {"polish", "hyph_pl_PL.dic"},
        {"ukrainian", "hyph_uk_UA.dic"}};
    const auto found = FILES.find(Lower(language));
    if (found == FILES.end()) return {};
    return Folder() + "/" + found->second;
}

bool Hyphenator::BreaksBetweenCharacters(std::string_view language) {
    const std::string lower = Lower(language);
    return lower == "chinesesimplified" || lower == "chinesetraditional" || lower == "chinese" ||
           lower == "japanese" || lower == "korean";
}

const Hyphenator& Hyphenator::ForLanguage(std::string_view language) {
    static std::map<std::string, std::unique_ptr<Hyphenator>, std::less<>> cache;
    const std::string key = Lower(language);
    auto found = cache.find(key);
    if (found == cache.end()) {
        auto hyphenator = std::make_unique<Hyphenator>();
        hyphenator->SetLanguage(language);
        found = cache.emplace(key, std::move(hyphenator)).first;
    }
    return *found->second;
}

bool Hyphenator::SetLanguage(std::string_view language) {
    if (_dict != nullptr) hnj_hyphen_free(static_cast<HyphenDict*>(_dict));
    _dict = nullptr;
    _language = std::string(language);
    const std::string path = PatternPath(language);
    if (path.empty()) {
        if (!BreaksBetweenCharacters(language)) {
            Log::Info("[Text] No hyphenation patterns for [" + _language +
                      "]; long words break unhyphenated");
        }
        return false;
    }
    {
#if defined(COLONY_LEAK_CHECKER)
        // libhyphen loses a few bytes while it reads some pattern sets (German among them); they are
        // not ours to free, so the leak checker is told to look away.
        __lsan::ScopedDisabler ignoreLibraryLeak;
#endif
        _dict = hnj_hyphen_load(path.c_str());
    }
    if (_dict == nullptr) {
        Log::Warning("[Text] Cannot load the hyphenation patterns [" + path + "] for [" + _language + "]");
        return false;
    }
    return true;
}

std::vector<int> Hyphenator::BreakPoints(std::u32string_view word) const {
    std::vector<int> points;
    if (_dict == nullptr || static_cast<int>(word.size()) < MIN_LEFT + MIN_RIGHT) return points;
    // The patterns are lower case; byteOwner maps each UTF-8 byte back to its character.
    std::string utf8;
    std::vector<int> byteOwner;
    for (std::size_t k = 0; k < word.size(); ++k) {
        Utf8::Append(utf8, CharClass::ToLower(word[k]));
        byteOwner.resize(utf8.size(), static_cast<int>(k));
    }
    const int size = static_cast<int>(utf8.size());
    std::vector<char> hyphens(static_cast<std::size_t>(size) + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    auto* dict = static_cast<HyphenDict*>(_dict);
    const int failed = hnj_hyphen_hyphenate3(dict, utf8.c_str(), size, hyphens.data(), nullptr, &rep, &pos,
                                             &cut, MIN_LEFT, MIN_RIGHT, MIN_LEFT, MIN_RIGHT);
    if (rep != nullptr) {
        for (int k = 0; k < size; ++k) std::free(rep[k]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed != 0) return points;
    for (int k = 0; k < size - 1; ++k) {
        // An odd digit after byte k: a hyphen may follow the character that byte ends.
        const bool endsCharacter =
            byteOwner[static_cast<std::size_t>(k + 1)] != byteOwner[static_cast<std::size_t>(k)];
        if ((hyphens[static_cast<std::size_t>(k)] & 1) != 0 && endsCharacter) {
            const int position = byteOwner[static_cast<std::size_t>(k)] + 1;
            if (position >= MIN_LEFT && position <= static_cast<int>(word.size()) - MIN_RIGHT)
                points.push_back(position);
        }
    }
    return points;
}

}  // namespace engine::ui
