#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "model/LevelConfig.h"
#include "model/MinMaxInt.h"
#include "session/Saver.h"
#include "session/SimpleModeSettings.h"

class EntitiesDatabase;
struct MissionSet;

// The settings of the last game of one generated mode (sandbox or survivor): map size ranges, preset,
// turn count, seed, tile set and leaderboard, saved encrypted with the mode-settings key pair.
// Here `height` ranges over rows and `width` over columns.
class ModeState {
public:
    static constexpr std::int32_t PRESET_UNKNOWN = -1;

    virtual ~ModeState() = default;

    // The save name ("sandbox", "survivor") and the log tag ("[SandboxState] ", ...).
    virtual std::string SaveName() const = 0;
    virtual std::string LogTag() const = 0;
    virtual std::string DeleteMessage() const = 0;

    // Back to the values before any load.
    void Reset();
    std::int32_t GameTurnsCount() const { return turnsCount; }

    bool Load();
    engine::Task<> Save(std::string_view from);
    Saver::Result SaveAsLocalPlayer(std::string_view from);
    SimpleModeSettings GatherSaveData() const;
    // False, with the settings untouched, for a record with sizes that cannot be a map.
    bool LoadFromSpecificSave(const SimpleModeSettings* record);
    std::optional<SimpleModeSettings> LoadLocalPlayerFile() const;
    std::optional<SimpleModeSettings> LoadBackupFile() const;
    void DeleteSave();
    engine::Task<std::string> ForceSaveToJSONFile() const;

    // The record held by encrypted bytes (either mode: they share one key pair), or none.
    static std::optional<SimpleModeSettings> Decrypt(std::string_view content);
    static std::string ToJson(const SimpleModeSettings& record);
    static std::optional<SimpleModeSettings> FromJson(std::string_view text, std::string* error = nullptr);
    static std::optional<std::string> Validate(const SimpleModeSettings& record);

    EntitiesDatabase* entitiesDatabase = nullptr;
    MinMaxInt width;
    MinMaxInt height;
    std::int32_t mapPreset = PRESET_UNKNOWN;
    std::int32_t turnsCount = 0;
    std::int32_t seed = 0;
    const MissionSet* tileset = nullptr;
    std::string leaderboardId;
    std::optional<SimpleModeSettings> LastLoadedSave;

protected:
    // Takes the catalogue's tuned generator settings of the named preset into `config`, keeping the
    // size and seed that generation writes; without a catalogue or such a preset `config` stays as is.
    void TakeCatalogueConfig(LevelConfig& config, std::string_view presetName) const;

private:
    std::optional<SimpleModeSettings> ReadDevice(bool forceLocalPlayer) const;
    // Takes a record that passed Validate into the settings.
    void Apply(const SimpleModeSettings& record);
};
