/*
 * Checks LevelSetup from two sides: levels read from tile-map JSON and maps generated from a seed.
 * The reading tests pass a level to FromMission and look at the grids, stocks and turn it leaves
 * in a SessionState; for a level that cannot be used, FromMission must return false and CheckLevel
 * must return the reason. The generator tests run GenerateLevelPerlin and compare maps and the
 * state around them. The last two tests walk the shipped levels folder, one comparing a digest of
 * each loaded level with a recorded list, the other reading the raw JSON and the PNG headers
 * without LevelSetup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "SessionTestSupport.h"
#include "engine/crypto/Sha256.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "model/Rand.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/LevelSetup.h"
#include "support/LogRecorder.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be read gives empty text instead of an error, so the caller has to notice it,
// as the test with the golden list does before comparing.
std::string Fixture(const std::string& name) {
    return engine::Files::ReadFile(fs::path(COLONY_FIXTURES_DIR) / "levels" / name).value_or("");
}

}  // namespace

// A layer of width w and height h becomes w rows and h columns, and cell (r, c) takes data[(h - 1
// - c) * w + (w - 1 - r)]. Here w is 2 and h is 3, so cell (0, 0) reads index 2 * 2 + 1 = 5 and
// cell (1, 2) reads index 0.
TEST(LevelSetupTest, CellsAreReadTransposedAndMirrored) {
    SessionState state;
    // A fatal check, because the lines after it dereference the optional grids, which a refused
    // level leaves unset.
    ASSERT_TRUE(LevelSetup::FromMission(state, Fixture("transposed.json")));
    ASSERT_EQ(state.surfaceState->rows, 2);
    ASSERT_EQ(state.surfaceState->cols, 3);
    // data [a..f] = local values 0..5; cell (0,0) is f, (0,1) d, (0,2) b, (1,0) e, (1,1) c, (1,2) a.
    using B = Map::Building;
    using S = Map::Surface;
    // Both grids hold the same local values, looked up in two different tables: the 5 in cell (0,
    // 0) is a Pump among buildings and Minerals among surfaces. Values 1 and 4 are both Land, so
    // only the building grid can tell those two cells apart if the mapping changes.
    const B buildings[2][3] = {{B::Pump, B::Farm, B::House}, {B::Factory, B::Solar, B::Starship}};
    const S surfaces[2][3] = {{S::Minerals, S::Wasteland, S::Land}, {S::Land, S::Water, S::Rock}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(state.buildingState->At(r, c), buildings[r][c]) << r << "," << c;
            EXPECT_EQ(state.surfaceState->At(r, c), surfaces[r][c]) << r << "," << c;
            EXPECT_EQ(state.enabledState->At(r, c), Map::Enabled::Enabled);
        }
    }
}

TEST(LevelSetupTest, PropertiesGiveStartResourcesAndTurnAndIgnoreTheRest) {
    SessionState state;
    ASSERT_TRUE(LevelSetup::FromMission(state, Fixture("transposed.json")));
    const std::map<Game::Resource, std::int32_t> expected{{Game::Resource::Food, 8},
                                                          {Game::Resource::Workers, 5},
                                                          {Game::Resource::Mineral, 4},
                                                          {Game::Resource::Water, 3}};
    // The whole map is compared, so a property wrongly taken as a stock would show up as an extra
    // entry. The turn comes from the same property list but must not appear among the stocks.
    EXPECT_EQ(*state.resourceState, expected);
    EXPECT_EQ(state.turnNumber, 2);
}

TEST(LevelSetupTest, ASingleLayerLevelHasNoBuildingsAndStartsAtTurnZero) {
    SessionState state;
    // A turn left over from earlier play, so that the 0 expected below can only come from the load
    // itself.
    state.turnNumber = 5;
    ASSERT_TRUE(LevelSetup::FromMission(state, Fixture("single_layer.json")));
    EXPECT_EQ(state.turnNumber, 0);
    EXPECT_TRUE(state.resourceState->empty());
    // The building grid exists even when the level has one layer, so code that dereferences it
    // needs no special case for such levels.
    for (Map::Building b : state.buildingState->cells) EXPECT_EQ(b, Map::Building::Empty);
    // The empty tile (id 0) keeps the cell Empty: cell (2, 1) reads tile column 0, row 0.
    EXPECT_EQ(state.surfaceState->At(2, 1), Map::Surface::Empty);
}

TEST(LevelSetupTest, TileValueTables) {
    using S = Map::Surface;
    using B = Map::Building;
    // Entry v + 1 is the answer for local value v, which leaves entry 0 for -1, the value an empty
    // tile gets when its set starts at 1 (0 - 1 = -1). The last entry is one past the known values
    // and must also be Empty.
    const S terrain[] = {S::Empty, S::Rock, S::Land, S::Water, S::Wasteland, S::Land, S::Minerals, S::Empty};
    const B building[] = {B::Empty, B::Starship, B::House,          B::Solar,        B::Farm, B::Factory,
                          B::Pump,  B::Tunnel,   B::Communications, B::TerraformLab, B::Empty};
    // The loop bounds are written by hand: 8 terrain entries cover -1 to 6 and 11 building entries
    // cover -1 to 9. A new tile value needs both a longer table and a higher bound here.
    for (int v = -1; v < 7; ++v) EXPECT_EQ(LevelSetup::TerrainForTile(v), terrain[v + 1]) << v;
    for (int v = -1; v < 10; ++v) EXPECT_EQ(LevelSetup::BuildingForTile(v), building[v + 1]) << v;
}

TEST(LevelSetupTest, ExtremeTileIdsAreReadWithoutOverflow) {
    // 268435455 is the largest id without the editor's flip bits.
    SessionState state;
    // A local value is the tile id minus the first id of its set. In the terrain layer the first
    // tile gives -2147483648 - 268435455 = -2415919103, which does not fit in 32 bits, so it must
    // end as Empty and not wrap round to some valid value.
    ASSERT_TRUE(
        LevelSetup::FromMission(state, R"({"layers":[{"width":1,"height":2,"data":[-2147483648,268435455]},
                             {"width":1,"height":2,"data":[268435455,-2147483648]}],
                   "tilesets":[{"firstgid":268435455},{"firstgid":-2147483648}]})"));
    EXPECT_EQ(state.surfaceState->At(0, 0), Map::Surface::Rock);  // the largest id minus itself
    EXPECT_EQ(state.surfaceState->At(0, 1), Map::Surface::Empty);
    // Here the set itself starts at the lowest id, so the equal tile id gives 0, the Starship. The
    // other tile gives 268435455 + 2147483648 = 2415919103, too large for 32 bits in the other
    // direction, and is Empty.
    EXPECT_EQ(state.buildingState->At(0, 0), Map::Building::Starship);
    EXPECT_EQ(state.buildingState->At(0, 1), Map::Building::Empty);
}

TEST(LevelSetupTest, OnlyTileLayersAreReadWhereverTheEditorPutsThem) {
    // Terrain [2, 3] (land, water) and a house on the first tile, as the editor may arrange them.
    const char* objects = R"({"type":"objectgroup","name":"notes","objects":[]})";
    const std::string terrain = R"({"type":"tilelayer","width":1,"height":2,"data":[2,3]})";
    // The second set starts at 10, so id 11 is local value 1, a House, and id 0 becomes -10, which
    // is Empty.
    const std::string buildings = R"({"type":"tilelayer","width":1,"height":2,"data":[11,0]})";
    const std::string tilesets = R"("tilesets":[{"firstgid":1},{"firstgid":10}])";
    // Four arrangements of the same two tile layers: after an object layer, together inside a
    // group, with an object layer between them, and with the buildings in a group nested in the
    // terrain's group. The first tile layer met in document order is the terrain and the second
    // the buildings, whatever their depth.
    const std::string levels[] = {
        R"({"layers":[)" + std::string(objects) + "," + terrain + "," + buildings + "]," + tilesets + "}",
        R"({"layers":[{"type":"group","layers":[)" + terrain + "," + buildings + "]}]," + tilesets + "}",
        R"({"layers":[)" + terrain + "," + objects + "," + buildings + "]," + tilesets + "}",
        R"({"layers":[{"type":"imagelayer","image":"sky.png"},{"type":"group","layers":[)" + terrain +
            R"(,{"type":"group","layers":[)" + buildings + "]}]}]," + tilesets + "}",
    };
    for (const std::string& level : levels) {
        SessionState state;
        ASSERT_TRUE(LevelSetup::FromMission(state, level)) << level;
        ASSERT_EQ(state.surfaceState->rows, 1) << level;
        ASSERT_EQ(state.surfaceState->cols, 2) << level;
        // The single tile column becomes one row read from its far end, so cell (0, 0) holds the
        // second tile: 3 - 1 = 2, Water.
        EXPECT_EQ(state.surfaceState->At(0, 0), Map::Surface::Water) << level;
        EXPECT_EQ(state.surfaceState->At(0, 1), Map::Surface::Land) << level;
        EXPECT_EQ(state.buildingState->At(0, 0), Map::Building::Empty) << level;
        EXPECT_EQ(state.buildingState->At(0, 1), Map::Building::House) << level;
    }
}

// Each level has one fault, and the message names the level and, for a bad tile, the JSON path to
// it through any groups. A firstgid of null counts as missing, and so does a group without layers
// count as no tile layer at all.
TEST(LevelSetupTest, LevelsTheGameCannotUseAreRefusedWithTheFileAndTheReason) {
    // The flipped ids are id 2 with one high bit set: 2147483650 is 2^31 + 2, 1073741826 is 2^30 +
    // 2 and 536870914 is 2^29 + 2. 4294967296 is 2^32, which no longer fits in 32 bits, so it is
    // reported as out of range and not as a flip. The expected texts may be only part of the
    // message, since they are searched for and not compared whole.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers":[{"type":"objectgroup","objects":[]}],"tilesets":[{"firstgid":1}]})",
         "[moon-09.json] it has no tile layer"},
        {R"({"layers":[{"type":"group","layers":[]}],"tilesets":[{"firstgid":1}]})",
         "[moon-09.json] it has no tile layer"},
        {R"({"layers":[{"width":0,"height":3,"data":[]}],"tilesets":[{"firstgid":1}]})",
         "[moon-09.json] its terrain layer is 0 x 3 tiles (each side must be 1 to 1024)"},
        {R"({"layers":[{"width":2,"height":0,"data":[]}],"tilesets":[{"firstgid":1}]})",
         "[moon-09.json] its terrain layer is 2 x 0 tiles"},
        {R"({"layers":[{"width":1,"height":1,"data":[1]}],"tilesets":[{"name":"terrain"}]})",
         "[moon-09.json] its first tile set has no firstgid"},
        {R"({"layers":[{"width":1,"height":1,"data":[1]},{"width":1,"height":1,"data":[0]}],
             "tilesets":[{"firstgid":1},{"firstgid":null}]})",
         "[moon-09.json] its second tile set has no firstgid"},
        {R"({"layers":[{"width":1,"height":1,"data":[2147483650]}],"tilesets":[{"firstgid":1}]})",
         "[moon-09.json] $.layers[0].data[0] is a flipped or rotated tile (id 2147483650)"},
        {R"({"layers":[{"type":"group","layers":[{"width":2,"height":1,"data":[1,1073741826]}]}],
             "tilesets":[{"firstgid":1}]})",
         "[moon-09.json] $.layers[0].layers[0].data[1] is a flipped or rotated tile"},
        {R"({"layers":[{"width":1,"height":1,"data":[536870914]}],"tilesets":[{"firstgid":1}]})",
         "is a flipped or rotated tile"},
        {R"({"layers":[{"width":1,"height":1,"data":[4294967296]}],"tilesets":[{"firstgid":1}]})",
         "[moon-09.json] $.layers[0].data[0] is out of range"},
        {R"({"infinite":true,"layers":[{"type":"tilelayer","width":16,"height":16,"chunks":[]}],
             "tilesets":[{"firstgid":1}]})",
         "[moon-09.json] $.layers[0] is a layer of an infinite map; save the map with a fixed size"},
    };
    for (const auto& [level, message] : cases) {
        // CheckLevel and FromMission have to agree: the reason returned here must also be the one
        // that the load writes to the log.
        const std::optional<std::string> error = LevelSetup::CheckLevel(level, "moon-09.json");
        ASSERT_TRUE(error.has_value()) << level;
        EXPECT_NE(error->find(message), std::string::npos) << *error;
        // The recorder is made anew for each level and before the load, so a message from an
        // earlier case cannot satisfy the check.
        test_support::LogRecorder log;
        SessionState state;
        EXPECT_FALSE(LevelSetup::FromMission(state, level, "moon-09.json")) << level;
        EXPECT_TRUE(log.Contains(message)) << level;
    }
}

TEST(LevelSetupTest, PropertiesThatAreNotWholeNumbersAreLoggedAndIgnored) {
    test_support::LogRecorder log;
    SessionState state;
    // The values fail in different ways: a number kept as text, a fraction, a boolean, and
    // 3000000000, which is above the 32-bit maximum of 2147483647. The second food entry is
    // unusable, so it must not disturb the 30 already read.
    ASSERT_TRUE(LevelSetup::FromMission(state, R"({"layers":[{"width":1,"height":1,"data":[2]}],
        "tilesets":[{"firstgid":1}],
        "properties":[{"name":"food","type":"int","value":30},
                      {"name":"people","type":"string","value":"5"},
                      {"name":"food","type":"float","value":5.5},
                      {"name":"turn","type":"bool","value":true},
                      {"name":"water","type":"int","value":3000000000},
                      {"name":"author","type":"string","value":"someone"}]})",
                                        "mars-09.json"));
    // The food of 30 stands; nothing else was a usable number.
    const std::map<Game::Resource, std::int32_t> expected{{Game::Resource::Food, 30}};
    EXPECT_EQ(*state.resourceState, expected);
    EXPECT_EQ(state.turnNumber, 0);
    // The whole list is compared, so the order follows the properties in the level and nothing
    // else may warn. The author property holds text too but causes no warning, because its name is
    // not one that the load uses.
    const std::vector<std::string> warnings = log.At(engine::LogLevel::Warning);
    const std::vector<std::string> wanted{
        "[SessionState] Level mars-09.json: property \"people\" holds \"5\", which is not a usable whole "
        "number; it is ignored",
        "[SessionState] Level mars-09.json: property \"food\" holds 5.5, which is not a usable whole number; "
        "it is ignored",
        "[SessionState] Level mars-09.json: property \"turn\" holds true, which is not a usable whole "
        "number; it is ignored",
        "[SessionState] Level mars-09.json: property \"water\" holds 3000000000, which is not a usable whole "
        "number; it is "
        "ignored"};
    EXPECT_EQ(warnings, wanted);
}

TEST(LevelSetupTest, ALabStartsSwitchedOff) {
    SessionState state;
    // Building id 9 in a set that starts at 1 is local value 8, the TerraformLab. Ordinary
    // buildings start Enabled, so this case needs its own check of the enabled grid.
    ASSERT_TRUE(LevelSetup::FromMission(
        state, R"({"layers":[{"width":1,"height":1,"data":[2]},{"width":1,"height":1,"data":[9]}],
                   "tilesets":[{"firstgid":1},{"firstgid":1}]})"));
    EXPECT_EQ(state.buildingState->At(0, 0), Map::Building::TerraformLab);
    EXPECT_EQ(state.enabledState->At(0, 0), Map::Enabled::SwitchedOff);
}

// Fills the state with leftovers of an earlier game before loading over it. Progress, rewards,
// score changes, the turn seed and the catalogue's tileset override must go, and the mission type
// returns to Campaign.
TEST(LevelSetupTest, ANewLevelResetsTheTurnAndClearsTheTilesetOverride) {
    EntitiesDatabase catalogue;
    MissionSet mars;
    catalogue.overrideTileset = &mars;
    SessionState state;
    state.entitiesDatabase = &catalogue;
    state.turnSeed = 99;
    state.extraTerraformingApplied = true;
    state.completedObjectives = {"old"};
    state.rewardedObjectives = {"old"};
    state.generatedMissionType = Mission::MissionType::Sandbox;
    // The score object itself stays in place after the load; only its list of changes is emptied,
    // which is why the check below can go through the optional.
    state.score.emplace().scoreChanges.push_back(ScoreChange());
    // The one value here that must survive, since loading a level does not touch this tag.
    // Generating a map does replace it, as AGeneratedMapStartsAFreshTurn shows.
    state.overrideTerraformingTag = "kept";
    ASSERT_TRUE(LevelSetup::FromMission(state, Fixture("transposed.json")));
    EXPECT_EQ(catalogue.overrideTileset, nullptr);
    EXPECT_EQ(state.turnSeed, 0);
    EXPECT_FALSE(state.extraTerraformingApplied);
    EXPECT_TRUE(state.completedObjectives.empty());
    EXPECT_TRUE(state.rewardedObjectives.empty());
    EXPECT_EQ(state.generatedMissionType, Mission::MissionType::Campaign);
    EXPECT_TRUE(state.score->scoreChanges.empty());
    EXPECT_EQ(state.overrideTerraformingTag, "kept");
}

TEST(LevelSetupTest, MalformedLevelsAreRefusedAndLeaveTheStateAlone) {
    // After text that is no JSON object come missing layers or tile sets, then 3 ids where 2 x 2
    // needs 4, a second layer without a second set, a second layer without ids, a negative side, a
    // size of 100000 x 100000 with a single id, and data that is not a list.
    const char* levels[] = {
        "not json",
        "[]",
        R"({"layers":[],"tilesets":[{"firstgid":1}]})",
        R"({"layers":[{"width":1,"height":1,"data":[1]}],"tilesets":[]})",
        R"({"layers":[{"width":2,"height":2,"data":[1,1,1]}],"tilesets":[{"firstgid":1}]})",
        R"({"layers":[{"width":1,"height":1,"data":[1]},{"width":1,"height":1,"data":[1]}],"tilesets":[{"firstgid":1}]})",
        R"({"layers":[{"width":1,"height":1,"data":[1]},{"width":1,"height":1,"data":[]}],"tilesets":[{"firstgid":1},{"firstgid":1}]})",
        R"({"layers":[{"width":-1,"height":1,"data":[1]}],"tilesets":[{"firstgid":1}]})",
        R"({"layers":[{"width":100000,"height":100000,"data":[1]}],"tilesets":[{"firstgid":1}]})",
        R"({"layers":[{"width":1,"height":1,"data":"x"}],"tilesets":[{"firstgid":1}]})",
    };
    for (const char* level : levels) {
        SessionState state;
        // A marker value: if a refused load had already begun to reset the state, the turn would
        // no longer be 3. All checks of the level therefore have to come before the first write to
        // the state.
        state.turnNumber = 3;
        EXPECT_FALSE(LevelSetup::FromMission(state, level)) << level;
        EXPECT_TRUE(LevelSetup::CheckLevel(level).has_value()) << level;
        EXPECT_FALSE(state.surfaceState.has_value()) << level;
        EXPECT_EQ(state.turnNumber, 3) << level;
    }
}

TEST(LevelSetupTest, TheSameSeedGivesTheSameGeneratedMap) {
    // The config starts from its defaults on each call, and the generator writes the size and seed
    // it used back into it. The lambda returns a value, so it can use only the EXPECT checks; the
    // ASSERT macros need a void function.
    auto generate = [](std::int32_t seed) {
        SandboxSessionState state;
        LevelConfig config;
        // The first range gives the rows and the second the columns.
        LevelSetup::GenerateLevelPerlin(state, config, MinMaxInt(12, 16), MinMaxInt(20, 24), seed);
        EXPECT_EQ(config.Rows, state.surfaceState->rows);
        EXPECT_EQ(config.Cols, state.surfaceState->cols);
        EXPECT_EQ(config.Seed, seed);
        return state;
    };
    // Two runs with one seed guard against randomness left over from the previous run; the run
    // with 43 shows that the seed has an effect at all.
    const SandboxSessionState first = generate(42);
    const SandboxSessionState again = generate(42);
    const SandboxSessionState other = generate(43);
    EXPECT_EQ(*first.surfaceState, *again.surfaceState);
    EXPECT_EQ(*first.buildingState, *again.buildingState);
    EXPECT_EQ(*first.enabledState, *again.enabledState);
    EXPECT_NE(*first.surfaceState, *other.surfaceState);
    // The upper end of a range is exclusive, so 12 to 16 gives 12, 13, 14 or 15 rows.
    EXPECT_GE(first.surfaceState->rows, 12);
    EXPECT_LT(first.surfaceState->rows, 16);
}

TEST(LevelSetupTest, AGeneratedMapStartsAFreshTurn) {
    SandboxSessionState state;
    state.turnNumber = 30;
    state.extraTerraformingApplied = true;
    state.turnTerraformBartersTaken = std::vector<std::string>{"r1_c1_lab"};
    state.resourceState = std::map<Game::Resource, std::int32_t>{{Game::Resource::Food, 3}};
    state.generatedMissionType = Mission::MissionType::Sandbox;
    LevelConfig config;
    config.overrideTerraformings = "sandbox shapes";
    // With the upper end excluded, 10 to 11 leaves 10 as the only possible size.
    LevelSetup::GenerateLevelPerlin(state, config, MinMaxInt(10, 11), MinMaxInt(10, 11), 7);
    EXPECT_EQ(state.turnNumber, 0);
    EXPECT_FALSE(state.extraTerraformingApplied);
    // The list stays present but empty, so it can be dereferenced here; the same holds for the
    // stocks on the next line.
    EXPECT_TRUE(state.turnTerraformBartersTaken->empty());
    EXPECT_TRUE(state.resourceState->empty());
    // Unlike FromMission, the generator takes the tag from the config and leaves the mission type
    // as the caller set it.
    EXPECT_EQ(state.overrideTerraformingTag, "sandbox shapes");
    EXPECT_EQ(state.generatedMissionType, Mission::MissionType::Sandbox);
    // The label stays on the shared random source after generation, telling which code seeded it
    // last.
    EXPECT_EQ(Rand::CurrentSeedFrom(), "generate level");
}

namespace {

// Everything FromMission makes of a level, as one digest: the grids, the start stocks and the turn.
std::string LevelFingerprint(const SessionState& state) {
    // The size goes first, so a 2 x 3 and a 3 x 2 level with the same run of cells do not give the
    // same digest. The grids must be set, so call this only after a successful load.
    std::string bytes =
        std::to_string(state.surfaceState->rows) + "x" + std::to_string(state.surfaceState->cols);
    // Each cell becomes a letter from its enum number, 0 as A and 1 as B. Renumbering an enum
    // therefore changes the digests even when the levels read the same, and the golden list has to
    // be recorded again.
    for (Map::Surface s : state.surfaceState->cells) bytes += static_cast<char>('A' + static_cast<int>(s));
    for (Map::Building b : state.buildingState->cells) bytes += static_cast<char>('A' + static_cast<int>(b));
    for (Map::Enabled e : state.enabledState->cells) bytes += static_cast<char>('A' + static_cast<int>(e));
    // The map is ordered by resource, so the stocks are written in the same order whatever the
    // order of properties in the level.
    for (const auto& [resource, amount] : *state.resourceState)
        bytes += " " + std::to_string(static_cast<int>(resource)) + "=" + std::to_string(amount);
    bytes += " turn=" + std::to_string(state.turnNumber);
    return engine::Sha256::HexDigest(bytes);
}

}  // namespace

// The shipped levels are edited in the tile-map editor: whatever it saves must read as before.
TEST(LevelSetupTest, TheShippedLevelsReadAsRecorded) {
    const std::string golden = Fixture("shipped_levels.txt");
    // Stops on a missing or empty golden list, so that the comparison below cannot pass with
    // nothing on either side.
    ASSERT_FALSE(golden.empty());
    std::string found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(COLONY_CONTENT_DIR) / "levels")) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // A directory is listed in no fixed order, while the golden text has to match line for line.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        SessionState state;
        const std::string name = file.filename().string();
        ASSERT_TRUE(LevelSetup::FromMission(state, engine::Files::ReadFile(file).value_or(""), name)) << name;
        // One line per level, the file name, a space and the digest. Adding, removing or renaming
        // a level changes the text as much as editing one does, so the golden file has to follow.
        found += name + " " + LevelFingerprint(state) + "\n";
    }
    EXPECT_EQ(found, golden);
}

namespace {

// The width and height of a PNG file from its header; none when it is not a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const fs::path& file) {
    // A file that cannot be read gives empty text and fails the size check. The 24 bytes cover the
    // 8-byte signature, the length and type of the first chunk, and then the width and height. The
    // first byte of the signature is not text, so the letters PNG are compared from byte 1.
    const std::string bytes = engine::Files::ReadFile(file).value_or("");
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
    // Reads four bytes with the highest first, as PNG stores its numbers: 00 00 01 80 gives 1 *
    // 256 + 128 = 384. Without the cast to unsigned char a byte such as 80 could be sign-extended
    // and fill the higher bits with ones.
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return std::pair(word(16), word(20));
}

}  // namespace

// What the tile-map editor needs to open a level (tile sizes, an image, a tile count per tile set), and
// the first ids it writes back on a save: each set starts where the one before it ends.
TEST(LevelSetupTest, TheShippedLevelsCarryWhatTheTileMapEditorNeeds) {
    const std::int64_t tablesLength[] = {6, 9};  // terrain values 0 to 5, building values 0 to 8
    for (const auto& entry : fs::directory_iterator(fs::path(COLONY_CONTENT_DIR) / "levels")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().filename().string();
        const std::optional<engine::Json::Value> level =
            engine::Json::Parse(engine::Files::ReadFile(entry.path()).value_or(""), name);
        ASSERT_TRUE(level.has_value()) << name;
        // The fallback values in this test are chosen to fail their checks, so a key missing from
        // the level is reported like a wrong one: 0 for a size, true for infinite.
        const auto tileWidth = engine::Json::Get<std::int64_t>(*level, "tilewidth", 0);
        const auto tileHeight = engine::Json::Get<std::int64_t>(*level, "tileheight", 0);
        EXPECT_GT(tileWidth, 0) << name;
        EXPECT_GT(tileHeight, 0) << name;
        EXPECT_EQ(engine::Json::Get<std::string>(*level, "orientation", ""), "orthogonal") << name;
        EXPECT_FALSE(engine::Json::Get<bool>(*level, "infinite", true)) << name;
        const engine::Json::Value& layers = (*level)["layers"];
        const engine::Json::Value& tilesets = (*level)["tilesets"];
        // Layers and tile sets are paired by position and layers[i] is read further down, so their
        // counts must match before the loop starts.
        ASSERT_EQ(layers.size(), tilesets.size()) << name;
        std::int64_t firstgid = 1;
        for (std::size_t i = 0; i < tilesets.size(); ++i) {
            const engine::Json::Value& set = tilesets[i];
            const std::string where = name + " tile set " + std::to_string(i);
            // The expected first id is carried along from set to set: the first starts at 1 and
            // has 6 tiles, so the second must start at 7 and, with 9 tiles, ends at 15.
            EXPECT_EQ(engine::Json::Get<std::int64_t>(set, "firstgid", 0), firstgid) << where;
            const auto count = engine::Json::Get<std::int64_t>(set, "tilecount", 0);
            const auto columns = engine::Json::Get<std::int64_t>(set, "columns", 0);
            // The first set must be as long as the terrain table and each later one as long as the
            // building table.
            EXPECT_EQ(count, tablesLength[std::min<std::size_t>(i, 1)]) << where;
            EXPECT_EQ(engine::Json::Get<std::int64_t>(set, "tilewidth", 0), tileWidth) << where;
            EXPECT_EQ(engine::Json::Get<std::int64_t>(set, "tileheight", 0), tileHeight) << where;
            // The image path in a level is relative to the folder of the level file, not to the
            // working directory.
            const fs::path image =
                entry.path().parent_path() / engine::Json::Get<std::string>(set, "image", "");
            const auto size = PngSize(image);
            ASSERT_TRUE(size.has_value()) << where << ": " << image;
            EXPECT_EQ(size->first, engine::Json::Get<std::uint32_t>(set, "imagewidth", 0)) << where;
            EXPECT_EQ(size->second, engine::Json::Get<std::uint32_t>(set, "imageheight", 0)) << where;
            EXPECT_EQ(static_cast<std::int64_t>(size->first), columns * tileWidth) << where;
            // The division rounds up, because the last row of the image may be only partly filled:
            // 9 tiles in 4 columns need (9 + 3) / 4 = 3 rows.
            EXPECT_EQ(static_cast<std::int64_t>(size->second), (count + columns - 1) / columns * tileHeight)
                << where;
            // Every tile of the layer is one of its own set's tiles, so the editor shows each one.
            for (const auto& id : layers[i]["data"]) {
                // Id 0 is the empty tile and belongs to no set. The upper bound is exclusive: with
                // a first id of 7 and 9 tiles, 15 is accepted and 16 is not.
                const auto gid = id.get<std::int64_t>();
                EXPECT_TRUE(gid == 0 || (gid >= firstgid && gid < firstgid + count))
                    << where << ": id " << gid;
            }
            firstgid += count;
        }
    }
}
