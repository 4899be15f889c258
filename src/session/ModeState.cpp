#include "session/ModeState.h"

#include "engine/core/Log.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/RecordJson.h"
#include "session/RecordKeys.h"
#include "session/Security.h"
#include "session/SessionStateStore.h"
#include "session/UtcTicks.h"

using engine::Log;

namespace {

std::string Quoted(const std::string& text) { return "\xE2\x80\x9C" + text + "\xE2\x80\x9D"; }

RecordJson::Value RangeToJson(const MinMaxInt& range) {
    RecordJson::Value object = RecordJson::Value::object();
    object["min"] = range.min;
    object["max"] = range.max;
    return object;
}

MinMaxInt RangeFromJson(const RecordJson::Value& object, std::string_view key) {
    const RecordJson::Value* range = RecordJson::Object(object, key);
    if (!range) return MinMaxInt();
    return MinMaxInt(RecordJson::Int(*range, "min"), RecordJson::Int(*range, "max"));
}

bool SideFits(const MinMaxInt& range) {
    return range.min >= 0 && range.max >= range.min && range.max <= SessionStateStore::MAX_SIDE;
}

}  // namespace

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
    const LevelConfig drawn = config;
    config = *tuned;
    config.Rows = drawn.Rows;
    config.Cols = drawn.Cols;
    config.Seed = drawn.Seed;
}

std::string ModeState::ToJson(const SimpleModeSettings& record) {
    RecordJson::Value object = RecordJson::Value::object();
    object["version"] = record.version;
    object["timestamp"] = record.timestamp;
    object["width"] = RangeToJson(record.width);
    object["height"] = RangeToJson(record.height);
    object["mapPreset"] = record.mapPreset;
    object["turnsCount"] = record.turnsCount;
    object["seed"] = record.seed;
    object["tileset"] = record.tileset;
    object["leaderboardId"] = record.leaderboardId;
    return engine::Json::Dump(object);
}

std::optional<SimpleModeSettings> ModeState::FromJson(std::string_view text, std::string* error) {
    try {
        const RecordJson::Value object = RecordJson::ParseObject(text);
        SimpleModeSettings record;
        record.version = RecordJson::Int(object, "version");
        record.timestamp = RecordJson::Int64(object, "timestamp");
        record.width = RangeFromJson(object, "width");
        record.height = RangeFromJson(object, "height");
        record.mapPreset = RecordJson::Int(object, "mapPreset");
        record.turnsCount = RecordJson::Int(object, "turnsCount");
        record.seed = RecordJson::Int(object, "seed");
        record.tileset = RecordJson::Text(object, "tileset");
        record.leaderboardId = RecordJson::Text(object, "leaderboardId");
        return record;
    } catch (const RecordJson::Invalid& invalid) {
        if (error) *error = invalid.what();
        return std::nullopt;
    }
}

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
    LastLoadedSave = record;
    width = record.width;
    height = record.height;
    mapPreset = record.mapPreset;
    turnsCount = record.turnsCount;
    seed = record.seed;
    tileset = entitiesDatabase ? entitiesDatabase->GetMissionSetFromName(record.tileset) : nullptr;
    leaderboardId = record.leaderboardId;
}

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

engine::Task<> ModeState::Save(std::string_view) {
    return Saver::SaveEncryptedAsync(ToJson(GatherSaveData()), SaveName(), RecordKeys::ModeSettings());
}

Saver::Result ModeState::SaveAsLocalPlayer(std::string_view) {
    return Saver::ForceSaveAll(ToJson(GatherSaveData()), SaveName(), RecordKeys::ModeSettings(), true);
}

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

void ModeState::DeleteSave() {
    Log::Info(DeleteMessage());
    Saver::Delete(SaveName());
}

engine::Task<std::string> ModeState::ForceSaveToJSONFile() const {
    return Saver::SaveToJsonAsync(ToJson(GatherSaveData()), SaveName());
}

std::optional<SimpleModeSettings> ModeState::Decrypt(std::string_view content) {
    if (content.empty()) return std::nullopt;
    std::string error;
    if (std::optional<std::string> text = Security::DecryptText(content, RecordKeys::ModeSettings(), error)) {
        if (std::optional<SimpleModeSettings> record = FromJson(*text, &error)) return record;
    }
    Log::Error("Decryption failed: " + error);
    return std::nullopt;
}
