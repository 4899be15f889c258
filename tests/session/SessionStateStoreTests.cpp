/*
 * Checks how a session state is turned into a SimpleState record, saved through Saver, and read
 * back into another state. GatherSaveData builds the record, SimpleStateJson gives its text, and
 * Save and Load add encryption and the file. LoadFromSpecificSave applies a record directly, which
 * lets tests damage single fields first. A state without grids has nothing to save. A state needs
 * its entities database before loading, because the record holds the mission as a text and the
 * state holds a pointer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SessionTestSupport.h"
#include "engine/io/Files.h"
#include "model/SandboxSessionState.h"
#include "model/SurvivorSessionState.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/SessionStateStore.h"
#include "session/SimpleStateJson.h"

namespace fs = std::filesystem;

namespace {

// Adds a catalogue with one mission to the session fixture. The catalogue and the states point at
// the mission member without owning it, so it has to live as long as the test.
class SessionStateStoreTest : public SessionTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it points the user data path at the temporary folder and
        // installs the record keys that the saves need.
        SessionTest::SetUp();
        mission.uid = "m1";
        auto set = std::make_shared<MissionSet>();
        set->missions.push_back(&mission);
        catalogue.availableMissionSets.push_back(set);
    }

    // The small game of the golden record: 2 rows, 3 columns, a switched-off house at (1, 2).
    void FillSmallGame(SessionState& state) {
        // The sample sets nearly every kind of saved field to a value that differs from an empty
        // state, so a field lost on the way shows up in a comparison.
        state.entitiesDatabase = &catalogue;
        state.surfaceState = Grid<Map::Surface>(2, 3, Map::Surface::Land);
        state.surfaceState->At(0, 1) = Map::Surface::Rock;
        state.surfaceState->At(0, 2) = Map::Surface::Water;
        state.surfaceState->At(1, 0) = Map::Surface::Minerals;
        state.surfaceState->At(1, 1) = Map::Surface::Wasteland;
        state.surfaceState->At(1, 2) = Map::Surface::Empty;
        state.buildingState = Grid<Map::Building>(2, 3, Map::Building::Empty);
        state.buildingState->At(1, 2) = Map::Building::House;
        state.enabledState = Grid<Map::Enabled>(2, 3, Map::Enabled::Enabled);
        state.enabledState->At(1, 2) = Map::Enabled::SwitchedOff;
        state.turnNumber = 4;
        // Just two of the five stocks are set. The others have no entry, and must have none after
        // loading either.
        state.resourceState =
            std::map<Game::Resource, std::int32_t>{{Game::Resource::Food, 5}, {Game::Resource::Workers, 3}};
        state.mission = &mission;
        state.completedObjectives = {"g1"};
        state.rewardedObjectives = {"o1"};
        state.settlersTaken = true;
        state.overrideTerraformingTag = "tagA";
        state.turnSeed = 77;
        state.turnConstructionsCount = 3;
        state.turnBartersTaken = std::vector<std::string>{"b1", "b2"};
        state.turnTerraformBartersTaken = std::vector<std::string>{"r1_c2_lab"};
        state.turnBuildedCoords = std::unordered_set<Coord>{Coord(1, 2)};
        Score score;
        score.scoreChanges.push_back(
            ScoreChange(10, ScoreReason::BuildingConstruction,
                        ScoreContext::ForBuildingConstruction(4, 1, 2, Map::Building::House, 1)));
        state.score = score;
    }

    // The state's saved form with the clock taken out, for comparing states.
    static std::string Contents(const SessionState& state) {
        std::optional<SimpleState> record = SessionStateStore::GatherSaveData(state);
        // A state without grids gives no record. A fixed word stands for it, so such states can be
        // compared like the others.
        if (!record) return "none";
        record->timestamp = 0;
        return SimpleStateJson::ToJson(*record);
    }

    Mission mission;
    EntitiesDatabase catalogue;
};

}  // namespace

TEST_F(SessionStateStoreTest, ASmallGameWritesTheGoldenRecord) {
    SessionState state;
    FillSmallGame(state);
    std::optional<SimpleState> record = SessionStateStore::GatherSaveData(state);
    ASSERT_TRUE(record.has_value());
    // The record carries the time of saving, which changes with every run. A fixed value makes the
    // text comparable with the golden file.
    record->timestamp = 637000000000000000;
    EXPECT_EQ(SimpleStateJson::ToJson(*record), GoldenRecord("session_state.json"));
}

TEST_F(SessionStateStoreTest, TheCellAtRowTwoColumnOneOfAThreeByFourMapIsAtIndexNine) {
    SessionState state;
    // Three rows and four columns. Cells are stored row after row, so (2, 1) lies at 2 * 4 + 1 =
    // 9. A grid of unequal sides is needed here, since a square one would hide swapped dimensions.
    state.surfaceState = Grid<Map::Surface>(3, 4, Map::Surface::Land);
    state.buildingState = Grid<Map::Building>(3, 4, Map::Building::Empty);
    state.enabledState = Grid<Map::Enabled>(3, 4, Map::Enabled::Enabled);
    state.surfaceState->At(2, 1) = Map::Surface::Water;
    std::optional<SimpleState> record = SessionStateStore::GatherSaveData(state);
    ASSERT_TRUE(record.has_value());
    // In the record, width is the number of rows and height the number of columns. Swapping them
    // would keep the cell count of 12 but move the cells.
    EXPECT_EQ(record->width, 3);
    EXPECT_EQ(record->height, 4);
    ASSERT_EQ(record->surface->size(), 12u);
    EXPECT_EQ((*record->surface)[9], static_cast<int>(Map::Surface::Water));
    // No stocks were set, and a stock without a value is written as -1, which keeps it apart from
    // a stock of 0.
    EXPECT_EQ(record->resources, (std::vector<std::int32_t>{-1, -1, -1, -1, -1}));
}

TEST_F(SessionStateStoreTest, TheCellsBuiltThisTurnAreSavedByRowThenColumn) {
    // The set's own order differs between standard libraries; the saved bytes must not.
    SessionState state;
    FillSmallGame(state);
    // Given in scrambled order, with two rows and repeated columns, so that sorting by column
    // first would give a different list.
    state.turnBuildedCoords =
        std::unordered_set<Coord>{Coord(1, 2), Coord(0, 2), Coord(1, 0), Coord(0, 0), Coord(0, 1)};
    std::optional<SimpleState> record = SessionStateStore::GatherSaveData(state);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record->turnBuildedCoords,
              (std::vector<Coord>{Coord(0, 0), Coord(0, 1), Coord(0, 2), Coord(1, 0), Coord(1, 2)}));
}

TEST_F(SessionStateStoreTest, ASavedGameLoadsBackUnchanged) {
    SessionState saved;
    FillSmallGame(saved);
    ASSERT_TRUE(Drive(SessionStateStore::Save(saved, "update stats")));
    EXPECT_TRUE(fs::exists(File("LocalPlayer_state.bin")));

    SessionState loaded;
    // Without the catalogue the mission's uid "m1" could not be turned back into the pointer
    // checked below.
    loaded.entitiesDatabase = &catalogue;
    ASSERT_TRUE(SessionStateStore::Load(loaded));
    EXPECT_EQ(Contents(loaded), Contents(saved));
    EXPECT_EQ(loaded.mission, &mission);
    // The three stocks that were never set come back as missing entries, not as entries of -1.
    EXPECT_EQ(loaded.resourceState->size(), 2u);
    EXPECT_EQ(loaded.turnTerraformBartersTaken, saved.turnTerraformBartersTaken);
    EXPECT_TRUE(loaded.LastLoadedSave.has_value());
    EXPECT_TRUE(Logged("[SessionState] Session Load successful"));
}

TEST_F(SessionStateStoreTest, EachKindSavesUnderItsOwnName) {
    SandboxSessionState sandbox;
    SurvivorSessionState survivor;
    FillSmallGame(sandbox);
    FillSmallGame(survivor);
    ASSERT_TRUE(Drive(SessionStateStore::Save(sandbox, "new sandbox game")));
    ASSERT_TRUE(Drive(SessionStateStore::Save(survivor, "new survivor game")));
    EXPECT_TRUE(fs::exists(File("LocalPlayer_state_sandbox.bin")));
    EXPECT_TRUE(fs::exists(File("LocalPlayer_state_survivor.bin")));
    // A plain SessionState uses the name "state", and neither of the two saves may have written
    // there.
    EXPECT_FALSE(SessionStateStore::FileExists(SessionState()));
}

TEST_F(SessionStateStoreTest, ARecordFromBeforeRewardsWereKeptLoadsWithNoneRewarded) {
    SessionState saved;
    FillSmallGame(saved);
    std::string json = SimpleStateJson::ToJson(*SessionStateStore::GatherSaveData(saved));
    // The leading comma belongs to the text that is cut, so what remains is still valid JSON.
    const std::string member = ",\"rewardedObjectives\":[\"o1\"]";
    // Checked before the erase, which would throw if the member were not found.
    ASSERT_NE(json.find(member), std::string::npos);
    json.erase(json.find(member), member.size());
    std::optional<SimpleState> old = SimpleStateJson::FromJson(json);
    ASSERT_TRUE(old.has_value());

    SessionState loaded;
    loaded.entitiesDatabase = &catalogue;
    // A leftover from an earlier game. Loading must replace the set with an empty one, not keep it
    // because the record lacks the member.
    loaded.rewardedObjectives = {"from another game"};
    ASSERT_TRUE(SessionStateStore::LoadFromSpecificSave(loaded, &*old));
    EXPECT_EQ(loaded.completedObjectives, std::set<std::string>{"g1"});
    EXPECT_TRUE(loaded.rewardedObjectives.empty());
}

TEST_F(SessionStateStoreTest, AGameWithoutMissionWritesEmptyTextsAndKeepsTheMissionWhenLoaded) {
    SandboxSessionState state;
    FillSmallGame(state);
    // The completed objective "g1" stays in the state, yet the record lists none: without a
    // mission there is nothing for objectives to belong to.
    state.mission = nullptr;
    std::optional<SimpleState> record = SessionStateStore::GatherSaveData(state);
    const std::string json = SimpleStateJson::ToJson(*record);
    EXPECT_NE(json.find("\"mission\":\"\",\"completedObjectives\":[]"), std::string::npos);

    SandboxSessionState target;
    target.entitiesDatabase = &catalogue;
    // The target already has a mission and objectives of its own. An empty mission text in the
    // record leaves all three alone, unlike a record with a mission, which replaces them.
    target.mission = &mission;
    target.completedObjectives = {"kept"};
    target.rewardedObjectives = {"kept too"};
    ASSERT_TRUE(SessionStateStore::LoadFromSpecificSave(target, &*record));
    EXPECT_EQ(target.mission, &mission);
    EXPECT_EQ(target.completedObjectives, std::set<std::string>{"kept"});
    EXPECT_EQ(target.rewardedObjectives, std::set<std::string>{"kept too"});
}

TEST_F(SessionStateStoreTest, AGameNeverSetUpSavesNothing) {
    SessionState state;
    // Nothing is started, so the task that comes back is not valid. It must not be handed to
    // Drive; callers have to check Valid first.
    engine::Task<> save = SessionStateStore::Save(state, "update stats");
    EXPECT_FALSE(save.Valid());
    EXPECT_TRUE(Logged("SessionState will not be saved!"));
    EXPECT_FALSE(SessionStateStore::FileExists(state));
    EXPECT_FALSE(SessionStateStore::SaveAsLocalPlayer(state, "override save conflict"));
}

TEST_F(SessionStateStoreTest, ARecordThatDoesNotFitLeavesTheStateUntouched) {
    SessionState source;
    FillSmallGame(source);
    // The undamaged record has 2 * 3 = 6 cells in each grid and five stocks. Each case spoils one
    // field of it, so a refusal can be traced to that field.
    const SimpleState good = *SessionStateStore::GatherSaveData(source);
    struct Case {
        const char* what;
        std::function<void(SimpleState&)> damage;
    };
    // One missing cell leaves 5 where 6 are needed, and a width of 100000 asks for far more cells
    // than the record has. The lowest int is written as -2147483647 - 1 because 2147483648 does
    // not fit an int, so its negation would not be one either.
    const Case cases[] = {
        {"short grid", [](SimpleState& r) { r.building->pop_back(); }},
        {"no grid", [](SimpleState& r) { r.enabled.reset(); }},
        {"surface out of range", [](SimpleState& r) { (*r.surface)[0] = 6; }},
        {"building out of range", [](SimpleState& r) { (*r.building)[0] = 12; }},
        {"enabled negative", [](SimpleState& r) { (*r.enabled)[0] = -1; }},
        {"absurd size", [](SimpleState& r) { r.width = 100000; }},
        {"negative size", [](SimpleState& r) { r.height = -3; }},
        {"short resources", [](SimpleState& r) { r.resources->resize(4); }},
        {"no resources", [](SimpleState& r) { r.resources.reset(); }},
        {"mission type", [](SimpleState& r) { r.generatedMissionType = 7; }},
        {"a stock beyond its bound", [](SimpleState& r) { (*r.resources)[3] = 2147483647; }},
        {"a stock below its bound", [](SimpleState& r) { (*r.resources)[0] = -2147483647 - 1; }},
        {"a turn beyond its bound", [](SimpleState& r) { r.turn = 2147483647; }},
        {"constructions left", [](SimpleState& r) { r.turnConstructionsCount = -2147483647 - 1; }},
    };
    for (const Case& c : cases) {
        SessionState target;
        target.entitiesDatabase = &catalogue;
        target.turnNumber = 9;
        // The target has no grids, so this is "none", and a grid set by a refused load would
        // change it.
        const std::string before = Contents(target);
        // A new copy for each case, so that damage does not add up from one case to the next.
        SimpleState damaged = good;
        c.damage(damaged);
        EXPECT_FALSE(SessionStateStore::LoadFromSpecificSave(target, &damaged)) << c.what;
        EXPECT_EQ(Contents(target), before) << c.what;
        EXPECT_FALSE(target.LastLoadedSave.has_value()) << c.what;
    }
    // A null record is refused with a log line, not followed.
    EXPECT_FALSE(SessionStateStore::LoadFromSpecificSave(source, nullptr));
    EXPECT_TRUE(Logged("State is null!"));
}

// Found by fuzzing: a record like this one made the next turn overflow.
TEST_F(SessionStateStoreTest, ARecordWithAnOverflowingStockIsRefused) {
    // A map of one cell that is correct apart from its fourth stock, which is the largest int. It
    // parses without complaint, so the bound is checked when the record is applied, not when the
    // text is read.
    const std::optional<SimpleState> record = SimpleStateJson::FromJson(
        R"({"width":1,"height":1,"surface":[0],"building":[0],"enabled":[0],"resources":[0,0,0,2147483647,0]})");
    ASSERT_TRUE(record.has_value());
    SessionState state;
    EXPECT_FALSE(SessionStateStore::LoadFromSpecificSave(state, &*record));
    EXPECT_TRUE(Logged("beyond the bound of a stock"));
}

TEST_F(SessionStateStoreTest, MissingOrDamagedSavesLoadAsFalse) {
    SessionState state;
    EXPECT_FALSE(SessionStateStore::Load(state));
    EXPECT_TRUE(Logged("[SessionState] LoadFromFile: No save found for \xE2\x80\x9Cstate\xE2\x80\x9D"));

    FillSmallGame(state);
    ASSERT_TRUE(Drive(SessionStateStore::Save(state, "update stats")));
    // The file still exists but is cut to 32 bytes, so the load gets past the first check and must
    // report failed decryption instead of a missing save.
    fs::resize_file(File("LocalPlayer_state.bin"), 32);
    SessionState target;
    EXPECT_FALSE(SessionStateStore::Load(target));
    EXPECT_TRUE(Logged("[SessionState] LoadFromFile: Decrypted data null for \xE2\x80\x9Cstate\xE2\x80\x9D"));
    EXPECT_FALSE(target.surfaceState.has_value());
}

TEST_F(SessionStateStoreTest, ARecordWithBadJsonIsReportedAndNotApplied) {
    // Written through Saver with the pair and name that Load uses, so decryption succeeds and the
    // fault lies in the JSON alone: the surface is a text where a list belongs.
    ASSERT_TRUE(
        Drive(Saver::SaveEncryptedAsync("{\"width\":1,\"height\":1,\"surface\":\"x\"}", "state", Pair(2))));
    SessionState target;
    EXPECT_FALSE(SessionStateStore::Load(target));
    EXPECT_TRUE(Logged("[SessionState] Load failed: "));
    EXPECT_FALSE(target.surfaceState.has_value());
}

TEST_F(SessionStateStoreTest, DeletingKeepsTheGridsSoTheNextSaveWritesAFreshTurn) {
    SessionState state;
    FillSmallGame(state);
    ASSERT_TRUE(Drive(SessionStateStore::Save(state, "update stats")));
    // Deleting also resets the state in memory: the turn goes back to 0 and the stocks become
    // unset. The grids stay, so the state can still be saved.
    SessionStateStore::DeleteSave(state);
    EXPECT_TRUE(Logged("Session Delete initiated!"));
    EXPECT_FALSE(SessionStateStore::FileExists(state));
    ASSERT_TRUE(state.surfaceState.has_value());
    std::optional<SimpleState> record = SessionStateStore::GatherSaveData(state);
    EXPECT_EQ(record->turn, 0);
    EXPECT_EQ(record->resources, (std::vector<std::int32_t>{-1, -1, -1, -1, -1}));
}

TEST_F(SessionStateStoreTest, DecryptGivesTheRecordOrNone) {
    SessionState state;
    FillSmallGame(state);
    ASSERT_TRUE(Drive(SessionStateStore::Save(state, "update stats")));
    const std::optional<std::string> bytes = engine::Files::ReadFile(File("LocalPlayer_state.bin"));
    ASSERT_TRUE(bytes.has_value());
    // Takes the raw bytes of the file, not a name, and gives back the record with the turn 4 from
    // the sample.
    std::optional<SimpleState> record = SessionStateStore::Decrypt(*bytes);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->turn, 4);
    EXPECT_FALSE(SessionStateStore::Decrypt("").has_value());
    // Sixteen bytes are too few for a whole record. This and the empty input give none and a log
    // line, not an exception.
    EXPECT_FALSE(SessionStateStore::Decrypt(bytes->substr(0, 16)).has_value());
    EXPECT_TRUE(Logged("Decryption failed: "));
}

TEST_F(SessionStateStoreTest, ThePlainCopyHoldsTheRecordText) {
    SessionState state;
    // Unlike Save, this gives a task that can be driven even when there is nothing to save; its
    // result is then an empty path.
    engine::Task<std::string> none = SessionStateStore::ForceSaveToJSONFile(state);
    ASSERT_TRUE(Drive(none));
    EXPECT_EQ(none.Result(), "");
    FillSmallGame(state);
    engine::Task<std::string> copy = SessionStateStore::ForceSaveToJSONFile(state);
    ASSERT_TRUE(Drive(copy));
    EXPECT_EQ(copy.Result(), File("LocalPlayer_state.json").string());
    std::optional<std::string> text = engine::Files::ReadFile(copy.Result());
    ASSERT_TRUE(text.has_value());
    // The copy is readable without any key, and its text parses back into a record.
    EXPECT_TRUE(SimpleStateJson::FromJson(*text).has_value());
}
