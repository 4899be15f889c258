/*
 * Reads the script of the local kits from settings.json and the environment into one name-to-value
 * map, and answers the kits' questions from it. Both sources end in Set, where the last value for
 * a name wins. Bad input is logged and passed over, so a script cannot keep a kit from getting an
 * answer.
 */
#include "engine/kits/KitScript.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/io/Json.h"
#include "engine/io/Settings.h"

namespace engine {

namespace {

// Strips spaces and tabs only, and returns a view into the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

KitScript KitScript::Parse(std::string_view text) {
    KitScript script;
    while (!text.empty()) {
        // Without a further separator end is npos: substr then takes the whole rest, and the next
        // line empties text, which ends the loop.
        const std::size_t end = text.find_first_of(",;");
        const std::string_view entry = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Doubled or trailing separators are passed over without a warning.
        if (entry.empty()) continue;
        // Splits at the first '=' only, so "a=b=c" sets a to "b=c". "a=" sets an empty value,
        // while "=b" is refused.
        const std::size_t equals = entry.find('=');
        const std::string_view name =
            equals == std::string_view::npos ? entry : Trim(entry.substr(0, equals));
        if (equals == std::string_view::npos || name.empty()) {
            Log::Warning("[Kits] Ignored the script entry '" + std::string(entry) + "': it needs name=value");
            continue;
        }
        script.Set(std::string(name), std::string(Trim(entry.substr(equals + 1))));
    }
    return script;
}

KitScript KitScript::FromSettings() {
    KitScript script;
    if (std::optional<Json::Value> kits = Settings::Member(MEMBER)) {
        if (kits->is_object()) {
            for (const auto& [name, value] : kits->items()) {
                if (value.is_string()) {
                    script.Set(name, value.get<std::string>());
                } else {
                    Log::Warning("[Kits] Ignored settings.json kits." + name + ": not a text");
                }
            }
        } else {
            Log::Warning("[Kits] Ignored the kits member of settings.json: not an object");
        }
    }
    if (const char* value = std::getenv(ENVIRONMENT); value && *value) {
        // Runs after the settings so that it overrides them entry by entry: kits {"ads": "fail",
        // "adLoad": "hang"} with "ads=ok" gives ads ok and adLoad hang.
        for (const auto& [name, entry] : Parse(value)._entries) script.Set(name, entry);
    }
    return script;
}

void KitScript::Set(std::string name, std::string value) { _entries[std::move(name)] = std::move(value); }

bool KitScript::Has(std::string_view name) const { return _entries.find(name) != _entries.end(); }

std::string KitScript::Get(std::string_view name, std::string_view fallback) const {
    const auto found = _entries.find(name);
    return found == _entries.end() ? std::string(fallback) : found->second;
}

// The comparison is exact, so "Fail" does not match "fail". An absent entry gives the fallback
// silently; the fallback itself is not checked against allowed.
std::string KitScript::Choose(std::string_view name, std::initializer_list<std::string_view> allowed,
                              std::string_view fallback) const {
    const auto found = _entries.find(name);
    if (found == _entries.end()) return std::string(fallback);
    if (std::find(allowed.begin(), allowed.end(), found->second) != allowed.end()) return found->second;
    std::string choices;
    for (std::string_view choice : allowed) choices += (choices.empty() ? "" : ", ") + std::string(choice);
    Log::Warning("[Kits] Unknown value '" + found->second + "' for " + std::string(name) + " (one of " +
                 choices + "); using " + std::string(fallback));
    return std::string(fallback);
}

void KitScript::WarnAboutUnknownNames(std::initializer_list<std::string_view> known) const {
    for (const auto& [name, value] : _entries) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            Log::Warning("[Kits] Unknown script entry '" + name + "' ignored");
        }
    }
}

}  // namespace engine
