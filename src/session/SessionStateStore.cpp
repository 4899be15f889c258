/*
 * Turns a game in progress into a flat record and back. Saving gathers the record, writes it as
 * JSON and hands the text to Saver with the path name and, for the encrypted saves, the game keys.
 * Loading runs the other way: decrypt, parse, Validate, then Apply. Apply reads optional lists and
 * casts integers to enumerations without checks of its own, so Validate has to pass first. The
 * class holds no data; what changes is the state passed in and the saved files.
 */
#include "session/SessionStateStore.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/RecordKeys.h"
#include "session/Security.h"
#include "session/SimpleStateJson.h"
#include "session/UtcTicks.h"

using engine::Log;

namespace {

// Curly quotation marks, spelled as UTF-8 bytes so that the encoding of the source does not
// matter.
std::string Quoted(const std::string& text) { return "\xE2\x80\x9C" + text + "\xE2\x80\x9D"; }

// Lays the grid out row by row: with 3 rows of 4 columns, the cell at row 2, column 1 goes to
// index 2 * 4 + 1 = 9. Unflatten must use the same formula.
template <typename T>
std::vector<std::int32_t> Flatten(const Grid<T>& grid, int rows, int cols) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols),
                                     static_cast<std::int32_t>(0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The three grids are made together; a smaller one reads as its zero value.
            if (grid.InRange(r, c))
                values[static_cast<std::size_t>(r) * cols + c] = static_cast<std::int32_t>(grid.At(r, c));
        }
    }
    return values;
}

// The reverse of Flatten. The list must hold at least rows * cols values, which CheckGrid has made
// sure of; values past that count are ignored.
template <typename T>
Grid<T> Unflatten(const std::vector<std::int32_t>& values, int rows, int cols) {
    Grid<T> grid(rows, cols, static_cast<T>(0));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            grid.At(r, c) = static_cast<T>(values[static_cast<std::size_t>(r) * cols + c]);
    }
    return grid;
}

// Gives the first reason a grid cannot be used, or none. A longer list passes, but a shorter one
// does not: 10 values for a 3 x 4 map report 10 cells, 12 expected. The size is checked before the
// loop, so the indexing below stays inside the list.
template <typename E>
std::optional<std::string> CheckGrid(const std::optional<std::vector<std::int32_t>>& list, const char* name,
                                     std::size_t cells) {
    if (!list) return std::string("no \"") + name + "\" grid";
    if (list->size() < cells) {
        return std::string("\"") + name + "\" holds " + std::to_string(list->size()) + " cells, " +
               std::to_string(cells) + " expected";
    }
    for (std::size_t i = 0; i < cells; ++i) {
        // Unflatten casts these integers straight to the enumeration, so an unknown value has to
        // be stopped here.
        if (!engine::EnumInRange<E>((*list)[i])) {
            return std::string("\"") + name + "\" holds the value " + std::to_string((*list)[i]) + " at " +
                   std::to_string(i);
        }
    }
    return std::nullopt;
}

// The members a game state and its record hold alike, under one name: copied as they are either way.
template <typename From, typename To>
void CopyAlike(const From& from, To& to) {
    // Saving and loading both pass through this list: a member left out of it is neither stored
    // nor restored, unless it is handled beside the call.
    to.settlersTaken = from.settlersTaken;
    to.terraformingApplied = from.terraformingApplied;
    to.extraTerraformingApplied = from.extraTerraformingApplied;
    to.overrideTerraformingTag = from.overrideTerraformingTag;
    to.overrideExtraTerraformingTag = from.overrideExtraTerraformingTag;
    to.turnSeed = from.turnSeed;
    to.turnConstructionsCount = from.turnConstructionsCount;
    to.score = from.score;
}

// The record of the device copy (the signed-in player's or the local player's), or none.
std::optional<SimpleState> ReadDevice(const SessionState& state, bool forceLocalPlayer) {
    std::optional<std::string> plain =
        Saver::LoadLocalCopy(state.PathName(), RecordKeys::GamesInProgress(), forceLocalPlayer);
    // A missing copy gives none without an error in the log; only a text that does not parse is
    // logged here.
    if (!plain) return std::nullopt;
    std::string error;
    // The record is parsed but not validated, so it has to go through LoadFromSpecificSave, not
    // straight into a state.
    std::optional<SimpleState> record = SimpleStateJson::FromJson(*plain, &error);
    if (!record) Log::Error("[SessionState] Load failed: " + error);
    return record;
}

}  // namespace

