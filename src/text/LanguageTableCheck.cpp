/*
 * Checks language tables in two passes and returns the problems as lines of text. The first pass
 * reads each supported language's table, collects what the parser logs, and formats the texts that
 * name arguments. The second compares each readable translation with English by key, argument
 * indices and tags. It needs the tables of the first, so they are kept in a map by language name
 * until the end.
 */
#include "text/LanguageTableCheck.h"

#include <cctype>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "text/CompositeFormat.h"
#include "text/LanguageTable.h"
#include "text/Languages.h"

namespace {

// The indices 0 and 2 become "{0}{2}"; an empty set becomes "none", so the report never shows a
// blank.
std::string Joined(const std::set<int>& indices) {
    std::string text;
    for (int index : indices) text += "{" + std::to_string(index) + "}";
    return text.empty() ? "none" : text;
}

// One table as read, with what the reader complained about.
struct ReadTable {
    std::optional<LanguageTable::Strings> strings;
    std::vector<std::string> complaints;
};

// LanguageTable::Parse reports through the log, so a sink placed around the call turns its
// messages into complaints.
ReadTable Read(const std::filesystem::path& file, const std::string& name) {
    ReadTable table;
    std::optional<std::string> text = engine::Files::ReadFile(file);
    if (!text) {
        table.complaints.push_back("the table cannot be read");
        return table;
    }
    std::mutex mutex;
    // The sink's lambda refers to the mutex and the table, so it is declared after both and
    // destroyed before them. The lock covers messages logged from another thread meanwhile.
    engine::ScopedLogSink sink([&](const std::string& message, const std::string&, engine::LogLevel level) {
        if (level < engine::LogLevel::Warning) return;
        std::lock_guard lock(mutex);
        table.complaints.push_back(message);
    });
    table.strings = LanguageTable::Parse(*text, name);
    // A rejected table must leave at least one complaint, since CheckFolder skips tables without
    // strings and would otherwise say nothing about this one.
    if (!table.strings && table.complaints.empty())
        table.complaints.push_back("the table is not a language table");
    return table;
}

}  // namespace

// Collects the number right after each single opening brace and ignores alignment and format. "{0}
// {{1}} {2,-6}" gives 0 and 2: the doubled brace is stepped over, and its "1" is never looked at.
std::set<int> LanguageTableCheck::Placeholders(std::string_view text) {
    std::set<int> indices;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        std::size_t end = i + 1;
        int index = 0;
        // Reading stops once the index reaches 100000, so it stays at 999999 or less and cannot
        // overflow an int.
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) && index < 100000)
            index = index * 10 + (text[end++] - '0');
        if (end > i + 1) indices.insert(index);
    }
    return indices;
}

// A tag runs from an opening bracket to the next bracket of either kind, which must be a closing
// one. In "a < b <b>x</b>" the first bracket meets another opening one and is passed over, leaving
// "<b>" and "</b>". Repeats are kept, so a translation that drops one of two equal tags differs.
std::multiset<std::string> LanguageTableCheck::Tags(std::string_view text) {
    std::multiset<std::string> tags;
    for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open + 1)) {
        const std::size_t close = text.find_first_of("<>", open + 1);
        if (close == std::string_view::npos) break;
        if (text[close] == '>' && close > open + 1) tags.emplace(text.substr(open, close - open + 1));
    }
    return tags;
}

std::vector<std::string> LanguageTableCheck::CheckFolder(const std::filesystem::path& folder,
                                                         std::string_view prefix) {
    std::vector<std::string> problems;
    std::map<std::string, ReadTable> tables;
    for (int language : Languages::Supported()) {
        const std::string name = Languages::Name(language);
        const std::string file = std::string(prefix) + name + ".csv";
        ReadTable table = Read(folder / (name + ".csv"), name);
        for (const std::string& complaint : table.complaints) problems.push_back(file + ": " + complaint);
        if (table.strings) {
            for (const auto& [key, value] : *table.strings) {
                const std::set<int> indices = Placeholders(value);
                // Texts without indices are not formatted here; LanguagesManager also returns a
                // text as it stands when it is given no arguments.
                if (indices.empty()) continue;
                std::vector<std::string> arguments;
                // Fills every position up to the highest index, so a text naming just {2} gets a0,
                // a1 and a2. Format then cannot fail for a missing argument, which leaves bad
                // syntax or an oversized result.
                for (int i = 0; i <= *indices.rbegin(); ++i) arguments.push_back("a" + std::to_string(i));
                if (!CompositeFormat::Format(value, arguments))
                    problems.push_back(file + ": " + key + ": the text does not format with its arguments");
            }
        }
        tables.emplace(name, std::move(table));
    }
    const auto english = tables.find(Languages::Name(Languages::English));
    // Without a readable English table there is nothing to compare with, so the problems of the
    // single tables are the whole report.
    if (english == tables.end() || !english->second.strings) return problems;
    const LanguageTable::Strings& source = *english->second.strings;
    for (const auto& [name, table] : tables) {
        if (name == english->first || !table.strings) continue;
        const std::string file = std::string(prefix) + name + ".csv";
        // Sorted, so the report reads the same on every machine.
        std::map<std::string, std::string> sorted(table.strings->begin(), table.strings->end());
        std::map<std::string, std::string> sortedSource(source.begin(), source.end());
        for (const auto& [key, value] : sortedSource) {
            if (!table.strings->contains(key))
                problems.push_back(file + ": " + key + ": missing (English has it)");
        }
        for (const auto& [key, value] : sorted) {
            const auto original = source.find(key);
            // A key unknown to English has no original to compare, so the argument and tag checks
            // are skipped for it.
            if (original == source.end()) {
                problems.push_back(file + ": " + key + ": English has no such key");
                continue;
            }
            // Sets are compared, so order and repetition do not matter: "{1} {0} {0}" matches "{0}
            // {1}".
            if (Placeholders(value) != Placeholders(original->second)) {
                problems.push_back(file + ": " + key + ": names " + Joined(Placeholders(value)) +
                                   ", English " + Joined(Placeholders(original->second)));
            }
            if (Tags(value) != Tags(original->second))
                problems.push_back(file + ": " + key + ": other rich-text tags than English");
        }
    }
    return problems;
}
