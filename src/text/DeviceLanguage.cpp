/*
 * Turns the locale environment into a language number. The first non-empty variable is cut at its
 * codeset or modifier, lowered, split into language and region, and looked up among two-letter
 * codes; the region is consulted just for Chinese.
 */
#include "text/DeviceLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "text/Languages.h"

namespace {

struct Code {
    std::string_view iso;
    int language;
};

constexpr std::array<Code, 11> kCodes{{
    {"en", Languages::English},
    {"fr", Languages::French},
    {"de", Languages::German},
    {"it", Languages::Italian},
    {"ja", Languages::Japanese},
    {"ko", Languages::Korean},
    {"pl", Languages::Polish},
    {"es", Languages::Spanish},
    {"tr", Languages::Turkish},
    {"uk", Languages::Ukrainian},
    {"zh", Languages::Chinese},
}};

std::string Lower(std::string_view text) {
    std::string lowered(text);
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // char values.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

}  // namespace

int DeviceLanguage::Current() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even when it maps to Unknown: LC_ALL=C with
        // LANG=pl_PL gives Unknown, not Polish.
        if (value != nullptr && *value != '\0') return FromLocale(value);
    }
    return Languages::Unknown;
}

int DeviceLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::string lowered = Lower(locale.substr(0, locale.find_first_of(".@")));
    const std::size_t separator = lowered.find_first_of("_-");
    // Without a separator the position is npos and substr takes the whole text. Both views point
    // into lowered, which must outlive them.
    const std::string_view language = std::string_view(lowered).substr(0, separator);
    const std::string_view region =
        separator == std::string::npos ? std::string_view() : std::string_view(lowered).substr(separator + 1);

    for (const Code& code : kCodes) {
        if (code.iso != language) continue;
        // "pl_PL.UTF-8" returns here as Polish; "zh_TW" goes on with region "tw" to
        // ChineseTraditional.
        if (code.language != Languages::Chinese || region.empty()) return code.language;
        if (region == "cn" || region == "sg" || region == "hans") return Languages::ChineseSimplified;
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") {
            return Languages::ChineseTraditional;
        }
        return Languages::Chinese;
    }
    return Languages::Unknown;
}
