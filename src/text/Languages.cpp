/*
 * Translates between language numbers and names, and reduces arbitrary numbers to those with a
 * table. Two constant lists feed it: one pairs numbers with names, the other names the shipped
 * tables. The supported numbers are derived from both on first use, and Normalize and IsSupported
 * rest on that result.
 */
#include "text/Languages.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

struct Named {
    int number;
    std::string_view name;
};

// Chinese and ChineseTraditional have names here but no table of their own, so Parse accepts them
// while IsSupported refuses them.
constexpr std::array<Named, 13> kNames{{
    {Languages::Chinese, "Chinese"},
    {Languages::English, "English"},
    {Languages::French, "French"},
    {Languages::German, "German"},
    {Languages::Italian, "Italian"},
    {Languages::Japanese, "Japanese"},
    {Languages::Korean, "Korean"},
    {Languages::Polish, "Polish"},
    {Languages::Spanish, "Spanish"},
    {Languages::Turkish, "Turkish"},
    {Languages::Ukrainian, "Ukrainian"},
    {Languages::ChineseSimplified, "ChineseSimplified"},
    {Languages::ChineseTraditional, "ChineseTraditional"},
}};

// The tables shipped with the game.
constexpr std::array<std::string_view, 11> kSupportedNames{
    "ChineseSimplified", "English", "French",    "German", "Italian", "Japanese", "Korean", "Polish",
    "Spanish",           "Turkish", "Ukrainian",
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto left = static_cast<unsigned char>(a[i]);
        const auto right = static_cast<unsigned char>(b[i]);
        if (std::tolower(left) != std::tolower(right)) return false;
    }
    return true;
}

}  // namespace

// Both 6 and 41 become 40, the one Chinese with a table.
int Languages::FoldChinese(int language) {
    if (language == Chinese || language == ChineseTraditional) return ChineseSimplified;
    return language;
}

// Folding comes first, or 41 would fail the support test and end up as English. So 41 gives 40, 27
// stays 27, and 42 or -1 gives 10.
int Languages::Normalize(int language) {
    const int folded = FoldChinese(language);
    return IsSupported(folded) ? folded : English;
}

bool Languages::IsSupported(int language) {
    for (int supported : Supported()) {
        if (supported == language) return true;
    }
    return false;
}

std::string Languages::Name(int language) {
    for (const Named& entry : kNames) {
        if (entry.number == language) return std::string(entry.name);
    }
    // LanguagesManager relies on the empty text to refuse a number before it builds a path from
    // it.
    return {};
}

std::optional<int> Languages::Parse(std::string_view name) {
    for (const Named& entry : kNames) {
        if (EqualIgnoringCase(entry.name, name)) return entry.number;
    }
    return std::nullopt;
}

const std::vector<int>& Languages::Supported() {
    // Built once, in the order of kSupportedNames. A name that kNames lacks is silently left out,
    // so a new table needs an entry in both lists.
    static const std::vector<int> supported = [] {
        std::vector<int> numbers;
        for (std::string_view name : kSupportedNames) {
            if (std::optional<int> number = Parse(name)) numbers.push_back(*number);
        }
        return numbers;
    }();
    return supported;
}