// Reads the state without changing it. The surface grid sets the size for all three grids, and a
// missing building or enabled grid is written as zeros, so the record still has full-length lists
// for Validate.
std::optional<SimpleState> SessionStateStore::GatherSaveData(const SessionState& state) {
    if (!state.surfaceState) return std::nullopt;
    SimpleState record;
    record.version = 1;
    record.timestamp = UtcTicks::Now();
    const int rows = state.surfaceState->rows;
    const int cols = state.surfaceState->cols;
    // In this record width carries the rows and height the columns. Apply reads them back the same
    // way, so changing one side alone would transpose the maps that are not square.
    record.width = rows;
    record.height = cols;
    record.surface = Flatten(*state.surfaceState, rows, cols);
    record.building = state.buildingState ? Flatten(*state.buildingState, rows, cols)
                                          : std::vector<std::int32_t>(record.surface->size(), 0);
    record.enabled = state.enabledState ? Flatten(*state.enabledState, rows, cols)
                                        : std::vector<std::int32_t>(record.surface->size(), 0);
    record.turn = state.turnNumber;
    CopyAlike(state, record);
    record.turnBartersTaken = state.turnBartersTaken;
    record.turnTerraformBartersTaken = state.turnTerraformBartersTaken;
    if (state.turnBuildedCoords) {
        // By row, then column: the set's iteration order differs between standard libraries, and a saved
        // record must have the same bytes on every device.
        record.turnBuildedCoords.emplace(state.turnBuildedCoords->begin(), state.turnBuildedCoords->end());
        std::sort(record.turnBuildedCoords->begin(), record.turnBuildedCoords->end(),
                  [](const Coord& a, const Coord& b) { return a.Deconstruct() < b.Deconstruct(); });
    }
    // One slot per resource, indexed by its enumeration value. The -1 marks a resource the state
    // has no entry for, which keeps it apart from a stock of 0.
    record.resources = std::vector<std::int32_t>(static_cast<std::size_t>(Game::Resource::LastResource), -1);
    if (state.resourceState) {
        for (const auto& [resource, amount] : *state.resourceState) {
            const auto index = static_cast<std::size_t>(resource);
            // A key outside the slots is skipped; a negative one becomes a huge index in the cast
            // and is skipped too.
            if (index < record.resources->size()) (*record.resources)[index] = amount;
        }
    }
    // Objectives are stored only along with their mission; without one both lists stay unset.
    if (state.mission) {
        record.mission = state.mission->uid;
        record.completedObjectives.emplace(state.completedObjectives.begin(),
                                           state.completedObjectives.end());
        record.rewardedObjectives.emplace(state.rewardedObjectives.begin(), state.rewardedObjectives.end());
    }
    record.generatedMissionType = static_cast<std::int32_t>(state.generatedMissionType);
    return record;
}

// The record is gathered and turned into text before this returns, so later changes to the state
// do not reach the save in flight.
engine::Task<> SessionStateStore::Save(const SessionState& state, std::string_view) {
    std::optional<SimpleState> record = GatherSaveData(state);
    if (!record) {
        Log::Info("SessionState will not be saved!");
        return {};
    }
    return Saver::SaveEncryptedAsync(SimpleStateJson::ToJson(*record), state.PathName(),
                                     RecordKeys::GamesInProgress());
}

// Differs from Save in that it returns the outcome itself instead of a task, and an empty state
// counts as a failure with a reason.
Saver::Result SessionStateStore::SaveAsLocalPlayer(const SessionState& state, std::string_view) {
    std::optional<SimpleState> record = GatherSaveData(state);
    if (!record) return {false, "no game to save"};
    return Saver::ForceSaveAll(SimpleStateJson::ToJson(*record), state.PathName(),
                               RecordKeys::GamesInProgress(), true);
}

