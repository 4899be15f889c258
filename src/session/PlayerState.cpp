#include "session/PlayerState.h"

#include "engine/core/Log.h"
#include "session/RecordJson.h"
#include "session/RecordKeys.h"
#include "session/Security.h"
#include "session/UtcTicks.h"

using engine::Log;

std::string PlayerState::ToJson(const SimplePlayer& record) {
    RecordJson::Value object = RecordJson::Value::object();
    object["version"] = record.version;
    object["timestamp"] = record.timestamp;
    RecordJson::Value list = RecordJson::Value::array();
    if (record.completed) {
        for (const CompletedMission& entry : *record.completed) {
            RecordJson::Value item = RecordJson::Value::object();
            item["uid"] = entry.uid;
            item["score"] = entry.score;
            list.push_back(std::move(item));
        }
    }
    object["completed"] = std::move(list);
    return engine::Json::Dump(object);
}

std::optional<SimplePlayer> PlayerState::FromJson(std::string_view text, std::string* error) {
    try {
        const RecordJson::Value object = RecordJson::ParseObject(text);
        SimplePlayer record;
        record.version = RecordJson::Int(object, "version");
        record.timestamp = RecordJson::Int64(object, "timestamp");
        if (const RecordJson::Value* list = RecordJson::List(object, "completed")) {
            record.completed.emplace();
            for (const RecordJson::Value& item : *list) {
                if (!item.is_object()) throw RecordJson::Invalid("a completed mission is not an object");
                record.completed->push_back(
                    CompletedMission{RecordJson::Text(item, "uid"), RecordJson::Int(item, "score")});
            }
        }
        return record;
    } catch (const RecordJson::Invalid& invalid) {
        if (error) *error = invalid.what();
        return std::nullopt;
    }
}

SimplePlayer PlayerState::GatherSaveData() const {
    SimplePlayer record;
    record.version = 1;
    record.timestamp = UtcTicks::Now();
    record.completed = completed;
    return record;
}

bool PlayerState::LoadFromSpecificSave(const SimplePlayer* record) {
    if (!record) {
        Log::Error("State is null!");
        return false;
    }
    LastLoadedSave = *record;
    completed = record->completed.value_or(std::vector<CompletedMission>{});
    return true;
}

const CompletedMission* PlayerState::GetMissionComplete(const std::string& missionUID) const {
    if (!completed) return nullptr;
    for (const CompletedMission& entry : *completed) {
        if (entry.uid == missionUID) return &entry;
    }
    return nullptr;
}

Saver::Result PlayerState::WriteCurrent() const {
    SimplePlayer record = GatherSaveData();
    if (!record.completed || record.completed->empty()) record.timestamp = 0;
    return Saver::ForceSaveAll(ToJson(record), SAVE_NAME, RecordKeys::Player(), false);
}

std::optional<SimplePlayer> PlayerState::ReadSaved(std::string& error) const {
    std::optional<std::string> plain = Saver::LoadDecrypted(SAVE_NAME, RecordKeys::Player());
    if (!plain) {
        error = "the saved record cannot be read";
        return std::nullopt;
    }
    return FromJson(*plain, &error);
}

bool PlayerState::Load() {
    if (!Saver::Exist(SAVE_NAME)) {
        Log::Info("[PlayerState] No save found \xE2\x80\x93 bootstrapping default.");
        if (Saver::Result written = WriteCurrent(); !written) {
            Log::Error("[PlayerState] Load failed: " + written.error);
            return false;
        }
    }
    std::string error;
    std::optional<SimplePlayer> record = ReadSaved(error);
    if (!record) {
        if (!RecordKeys::Available()) {
            // Nothing reads and nothing may be written without the product's keys: the record may be fine.
            Log::Error("[PlayerState] Load failed: the record keys cannot be read");
            return false;
        }
        // The damaged record goes aside (once per distinct content) and the player goes on afresh.
        Saver::KeepAside(SAVE_NAME, false);
        Log::Warning("[PlayerState] Load null \xE2\x80\x93 regenerating default save.");
        if (Saver::Result written = WriteCurrent(); !written) {
            Log::Error("[PlayerState] Load failed: " + written.error);
            return false;
        }
        record = ReadSaved(error);
        if (!record) {
            Log::Error("[PlayerState] Load failed: " + error);
            return false;
        }
    }
    LoadFromSpecificSave(&*record);
    Log::Info("[PlayerState] Load successful.");
    return true;
}

engine::Task<> PlayerState::Save(std::string_view) {
    return Saver::SaveEncryptedAsync(ToJson(GatherSaveData()), SAVE_NAME, RecordKeys::Player());
}

Saver::Result PlayerState::SaveAsLocalPlayer(std::string_view) {
    return Saver::ForceSaveAll(ToJson(GatherSaveData()), SAVE_NAME, RecordKeys::Player(), true);
}

std::optional<SimplePlayer> PlayerState::LoadLocalPlayerFile() const {
    std::optional<std::string> plain = Saver::LoadLocalCopy(SAVE_NAME, RecordKeys::Player(), true);
    if (!plain) return std::nullopt;
    return FromJson(*plain);
}

std::optional<SimplePlayer> PlayerState::LoadBackupFile() const {
    std::optional<std::string> plain = Saver::LoadLocalCopy(SAVE_NAME, RecordKeys::Player(), false);
    if (!plain) return std::nullopt;
    return FromJson(*plain);
}

void PlayerState::DeleteSave() {
    Log::Info("Player Delete initiated!");
    Saver::Delete(SAVE_NAME);
}

engine::Task<std::string> PlayerState::ForceSaveToJSONFile() const {
    return Saver::SaveToJsonAsync(ToJson(GatherSaveData()), SAVE_NAME);
}

std::optional<SimplePlayer> PlayerState::Decrypt(std::string_view content) {
    if (content.empty()) return std::nullopt;
    std::string error;
    if (std::optional<std::string> text = Security::DecryptText(content, RecordKeys::Player(), error)) {
        if (std::optional<SimplePlayer> record = FromJson(*text, &error)) return record;
    }
    Log::Error("Decryption failed: " + error);
    return std::nullopt;
}
