#pragma once

#include <string_view>

// The language the device is set to, as a language number (see Languages). On Linux it comes from the
// locale environment: LC_ALL, then LC_MESSAGES, then LANG, the first that is set and not empty.
class DeviceLanguage {
public:
    static int Current();
    // A POSIX locale name ("pl_PL.UTF-8", "zh_TW", "en") to a language number: Chinese of the
    // mainland and Singapore is ChineseSimplified, of Taiwan, Hong Kong and Macau ChineseTraditional,
    // Chinese without a region plain Chinese; "C", "POSIX", the empty text and languages we have no
    // number for are Unknown.
    static int FromLocale(std::string_view locale);
};
