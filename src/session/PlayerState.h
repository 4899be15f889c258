#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "session/CompletedMission.h"
#include "session/Saver.h"
#include "session/SimplePlayer.h"

// The player's progress through the campaign: the completed missions with their best scores, saved
// under "player" with the player record's key pair.
//
// A record that is there but cannot be read is kept aside next to the device file (one copy per
// distinct content, so a record found damaged at every start is kept once), and the player goes on with
// a fresh record. Without the product's record keys nothing is kept aside or replaced.
class PlayerState {
public:
    static constexpr const char* SAVE_NAME = "player";

    // Reads the record; on a first start writes an empty one (dated 0001-01-01, so that any real
    // record elsewhere wins a merge against it) and reads that.
    bool Load();
    engine::Task<> Save(std::string_view from);
    Saver::Result SaveAsLocalPlayer(std::string_view from);
    SimplePlayer GatherSaveData() const;
    bool LoadFromSpecificSave(const SimplePlayer* record);
    // The first entry with this uid (exact), or null.
    const CompletedMission* GetMissionComplete(const std::string& missionUID) const;
    std::optional<SimplePlayer> LoadLocalPlayerFile() const;
    std::optional<SimplePlayer> LoadBackupFile() const;
    void DeleteSave();
    engine::Task<std::string> ForceSaveToJSONFile() const;

    static std::optional<SimplePlayer> Decrypt(std::string_view content);
    static std::string ToJson(const SimplePlayer& record);
    static std::optional<SimplePlayer> FromJson(std::string_view text, std::string* error = nullptr);

    std::optional<std::vector<CompletedMission>> completed;
    std::optional<SimplePlayer> LastLoadedSave;

private:
    // Writes the current contents at once; an empty record is dated 0001-01-01.
    Saver::Result WriteCurrent() const;
    std::optional<SimplePlayer> ReadSaved(std::string& error) const;
};
