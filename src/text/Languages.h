#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The languages the game knows, named by the platform's device-language numbers (the numbers the
// "SELECTED_LANGUAGE" preference stores). A language's name is also the name of its table file.
class Languages {
public:
    static constexpr int Chinese = 6;
    static constexpr int English = 10;
    static constexpr int French = 14;
    static constexpr int German = 15;
    static constexpr int Italian = 21;
    static constexpr int Japanese = 22;
    static constexpr int Korean = 23;
    static constexpr int Polish = 27;
    static constexpr int Spanish = 34;
    static constexpr int Turkish = 37;
    static constexpr int Ukrainian = 38;
    static constexpr int ChineseSimplified = 40;
    static constexpr int ChineseTraditional = 41;
    // What a device reports for a language we have no number for.
    static constexpr int Unknown = 42;

    // Any number to one we have a table for: every Chinese to ChineseSimplified, the supported ones
    // as they are, everything else (negative and unknown numbers too) to English.
    static int Normalize(int language);
    // Only the Chinese variants folded into ChineseSimplified; other numbers unchanged.
    static int FoldChinese(int language);
    static bool IsSupported(int language);

    // The name ("Polish"), or the empty text for a number without one.
    static std::string Name(int language);
    // A name to its number, ignoring case; nullopt for a name we do not know.
    static std::optional<int> Parse(std::string_view name);
    // The languages with a table, in the service's own order (by name).
    static const std::vector<int>& Supported();
};
