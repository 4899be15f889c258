/*
 * Turns the live settings of one mode into an encrypted JSON record and back. Saving goes from
 * GatherSaveData through ToJson to Saver; loading goes the other way, through FromJson and
 * Validate to Apply, which copies a record into the fields. A record that fails to decrypt, parse
 * or validate never reaches Apply, so the settings stay as they were. The derived mode supplies
 * the save name, log tag and delete message, while the key pair is shared by both modes.
 */
#include "session/ModeState.h"

#include "engine/core/Log.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/RecordJson.h"
#include "session/RecordKeys.h"
#include "session/RecordTable.h"
#include "session/Security.h"
#include "session/SessionStateStore.h"
#include "session/UtcTicks.h"

using engine::Log;

namespace {

std::string Quoted(const std::string& text) { return "\xE2\x80\x9C" + text + "\xE2\x80\x9D"; }

const RecordTable<MinMaxInt>& RangeTable() {
    static const RecordTable<MinMaxInt> table =
        RecordTable<MinMaxInt>("a size range").Add("min", &MinMaxInt::min).Add("max", &MinMaxInt::max);
    return table;
}

// The texts are the member names of the saved form, so changing one cuts that setting off from
// records already written. The static is built on the first call and shared by ToJson and
// FromJson, which keeps writing and reading in step.
const RecordTable<SimpleModeSettings>& SettingsTable() {
    static const RecordTable<SimpleModeSettings> table =
        RecordTable<SimpleModeSettings>("mode settings")
            .Add("version", &SimpleModeSettings::version)
            .Add("timestamp", &SimpleModeSettings::timestamp)
            .Add("width", &SimpleModeSettings::width, RangeTable())
            .Add("height", &SimpleModeSettings::height, RangeTable())
            .Add("mapPreset", &SimpleModeSettings::mapPreset)
            .Add("turnsCount", &SimpleModeSettings::turnsCount)
            .Add("seed", &SimpleModeSettings::seed)
            .Add("tileset", &SimpleModeSettings::tileset)
            .Add("leaderboardId", &SimpleModeSettings::leaderboardId);
    return table;
}

// Accepts 0 <= min <= max <= MAX_SIDE. The first two tests together also keep max from being
// negative. A range of 12 to 8 fails the second test, while 0 to 0 passes.
bool SideFits(const MinMaxInt& range) {
    return range.min >= 0 && range.max >= range.min && range.max <= SessionStateStore::MAX_SIDE;
}

}  // namespace

// The ranges become 0 to 0, which SideFits accepts, so a record gathered straight after a reset
// still passes Validate.
void ModeState::Reset() {
    tileset = nullptr;
    width = MinMaxInt(0, 0);
    height = MinMaxInt(0, 0);
    seed = 0;
    mapPreset = PRESET_UNKNOWN;
    turnsCount = 0;
}

void ModeState::TakeCatalogueConfig(LevelConfig& config, std::string_view presetName) const {
    const LevelConfig* tuned =
        entitiesDatabase ? entitiesDatabase->LevelConfigForPreset(presetName) : nullptr;
    if (!tuned) return;
    // The assignment below replaces the whole config, so the drawn values have to be copied first.
    // With 40 rows drawn and 25 in the tuned preset, the result has 40 rows and the preset's other
    // settings.
    const LevelConfig drawn = config;
    config = *tuned;
    config.Rows = drawn.Rows;
    config.Cols = drawn.Cols;
    config.Seed = drawn.Seed;
}

std::string ModeState::ToJson(const SimpleModeSettings& record) { return SettingsTable().WriteText(record); }

// Checks the form of the text only. ReadDevice and Decrypt return its result without calling
// Validate, so their records should enter the settings through LoadFromSpecificSave, which does.
std::optional<SimpleModeSettings> ModeState::FromJson(std::string_view text, std::string* error) {
    return SettingsTable().ReadText(text, error);
}

// None means the record is acceptable; otherwise the text is the reason, for the caller to log.
// Only the two size ranges are examined, so an unknown preset or tile set name does not reject a
// record.
std::optional<std::string> ModeState::Validate(const SimpleModeSettings& record) {
    if (!SideFits(record.width) || !SideFits(record.height)) {
        return "map size ranges " + record.width.ToString() + " and " + record.height.ToString() +
               " cannot be a map";
    }
    return std::nullopt;
}

SimpleModeSettings ModeState::GatherSaveData() const {
    SimpleModeSettings record;
    record.version = 1;
    record.timestamp = UtcTicks::Now();
    record.width = width;
    record.height = height;
    record.mapPreset = mapPreset;
    record.turnsCount = turnsCount;
    record.seed = seed;
    // The pointer means nothing outside this run, so the tile set is saved by its placeName, and
    // Apply looks the name up again. No tile set is saved as the empty text.
    record.tileset = tileset ? tileset->placeName : std::string();
    record.leaderboardId = leaderboardId;
    return record;
}