// Each step that fails logs its reason and returns false before Apply is reached, so the state
// keeps what it had.
bool SessionStateStore::Load(SessionState& state) {
    const std::string name = state.PathName();
    if (!Saver::Exist(name)) {
        Log::Info("[SessionState] LoadFromFile: No save found for " + Quoted(name));
        return false;
    }
    std::optional<std::string> plain = Saver::LoadDecrypted(name, RecordKeys::GamesInProgress());
    if (!plain) {
        Log::Error("[SessionState] LoadFromFile: Decrypted data null for " + Quoted(name));
        return false;
    }
    std::string error;
    std::optional<SimpleState> record = SimpleStateJson::FromJson(*plain, &error);
    if (!record) {
        Log::Error("[SessionState] Load failed: " + error);
        return false;
    }
    // Parsing alone does not prove that the grids fit the map size or that the numbers are in
    // range.
    if (std::optional<std::string> why = Validate(*record)) {
        Log::Error("[SessionState] Load failed: " + *why);
        return false;
    }
    Apply(state, *record);
    Log::Info("[SessionState] Session Load successful");
    return true;
}

// Checks run from the size to the details, and the first failure is returned. The sides come first
// because the cell count is worked out from them: at most 1024 * 1024 = 1,048,576 cells. A map of
// zero cells passes as long as the three lists are present.
std::optional<std::string> SessionStateStore::Validate(const SimpleState& record) {
    if (record.width < 0 || record.height < 0 || record.width > MAX_SIDE || record.height > MAX_SIDE) {
        return "the map size " + std::to_string(record.width) + " x " + std::to_string(record.height) +
               " is out of range";
    }
    // Both sides are known to be non-negative here, so the casts cannot turn them into huge
    // counts.
    const std::size_t cells =
        static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height);
    if (auto why = CheckGrid<Map::Surface>(record.surface, "surface", cells)) return why;
    if (auto why = CheckGrid<Map::Building>(record.building, "building", cells)) return why;
    if (auto why = CheckGrid<Map::Enabled>(record.enabled, "enabled", cells)) return why;
    // Apply reads this many entries without looking at the size; entries beyond them are ignored.
    if (!record.resources ||
        record.resources->size() < static_cast<std::size_t>(Game::Resource::LastResource)) {
        return std::string("\"resources\" holds fewer than 5 entries");
    }
    // The rules keep every stock and the turn within their bounds: a number beyond them is damage, and
    // taken as it is it would overflow the rules' sums.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Game::Resource::LastResource); ++i) {
        // Widened to 64 bits first, since the absolute value of the smallest 32-bit integer does
        // not fit in 32 bits. The -1 of an absent resource has to pass this check as well.
        if (std::abs(std::int64_t{(*record.resources)[i]}) > Game::MAX_AMOUNT) {
            return "\"resources\" holds " + std::to_string((*record.resources)[i]) + " at " +
                   std::to_string(i) + ", beyond the bound of a stock";
        }
    }
    if (std::abs(std::int64_t{record.turn}) > Game::MAX_TURN) {
        return "the turn " + std::to_string(record.turn) + " is out of range";
    }
    if (record.turnConstructionsCount < 0 ||
        record.turnConstructionsCount > Game::MAX_CONSTRUCTIONS_PER_TURN) {
        return "\"turnConstructionsCount\" " + std::to_string(record.turnConstructionsCount) +
               " is out of range";
    }
    // Apply casts this integer to the enumeration unchecked.
    if (!engine::EnumInRange<Mission::MissionType>(record.generatedMissionType)) {
        return "\"generatedMissionType\" " + std::to_string(record.generatedMissionType) + " is out of range";
    }
    return std::nullopt;
}

// For a record already in memory, with the same check before Apply as in Load. A null record is
// logged and refused.
bool SessionStateStore::LoadFromSpecificSave(SessionState& state, const SimpleState* record) {
    if (!record) {
        Log::Error("State is null!");
        return false;
    }
    if (std::optional<std::string> why = Validate(*record)) {
        Log::Error("[SessionState] Record not applied: " + *why);
        return false;
    }
    Apply(state, *record);
    return true;
}

