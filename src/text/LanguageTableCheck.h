#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The check of a folder of language tables, as content authors run it: every supported language has
// a table that reads without complaint, every text formats with the arguments it names, and every
// translation holds exactly the keys of English with the same arguments and rich-text tags.
class LanguageTableCheck {
public:
    // Argument indices a text names ({0}, {1,-6}); "{{" and "}}" are literal braces.
    static std::set<int> Placeholders(std::string_view text);
    // Every rich-text tag of a text ("<size=20>", "</size>", "<sprite name=res_food>"), sorted.
    static std::multiset<std::string> Tags(std::string_view text);

    // Every problem of the tables in `folder` (<Language>.csv), each "<prefix><Language>.csv: <key>:
    // <problem>" or "<prefix><Language>.csv: <problem>".
    static std::vector<std::string> CheckFolder(const std::filesystem::path& folder,
                                                std::string_view prefix = "Languages/");
};