bool ModeState::LoadFromSpecificSave(const SimpleModeSettings* record) {
    if (!record) {
        Log::Error("State is null!");
        return false;
    }
    if (std::optional<std::string> why = Validate(*record)) {
        Log::Error(LogTag() + "Record not applied: " + *why);
        return false;
    }
    Apply(*record);
    return true;
}

void ModeState::Apply(const SimpleModeSettings& record) {
    // The whole record is kept as well, so the saved tile set name remains available here even
    // when the lookup below finds nothing.
    LastLoadedSave = record;
    width = record.width;
    height = record.height;
    mapPreset = record.mapPreset;
    turnsCount = record.turnsCount;
    seed = record.seed;
    // The catalogue has to be set before loading: without it the tile set becomes null whatever
    // name the record holds.
    tileset = entitiesDatabase ? entitiesDatabase->GetMissionSetFromName(record.tileset) : nullptr;
    leaderboardId = record.leaderboardId;
}

// Each step returns on failure and Apply comes last, so a failed load changes nothing. A missing
// save is logged as information, since it is normal before the first game, and the later failures
// as errors. No default record is written here, unlike in PlayerState::Load.
bool ModeState::Load() {
    const std::string name = SaveName();
    if (!Saver::Exist(name)) {
        Log::Info(LogTag() + "LoadFromFile: No save found for " + Quoted(name));
        return false;
    }
    std::optional<std::string> plain = Saver::LoadDecrypted(name, RecordKeys::ModeSettings());
    if (!plain) {
        Log::Error(LogTag() + "LoadFromFile: Decrypted data null for " + Quoted(name));
        return false;
    }
    std::string error;
    std::optional<SimpleModeSettings> record = FromJson(*plain, &error);
    if (!record) {
        Log::Error(LogTag() + "Load failed: " + error);
        return false;
    }
    if (std::optional<std::string> why = Validate(*record)) {
        Log::Error(LogTag() + "Load failed: " + *why);
        return false;
    }
    Apply(*record);
    Log::Info(LogTag() + "Load successful");
    return true;
}

// The settings are gathered and turned into text before the task is returned, so changes made
// while it runs do not get into this save.
engine::Task<> ModeState::Save(std::string_view) {
    return Saver::SaveEncryptedAsync(ToJson(GatherSaveData()), SaveName(), RecordKeys::ModeSettings());
}

Saver::Result ModeState::SaveAsLocalPlayer(std::string_view) {
    return Saver::ForceSaveAll(ToJson(GatherSaveData()), SaveName(), RecordKeys::ModeSettings(), true);
}

// Hands the record back without applying it. A copy that Saver cannot deliver gives none with no
// message here; one that is not a valid record is logged.
std::optional<SimpleModeSettings> ModeState::ReadDevice(bool forceLocalPlayer) const {
    std::optional<std::string> plain =
        Saver::LoadLocalCopy(SaveName(), RecordKeys::ModeSettings(), forceLocalPlayer);
    if (!plain) return std::nullopt;
    std::string error;
    std::optional<SimpleModeSettings> record = FromJson(*plain, &error);
    if (!record) Log::Error(LogTag() + "Load failed: " + error);
    return record;
}

std::optional<SimpleModeSettings> ModeState::LoadLocalPlayerFile() const { return ReadDevice(true); }
std::optional<SimpleModeSettings> ModeState::LoadBackupFile() const { return ReadDevice(false); }

// Only the stored record goes. The fields and LastLoadedSave keep their values, so a later Save
// writes the same settings again.
void ModeState::DeleteSave() {
    Log::Info(DeleteMessage());
    Saver::Delete(SaveName());
}

engine::Task<std::string> ModeState::ForceSaveToJSONFile() const {
    return Saver::SaveToJsonAsync(ToJson(GatherSaveData()), SaveName());
}

// Both steps report into the same error text, so the one message at the end covers failed
// decryption as well as decrypted text that is not a record. Empty content gives none without a
// message.
std::optional<SimpleModeSettings> ModeState::Decrypt(std::string_view content) {
    if (content.empty()) return std::nullopt;
    std::string error;
    if (std::optional<std::string> text = Security::DecryptText(content, RecordKeys::ModeSettings(), error)) {
        if (std::optional<SimpleModeSettings> record = FromJson(*text, &error)) return record;
    }
    Log::Error("Decryption failed: " + error);
    return std::nullopt;
}