// Needs a record that passed Validate: the three grids and the resources are dereferenced without
// a test. Lists that Validate does not ask for may be missing and then count as empty.
void SessionStateStore::Apply(SessionState& state, const SimpleState& record) {
    state.LastLoadedSave = record;
    const int rows = record.width;
    const int cols = record.height;
    state.surfaceState = Unflatten<Map::Surface>(*record.surface, rows, cols);
    state.buildingState = Unflatten<Map::Building>(*record.building, rows, cols);
    state.enabledState = Unflatten<Map::Enabled>(*record.enabled, rows, cols);
    state.turnNumber = record.turn;
    CopyAlike(record, state);
    state.turnBartersTaken = record.turnBartersTaken.value_or(std::vector<std::string>{});
    state.turnTerraformBartersTaken = record.turnTerraformBartersTaken.value_or(std::vector<std::string>{});
    // Starts from an empty set, so coordinates of the game held before do not mix with the loaded
    // ones.
    state.turnBuildedCoords.emplace();
    if (record.turnBuildedCoords)
        state.turnBuildedCoords->insert(record.turnBuildedCoords->begin(), record.turnBuildedCoords->end());
    state.resourceState.emplace();
    for (std::size_t i = 0; i < static_cast<std::size_t>(Game::Resource::LastResource); ++i) {
        // Leaves out the absent resources: a list starting 5, -1, 0 gives the first resource 5,
        // the second no entry and the third an entry of 0.
        if ((*record.resources)[i] != -1)
            (*state.resourceState)[static_cast<Game::Resource>(i)] = (*record.resources)[i];
    }
    // The record holds only the uid, so the mission itself comes from the catalogue; with no
    // catalogue or an empty uid there is nothing to look up.
    const Mission* mission = state.entitiesDatabase && !record.mission.empty()
                                 ? state.entitiesDatabase->MissionFromMissionUID(record.mission).second
                                 : nullptr;
    // The objectives belong to the mission, so they are replaced only together with it. When no
    // mission is found, the state's mission and both objective sets stay as they are.
    if (mission) {
        state.mission = mission;
        state.completedObjectives.clear();
        if (record.completedObjectives) {
            state.completedObjectives.insert(record.completedObjectives->begin(),
                                             record.completedObjectives->end());
        }
        state.rewardedObjectives.clear();
        if (record.rewardedObjectives) {
            state.rewardedObjectives.insert(record.rewardedObjectives->begin(),
                                            record.rewardedObjectives->end());
        }
    }
    state.generatedMissionType = static_cast<Mission::MissionType>(record.generatedMissionType);
}

// Always asks for the local player's copy, even when a player is signed in.
std::optional<SimpleState> SessionStateStore::LoadLocalPlayerFile(const SessionState& state) {
    return ReadDevice(state, true);
}

// Leaves the choice between the signed-in and the local player's copy to Saver.
std::optional<SimpleState> SessionStateStore::LoadBackupFile(const SessionState& state) {
    return ReadDevice(state, false);
}

bool SessionStateStore::FileExists(const SessionState& state) { return Saver::Exist(state.PathName()); }

engine::Task<std::string> SessionStateStore::ForceSaveToJSONFile(const SessionState& state) {
    std::optional<SimpleState> record = GatherSaveData(state);
    if (!record) {
        // Unlike Save, this gives a real task even with nothing to save, and its result is an
        // empty string.
        return engine::RunDetached([]() -> engine::Task<std::string> { co_return std::string(); });
    }
    return Saver::SaveToJsonAsync(SimpleStateJson::ToJson(*record), state.PathName());
}

// Removes the saved game and clears the one in memory. The path name is taken from the state
// before Reset runs on it.
void SessionStateStore::DeleteSave(SessionState& state) {
    Log::Info("Session Delete initiated!");
    Saver::Delete(state.PathName());
    state.Reset();
}

std::optional<SimpleState> SessionStateStore::Decrypt(std::string_view content) {
    // Empty content means there is no record, so it is not logged as a failure.
    if (content.empty()) return std::nullopt;
    std::string error;
    // One error text serves both steps, so the log below names the one that failed, decryption or
    // parsing. The record is not validated here.
    if (std::optional<std::string> text =
            Security::DecryptText(content, RecordKeys::GamesInProgress(), error)) {
        if (std::optional<SimpleState> record = SimpleStateJson::FromJson(*text, &error)) return record;
    }
    Log::Error("Decryption failed: " + error);
    return std::nullopt;
}
