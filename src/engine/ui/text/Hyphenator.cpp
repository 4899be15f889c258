/*
 * Finds where words may be hyphenated, using libhyphen pattern files chosen by language name.
 * Requests go through a cache of shared futures: the first one for a language starts a load on a
 * worker, which fulfils the future and then queues the count and the PatternsLoaded event for the
 * main thread. ForLanguage waits for that future, while IfLoaded only polls it. BreakPoints then
 * works on the loaded dictionary and converts the library's byte positions into character
 * positions.
 */
#include "engine/ui/text/Hyphenator.h"

#include <hyphen.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <future>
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
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ThreadPool.h"
#include "engine/io/Files.h"
#include "engine/io/Settings.h"
#include "engine/ui/text/CharClass.h"
#include "engine/ui/text/Utf8.h"

namespace engine::ui {

namespace {

// The setting wins over the platform's folder; SetPatternFolder in turn wins over both.
std::string DefaultFolder() {
    if (auto setting = Settings::Text("hyphenationPatterns", "COLONY_HYPHENATION_PATTERNS")) return *setting;
#if defined(__ANDROID__)
    return (Files::ContentPath() / "hyphen").string();
#else
    return "/usr/share/hyphen";
#endif
}

std::string& Override() {
    static std::string folder;
    return folder;
}

using Loaded = std::shared_future<std::shared_ptr<const Hyphenator>>;

// Every language asked for, by lower-case name: loaded, or loading on a worker. Main thread only.
std::map<std::string, Loaded, std::less<>>& Cache() {
    static std::map<std::string, Loaded, std::less<>> cache;
    return cache;
}

// Counts finished loads, including those that found no patterns. It changes only in tasks on the
// main thread queue, so a plain int is enough.
int& LoadedSets() {
    static int count = 0;
    return count;
}

bool IsReady(const Loaded& loaded) {
    // A zero timeout asks for the state without blocking.
    return loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because std::tolower is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Shorter pieces than these on either side of a hyphen read badly.
constexpr int MIN_LEFT = 2;
// Together these rule out words under five characters; a word of exactly five can break only after
// its second.
constexpr int MIN_RIGHT = 3;

}  // namespace

Hyphenator::~Hyphenator() {
    if (_dict != nullptr) hnj_hyphen_free(static_cast<HyphenDict*>(_dict));
}

void Hyphenator::SetPatternFolder(std::string folder) { Override() = std::move(folder); }

std::string Hyphenator::PatternFolder() { return Override().empty() ? DefaultFolder() : Override(); }

// Empty for a language outside the table, which LoadFrom takes as having no patterns. The file's
// existence is not checked here.
std::string Hyphenator::PatternPath(std::string_view language) {
    static const std::map<std::string, std::string, std::less<>> FILES = {
        {"english", "hyph_en_US.dic"},  {"german", "hyph_de_DE.dic"},  {"french", "hyph_fr_FR.dic"},
        {"italian", "hyph_it_IT.dic"},  {"spanish", "hyph_es_ES.dic"}, {"polish", "hyph_pl_PL.dic"},
        {"ukrainian", "hyph_uk_UA.dic"}};
    const auto found = FILES.find(Lower(language));
    if (found == FILES.end()) return {};
    return PatternFolder() + "/" + found->second;
}

bool Hyphenator::BreaksBetweenCharacters(std::string_view language) {
    const std::string lower = Lower(language);
    return lower == "chinesesimplified" || lower == "chinesetraditional" || lower == "chinese" ||
           lower == "japanese" || lower == "korean";
}

void Hyphenator::LoadInBackground(std::string_view language) {
    const std::string key = Lower(language);
    // An entry exists from the first request on, whether loading, loaded or failed, so no language
    // is loaded twice until ForgetLoaded.
    if (Cache().count(key) != 0) return;
    auto promise = std::make_shared<std::promise<std::shared_ptr<const Hyphenator>>>();
    Cache().emplace(key, promise->get_future().share());
    // The path is worked out here, on the calling thread, so the worker does not read the folder
    // override. The promise is shared because a std::promise cannot be copied along with the
    // lambda.
    ThreadPool::Shared().Post([promise, name = std::string(language), path = PatternPath(language)] {
        auto hyphenator = std::make_shared<Hyphenator>();
        hyphenator->LoadFrom(name, path);
        promise->set_value(std::move(hyphenator));
        // Queued after set_value, so a handler of the event already finds the patterns through
        // IfLoaded. The event is raised for failed loads too, with the name as the first caller
        // spelled it.
        MainThreadQueue::Post([name] {
            ++LoadedSets();
            PatternsLoaded().Raise(name);
        });
    });
}

// Blocks until the load ends. The worker fulfils the future itself, without the main thread queue,
// so waiting on the main thread does not hold up the load. The reference lasts until ForgetLoaded.
const Hyphenator& Hyphenator::ForLanguage(std::string_view language) {
    LoadInBackground(language);
    return *Cache().find(Lower(language))->second.get();
}

// Starts the load if needed and returns `none` in the meantime, so callers can ask again after
// PatternsLoaded.
const Hyphenator& Hyphenator::IfLoaded(std::string_view language) {
    static const Hyphenator none;
    LoadInBackground(language);
    const Loaded& loaded = Cache().find(Lower(language))->second;
    return IsReady(loaded) ? *loaded.get() : none;
}

int Hyphenator::LoadedCount() { return LoadedSets(); }

void Hyphenator::ForgetLoaded() {
    // Afterwards no earlier load is still reading its file, though its queued event may yet
    // arrive. References from ForLanguage and IfLoaded end with the clear.
    for (auto& [language, loaded] : Cache()) loaded.wait();
    Cache().clear();
}

engine::Event<std::string>& Hyphenator::PatternsLoaded() {
    static engine::Event<std::string> event;
    return event;
}

bool Hyphenator::SetLanguage(std::string_view language) { return LoadFrom(language, PatternPath(language)); }

// Drops the previous dictionary first, so after a failure the object has the new language name but
// no patterns, and BreakPoints returns nothing.
bool Hyphenator::LoadFrom(std::string_view language, const std::string& path) {
    if (_dict != nullptr) hnj_hyphen_free(static_cast<HyphenDict*>(_dict));
    _dict = nullptr;
    _language = std::string(language);
    if (path.empty()) {
        // Languages that break between characters need no patterns, so their absence is not
        // logged.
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

// Returns, in ascending order, how many characters stand before each possible hyphen. Take
// "Übung": ü is two bytes, so byteOwner is 0 0 1 2 3 4. An odd digit at byte 2 belongs to
// character 1 and gives position 2, which is allowed as 5 - 3 = 2; one at byte 0 lies inside ü and
// is skipped.
std::vector<int> Hyphenator::BreakPoints(std::u32string_view word) const {
    std::vector<int> points;
    if (_dict == nullptr || static_cast<int>(word.size()) < MIN_LEFT + MIN_RIGHT) return points;
    // The patterns are lower case; byteOwner maps each UTF-8 byte back to its character.
    std::string utf8;
    std::vector<int> byteOwner;
    for (std::size_t k = 0; k < word.size(); ++k) {
        Utf8::Append(utf8, CharClass::ToLower(word[k]));
        // resize fills only the bytes just appended, so each gets the index of its own character.
        byteOwner.resize(utf8.size(), static_cast<int>(k));
    }
    const int size = static_cast<int>(utf8.size());
    // libhyphen requires room for five more characters than the word has bytes.
    std::vector<char> hyphens(static_cast<std::size_t>(size) + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    auto* dict = static_cast<HyphenDict*>(_dict);
    // The limits are passed twice, for the ends of the word and for the parts of a compound.
    const int failed = hnj_hyphen_hyphenate3(dict, utf8.c_str(), size, hyphens.data(), nullptr, &rep, &pos,
                                             &cut, MIN_LEFT, MIN_RIGHT, MIN_LEFT, MIN_RIGHT);
    // The library allocates these arrays for hyphenations that change the spelling, with one `rep`
    // entry per byte. Only the positions are used here, and the arrays are freed before the
    // failure check so that both paths release them.
    if (rep != nullptr) {
        for (int k = 0; k < size; ++k) std::free(rep[k]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed != 0) return points;
    // Stops one byte early because the body looks at byte k + 1.
    for (int k = 0; k < size - 1; ++k) {
        // An odd digit after byte k: a hyphen may follow the character that byte ends.
        const bool endsCharacter =
            byteOwner[static_cast<std::size_t>(k + 1)] != byteOwner[static_cast<std::size_t>(k)];
        // The digits are characters, but '0' is 0x30, so the lowest bit of the code is also that
        // of the digit.
        if ((hyphens[static_cast<std::size_t>(k)] & 1) != 0 && endsCharacter) {
            const int position = byteOwner[static_cast<std::size_t>(k)] + 1;
            // Applies the limits in characters of the word: seven letters allow positions 2 to 4.
            if (position >= MIN_LEFT && position <= static_cast<int>(word.size()) - MIN_RIGHT)
                points.push_back(position);
        }
    }
    return points;
}

}  // namespace engine::ui
