/*
 * Splits a save key into owner and save name by comparing it with a fixed table of names.
 * SaveNameOf() does the splitting for both public methods: KindOf() looks up the kind of the name
 * found, ForLog() puts the key together again with the owner masked.
 */
#include "mobile/CloudRecordKey.h"

#include <algorithm>
#include <array>

#include "session/Saver.h"

namespace {

struct Name {
    std::string_view saveName;
    CloudRecordKey::Kind kind;
};

// In the order a key's end is tried: "_state_sandbox" also ends with "_sandbox".
constexpr std::array<Name, 6> NAMES{{
    {"player", CloudRecordKey::Kind::Player},
    {"state", CloudRecordKey::Kind::GameInProgress},
    {"state_sandbox", CloudRecordKey::Kind::GameInProgress},
    {"state_survivor", CloudRecordKey::Kind::GameInProgress},
    {"sandbox", CloudRecordKey::Kind::SandboxSettings},
    {"survivor", CloudRecordKey::Kind::SurvivorSettings},
}};

const Name* Find(std::string_view saveName) {
    for (const Name& name : NAMES) {
        if (name.saveName == saveName) return &name;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> CloudRecordKey::SaveNameOf(std::string_view key,
                                                      const std::vector<std::string>& knownOwners,
                                                      std::string* owner) {
    // Longest owner first: with "Bob" and "Bob_state" both known, "Bob_state_sandbox" is Bob_state's.
    std::vector<std::string> owners = knownOwners;
    std::sort(owners.begin(), owners.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& known : owners) {
        // The length test leaves at least one character after the "_" and keeps the index below in
        // range.
        if (known.empty() || key.size() <= known.size() + 1 || !key.starts_with(known) ||
            key[known.size()] != '_') {
            continue;
        }
        const std::string_view rest = key.substr(known.size() + 1);
        // An owner whose remainder is no exact save name is passed over. With "Bob" known,
        // "Bob_x_player" leaves "x_player", so the search by ending decides and takes "Bob_x" as
        // the owner.
        if (Find(rest)) {
            if (owner) *owner = known;
            return std::string(rest);
        }
    }
    for (const Name& name : NAMES) {
        const std::size_t length = name.saveName.size() + 1;
        // The "_" before the name is required: "Annplayer" fits nothing, while "_player" fits with
        // an empty owner.
        if (key.size() >= length && key.ends_with(name.saveName) && key[key.size() - length] == '_') {
            if (owner) *owner = std::string(key.substr(0, key.size() - length));
            return std::string(name.saveName);
        }
    }
    return std::nullopt;
}

std::optional<CloudRecordKey::Kind> CloudRecordKey::KindOf(std::string_view key,
                                                           const std::vector<std::string>& knownOwners) {
    const std::optional<std::string> saveName = SaveNameOf(key, knownOwners, nullptr);
    if (!saveName) return std::nullopt;
    // Find() cannot give null here, since SaveNameOf() returns only names from the table.
    return Find(*saveName)->kind;
}

std::string CloudRecordKey::ForLog(std::string_view key, const std::vector<std::string>& knownOwners) {
    std::string owner;
    const std::optional<std::string> saveName = SaveNameOf(key, knownOwners, &owner);
    if (!saveName) return "<other key>";
    return (owner == Saver::LOCAL_PLAYER ? owner : std::string("<player>")) + "_" + *saveName;
}
