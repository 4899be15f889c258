/*
 * Keeps the list of completed missions and moves it to and from the encrypted player record. Load
 * first makes sure that a readable record exists, writing one when there is none or when the
 * present one is damaged, then reads it back and hands it to LoadFromSpecificSave. Saving goes
 * from GatherSaveData through ToJson to Saver. The list is none until something sets it, and the
 * code here accepts both none and an empty list as no progress.
 */
#include "session/PlayerState.h"

#include "engine/core/Log.h"
#include "session/RecordJson.h"
#include "session/RecordKeys.h"
#include "session/RecordTable.h"
#include "session/Security.h"
#include "session/UtcTicks.h"

using engine::Log;

namespace {

const RecordTable<CompletedMission>& CompletedTable() {
    static const RecordTable<CompletedMission> table = RecordTable<CompletedMission>("a completed mission")
                                                           .Add("uid", &CompletedMission::uid)
                                                           .Add("score", &CompletedMission::score);
    return table;
}

// Each entry of "completed" is described by CompletedTable. The names are those of the saved form,
// so renaming one loses that member from existing records.
const RecordTable<SimplePlayer>& PlayerTable() {
    static const RecordTable<SimplePlayer> table =
        RecordTable<SimplePlayer>("a player record")
            .Add("version", &SimplePlayer::version)
            .Add("timestamp", &SimplePlayer::timestamp)
            .Add("completed", &SimplePlayer::completed, CompletedTable());
    return table;
}

}  // namespace

std::string PlayerState::ToJson(const SimplePlayer& record) { return PlayerTable().WriteText(record); }

std::optional<SimplePlayer> PlayerState::FromJson(std::string_view text, std::string* error) {
    return PlayerTable().ReadText(text, error);
}

SimplePlayer PlayerState::GatherSaveData() const {
    SimplePlayer record;
    record.version = 1;
    record.timestamp = UtcTicks::Now();
    record.completed = completed;
    return record;
}

// Only a null record is refused. A record without a list loads as an empty one, so `completed`
// holds a value after success, while LastLoadedSave keeps the record as it came.
bool PlayerState::LoadFromSpecificSave(const SimplePlayer* record) {
    if (!record) {
        Log::Error("State is null!");
        return false;
    }
    LastLoadedSave = *record;
    completed = record->completed.value_or(std::vector<CompletedMission>{});
    return true;
}

// The result points into `completed`, so it must not be used after the list is changed or another
// record is loaded.
const CompletedMission* PlayerState::GetMissionComplete(const std::string& missionUID) const {
    if (!completed) return nullptr;
    for (const CompletedMission& entry : *completed) {
        if (entry.uid == missionUID) return &entry;
    }
    return nullptr;
}

Saver::Result PlayerState::WriteCurrent() const {
    SimplePlayer record = GatherSaveData();
    // GatherSaveData has just stamped the current time, so the date is cleared afterwards. A list
    // with even one mission keeps the current time.
    if (!record.completed || record.completed->empty()) record.timestamp = 0;
    return Saver::ForceSaveAll(ToJson(record), SAVE_NAME, RecordKeys::Player(), false);
}

// Saver reports an unreadable record only as none, so the reason is set here; for text that
// decrypts but does not parse, FromJson supplies it. Load can then log either failure the same
// way.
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
        // After a successful write, control falls through to the ordinary read below, so a first
        // start is checked by the same path as any other.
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
        // Reading back shows that the new record can be decrypted and parsed. This is the last
        // attempt: a second failure ends the load instead of repeating the replacement.
        record = ReadSaved(error);
        if (!record) {
            Log::Error("[PlayerState] Load failed: " + error);
            return false;
        }
    }
    // Every path to this point has a record, so the pointer is not null and the result needs no
    // check.
    LoadFromSpecificSave(&*record);
    Log::Info("[PlayerState] Load successful.");
    return true;
}

// Stamps the current time even when the list is empty; only WriteCurrent clears the date. The text
// is built before the task starts, so later changes to the list are not part of it.
engine::Task<> PlayerState::Save(std::string_view) {
    return Saver::SaveEncryptedAsync(ToJson(GatherSaveData()), SAVE_NAME, RecordKeys::Player());
}

Saver::Result PlayerState::SaveAsLocalPlayer(std::string_view) {
    return Saver::ForceSaveAll(ToJson(GatherSaveData()), SAVE_NAME, RecordKeys::Player(), true);
}

// Returns the record without touching the current progress. FromJson gets no error text here, so a
// copy that does not parse gives none without a message.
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

// The missions in memory stay, so saving afterwards stores them again.
void PlayerState::DeleteSave() {
    Log::Info("Player Delete initiated!");
    Saver::Delete(SAVE_NAME);
}

engine::Task<std::string> PlayerState::ForceSaveToJSONFile() const {
    return Saver::SaveToJsonAsync(ToJson(GatherSaveData()), SAVE_NAME);
}

// Works on the given bytes alone and changes no progress. The error text is filled by whichever
// step fails, decryption or parsing, and logged once at the end.
std::optional<SimplePlayer> PlayerState::Decrypt(std::string_view content) {
    if (content.empty()) return std::nullopt;
    std::string error;
    if (std::optional<std::string> text = Security::DecryptText(content, RecordKeys::Player(), error)) {
        if (std::optional<SimplePlayer> record = FromJson(*text, &error)) return record;
    }
    Log::Error("Decryption failed: " + error);
    return std::nullopt;
}
