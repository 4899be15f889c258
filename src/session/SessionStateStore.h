#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "model/SessionState.h"
#include "model/SimpleState.h"
#include "session/Saver.h"

// Saving and loading of a game in progress (`SessionState` and its sandbox and survivor kinds, which
// are plain model data): gathering the saved record, its encrypted save under the state's PathName,
// and applying a record back, checked in full before anything of the state changes.
class SessionStateStore {
public:
    // Map sides above this are not a saved game but damage.
    static constexpr std::int32_t MAX_SIDE = 1024;

    // None when the state has no grids yet.
    static std::optional<SimpleState> GatherSaveData(const SessionState& state);
    // The save in flight, or an empty task (Valid() false) when there is nothing to save. `from` is the
    // caller's reason ("update stats", "level start"...), neither stored nor logged.
    static engine::Task<> Save(const SessionState& state, std::string_view from);
    static Saver::Result SaveAsLocalPlayer(const SessionState& state, std::string_view from);

    static bool Load(SessionState& state);
    // False, with the state untouched, for a record that does not fit (see Validate).
    static bool LoadFromSpecificSave(SessionState& state, const SimpleState* record);
    // Why the record cannot be applied, or none: grids shorter than width x height, values outside
    // their enumerations, absurd sizes, fewer than 5 resources.
    static std::optional<std::string> Validate(const SimpleState& record);

    static std::optional<SimpleState> LoadLocalPlayerFile(const SessionState& state);
    static std::optional<SimpleState> LoadBackupFile(const SessionState& state);
    static bool FileExists(const SessionState& state);
    static engine::Task<std::string> ForceSaveToJSONFile(const SessionState& state);
    static void DeleteSave(SessionState& state);

    // The record held by encrypted bytes (the cloud merge), or none.
    static std::optional<SimpleState> Decrypt(std::string_view content);

private:
    // Takes a record that passed Validate into the state.
    static void Apply(SessionState& state, const SimpleState& record);
};
