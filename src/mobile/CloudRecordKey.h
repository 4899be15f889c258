#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a save key of the cloud store names (owner + "_" + save name): the kind of record its save name
// stands for, and a form of the key fit for a log line.
class CloudRecordKey {
public:
    enum class Kind { Player, GameInProgress, SandboxSettings, SurvivorSettings };

    // A key that starts with one of the known owners (the signed-in alias, "LocalPlayer") and "_" is
    // read as that owner and a save name, exactly; any other key by the save name it ends with, the
    // game-in-progress names tried before "sandbox" and "survivor". None for a key that fits no name.
    static std::optional<Kind> KindOf(std::string_view key, const std::vector<std::string>& knownOwners);
    // The key for the log: an owner other than "LocalPlayer" is shown as "<player>", and a key that
    // fits no save name as "<other key>", so aliases never reach a log or a bug report.
    static std::string ForLog(std::string_view key, const std::vector<std::string>& knownOwners);

private:
    // The save name the key holds, or none.
    static std::optional<std::string> SaveNameOf(std::string_view key,
                                                 const std::vector<std::string>& knownOwners,
                                                 std::string* owner);
};
