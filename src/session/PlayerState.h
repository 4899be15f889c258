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
// A record that is there but cannot be read is never replaced by an empty one: it is kept aside next to
// the device file, loading answers false, and saving refuses to write an empty record over it; once
// progress is made again it is saved as usual.
class PlayerState {
public:
    static constexpr const char* SAVE_NAME = "player";

    // Reads the record; on a first start writes an empty one (dated 0001-01-01, so that any real
    // record elsewhere wins a merge against it) and reads that.
    bool Load();
    // An empty task when the save was refused (see above).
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
    // True after a load found a record it could not read, until a record is applied again.
    bool HoldsDamagedRecord() const { return _damaged; }

    static std::optional<SimplePlayer> Decrypt(std::string_view content);
    static std::string ToJson(const SimplePlayer& record);
    static std::optional<SimplePlayer> FromJson(std::string_view text, std::string* error = nullptr);

    std::optional<std::vector<CompletedMission>> completed;
    std::optional<SimplePlayer> LastLoadedSave;

private:
    bool RefusesEmptySave() const;
    void MarkDamaged();

    bool _damaged = false;
};
