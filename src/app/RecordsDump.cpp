/*
 * Writes the shared records as JSON, one file each, into a single folder. A local helper does the
 * writing and notes failures, and the session states go first, followed by the player and the two
 * mode records.
 */
#include "app/RecordsDump.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "session/SessionRecords.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"

bool RecordsDump::Write(const std::filesystem::path& folder, const SessionRecords& records) {
    // The helper clears this by reference and carries on, so one failed file does not stop the
    // others.
    bool ok = true;
    auto write = [&](const std::string& name, const std::string& json) {
        const std::filesystem::path path = folder / (name + ".json");
        if (!engine::Files::WriteAtomic(path, json)) {
            engine::Log::Error("[App] The record " + name + " cannot be written to " + path.string());
            ok = false;
        }
    };
    // The casts give the list one pointer type, which the loop needs to deduce it.
    for (const SessionState* state :
         {&records.campaignState, static_cast<const SessionState*>(&records.sandboxState),
          static_cast<const SessionState*>(&records.survivorState)}) {
        // A state that yields no record is skipped without counting as a failure; a file from an
        // earlier run then stays.
        if (std::optional<SimpleState> record = SessionStateStore::GatherSaveData(*state)) {
            write(state->PathName(), SimpleStateJson::ToJson(*record));
        }
    }
    write(PlayerState::SAVE_NAME, PlayerState::ToJson(records.player.GatherSaveData()));
    write(records.sandbox.SaveName(), ModeState::ToJson(records.sandbox.GatherSaveData()));
    write(records.survivor.SaveName(), ModeState::ToJson(records.survivor.GatherSaveData()));
    if (ok) engine::Log::Info("[App] The records were written to " + folder.string());
    return ok;
}
