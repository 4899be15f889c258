/*
 * Holds the shipped language tables against each other and against the keys that the code list and
 * the catalogue name. Shipped reads a table on first use and keeps the result, so the tests that
 * run once per language share one reading. It keeps two views of a table: the records, where
 * repeated rows are still visible, and the parsed strings, which hold one text per key. The scans
 * for placeholders and tags are those of LanguageTableCheck, so both judge a text alike.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "engine/io/CsvReader.h"
#include "engine/io/Files.h"
#include "text/CompositeFormat.h"
#include "text/LanguageTable.h"
#include "text/LanguageTableCheck.h"
#include "text/Languages.h"

// The language tables we ship: every language has the same keys as English, with the same arguments and
// the same rich-text tags, and English has every key the game asks for.

namespace {

using text_test::LogRecorder;

// Keys the code looks up. Keep in sync with the sources: `grep -rhoE '"\$[A-Za-z0-9_]+"' src` lists them.
// Keys named by content records (building names, mission-set titles) are found in the catalogue instead.
const std::vector<std::string> kCodeKeys = {
    // General, dialogs, start-up
    "$General_OK",
    "$General_Cancel",
    "$General_Information",
    "$General_Attention",
    "$Preload_Error_NoCloudConnection",
    // Resources and surfaces
    "$Game_Resource_Minerals",
    "$Game_Resource_Energy",
    "$Game_Resource_Population",
    "$Game_Resource_Food",
    "$Game_Resource_Water",
    "$Game_Surface_Land",
    "$Game_Surface_Land_Description",
    "$Game_Surface_Farmland",
    "$Game_Surface_Farmland_Description",
    "$Game_Surface_Wasteland",
    "$Game_Surface_Wasteland_Description",
    "$Game_Surface_Rock",
    "$Game_Surface_Rock_Description",
    "$Game_Surface_Minerals",
    "$Game_Surface_Minerals_Description",
    "$Game_Surface_Water",
    "$Game_Surface_Water_Description",
    "$Game_Surface_Empty",
    // Goal sentences and checklist lines
    "$Game_Goal_Builder_And",
    "$Game_Goal_Builder_BeforeTurn",
    "$Game_Goal_Builder_AfterTurn",
    "$Game_Goal_Builder_BeforeAfterTurn",
    "$Game_Goal_Builder_Build",
    "$Game_Goal_Builder_Connect",
    "$Game_Goal_Builder_Destroy",
    "$Game_Goal_Builder_LessThan",
    "$Game_Goal_Builder_NumberOf",
    "$Game_Goal_Builder_ToBase",
    "$Game_Goal_Builder_InStorage",
    "$Game_Goal_Builder_FinishBefore",
    "$Game_Goal_Builder_WaitForTurn",
    "$Game_Goal_Builder_UseTerraforming",
    "$Game_Goal_Builder_DisableBuilding",
    "$Game_Goal_Builder_EnableBuilding",
    "$Game_Goal_Builder_DestroyBuilding",
    "$Game_Goal_Builder_Survivor",
    "$Game_Goal_Builder_SandboxTurn",
    // Placement hints
    "$Game_MessagePanel_StarshipMissing",
    "$Game_MessagePanel_NotEnoughResource",
    "$Game_MessagePanel_NotEnoughEnergy",
    "$Game_MessagePanel_NotEnoughFreeWorkers",
    "$Game_MessagePanel_NoCommunications",
    "$Game_MessagePanel_NoTunnels",
    "$Game_MessagePanel_WrongTerrain",
    "$Game_MessagePanel_TileOccupiedByBuilding",
    "$Game_MessagePanel_NotInSpecificCell",
    "$Game_MessagePanel_IncompatibleTerrain",
    "$Game_MessagePanel_ConstructionBlocks",
    // Cell and build panels
    "$Game_Build_NeedBase",
    "$Game_Build_OneBase",
    "$Game_Building_SupressWater",
    "$Game_Building_SupressWater_Light",
    "$Game_Panel_Info_Toggle_Disabled",
    "$Game_Panel_Info_Toggle_NotEnoughEnergy",
    "$Game_Panel_Info_Toggle_NotEnoughWorkers",
    "$Game_Panel_Info_Toggle_NotEnoughWorkerRoom",
    "$Game_Panel_Info_Toggle_RequiredWaterFeatureMissing",
    "$Game_Panel_Info_Toggle_SolarNotEnoughToToggle",
    "$Game_Panel_Info_Toggle_SolarNotEnoughEnergy",
    "$Game_Panel_Info_Toggle_SolarNotEnoughEnergyUpgrade",
    "$Game_Panel_Terraforming",
    // Barter, colonists, results
    "$Game_Panel_Barter_DealsLeft",
    "$Game_Panel_Barter_Description",
    "$Game_Panel_Barter_No_Description",
    "$Game_Panel_Arrival_Description",
    "$Game_Panel_Arrival_Zero_Description",
    "$Game_Panel_Arrival_Tutorial_Description",
    "$Game_Panel_Arrival_Invite",
    "$Game_Panel_Colonists_Leaving_Description",
    "$Game_Panel_Colonists_NotEnough_Description",
    "$Game_Panel_Colonists_Missing_Description",
    "$Game_Survivor_ColonistsArrived",
    "$Game_Sandbox_PreviousBestScore",
    "$Game_Sandbox_PersonalBest",
    "$Game_Sandbox_NotTheBestScore",
    "$Game_Sandbox_LeaderboardInfo",
    "$Game_Survivor_LeaderboardInfo",
    "$Game_Tutorial_ReduceCost",
    // Menu, mode panels, save conflict, cloud
    "$Menu_Mobile_LoggedIn",
    "$Menu_Confirm_LevelStart",
    "$Menu_Button_Sandbox",
    "$Menu_Button_Survivor",
    "$Menu_Sandbox_ContinueDay",
    "$Menu_Sandbox_Preset_Small",
    "$Menu_Sandbox_Preset_Medium",
    "$Menu_Sandbox_Preset_Big",
    "$Menu_Sandbox_TurnsCount",
    "$Menu_SaveConflict_CloudTitle",
    "$Menu_SaveConflict_CloudDesc",
    "$Menu_SaveConflict_CloudButton",
    "$Menu_SaveConflict_ConfirmDesc",
    "$Menu_LeaderboardConflict_PermissionForFriends",
    "$Menu_Error_LinkConnectionError",
};

// What one shipped table holds, read the way the game reads it.
struct ShippedTable {
    std::string name;
    // Empty when the file could not be read; records, strings and log then stay empty too.
    std::optional<std::string> text;
    // Stays empty as well when the CSV reader gives no result, so tests assert on strings before
    // they trust a loop over the records.
    std::vector<LanguageTable::Record> records;  // in file order, repeats included
    // Empty when the table is rejected. Tests assert on it before they dereference it.
    std::optional<LanguageTable::Strings> strings;
    std::vector<std::string> log;  // what reading it logged
};

// Returns the table of that name, reading it on the first call. The reference stays valid for the
// whole run because std::map does not move its elements when others are added. Tests rely on this
// when they hold the English table and then ask for another one.
const ShippedTable& Shipped(const std::string& name) {
    static std::map<std::string, ShippedTable> tables;
    auto found = tables.find(name);
    if (found != tables.end()) return found->second;
    // The entry is made before the file is read, so a table that cannot be read is remembered too
    // and is not tried again.
    ShippedTable& table = tables[name];
    table.name = name;
    table.text = engine::Files::ReadFile(std::string(COLONY_CONTENT_DIR) + "/Languages/" + name + ".csv");
    if (table.text) {
        // The text is read twice. This pass takes the bare rows, because the map that Parse
        // returns has lost the repeated keys that the test for single keys looks for.
        if (auto read = engine::CsvReader::Read(*table.text, LanguageTable::ColumnMap())) {
            table.records = std::move(*read.records);
        }
        // Created after the pass above, so the kept log holds what Parse reports and nothing from
        // the direct CSV reading.
        LogRecorder log;
        table.strings = LanguageTable::Parse(*table.text, name);
        table.log = log.lines;
    }
    return table;
}

// The names follow Languages::Supported, so a language added there gets its tests without a change
// here. Each name must also be the file name of its table without ".csv".
std::vector<std::string> LanguageNames() {
    std::vector<std::string> names;
    for (int language : Languages::Supported()) names.push_back(Languages::Name(language));
    return names;
}

// English is the table the others are compared with, so it is taken out; comparing it with itself
// could not fail.
std::vector<std::string> TranslationNames() {
    std::vector<std::string> names = LanguageNames();
    names.erase(std::remove(names.begin(), names.end(), "English"), names.end());
    return names;
}

std::set<int> Placeholders(const std::string& text) { return LanguageTableCheck::Placeholders(text); }
std::multiset<std::string> Tags(const std::string& text) { return LanguageTableCheck::Tags(text); }

// Writes indices for a failure message: the set {0, 2} becomes "{0}{2}" and an empty set "none".
std::string Joined(const std::set<int>& indices) {
    std::string text;
    for (int index : indices) text += "{" + std::to_string(index) + "}";
    return text.empty() ? "none" : text;
}

// Tests that hold for a table on its own, English included. The parameter is the language name
// that Shipped takes.
class ShippedLanguageTable : public testing::TestWithParam<std::string> {};

TEST_P(ShippedLanguageTable, ReadsWithoutComplaintAndHoldsEachKeyOnceWithAText) {
    const ShippedTable& table = Shipped(GetParam());
    // The two asserts come in this order so that a missing file and a rejected table give
    // different messages; a missing file would fail the second one as well.
    ASSERT_TRUE(table.text) << "no table /Languages/" << table.name << ".csv";
    ASSERT_TRUE(table.strings) << table.name << " is rejected by the reader";
    EXPECT_THAT(table.log, testing::IsEmpty());

    std::set<std::string> seen;
    for (const LanguageTable::Record& record : table.records) {
        EXPECT_FALSE(record.Key.empty()) << table.name << ": a row without a key";
        // The empty key has been reported by the line above. Going on would call front on an empty
        // string, which is undefined, and would count a second such row as a repeat.
        if (record.Key.empty()) continue;
        EXPECT_EQ(record.Key.front(), '$') << table.name << ": " << record.Key;
        // insert returns false in second when the key is already in the set, which is how a
        // repeated row shows.
        EXPECT_TRUE(seen.insert(record.Key).second) << table.name << ": " << record.Key << " twice";
        EXPECT_FALSE(record.Value.empty()) << table.name << ": " << record.Key << " has no text";
    }
}

TEST_P(ShippedLanguageTable, EveryTextFormatsWithTheArgumentsItNames) {
    const ShippedTable& table = Shipped(GetParam());
    ASSERT_TRUE(table.strings);
    for (const auto& [key, value] : *table.strings) {
        const std::set<int> indices = Placeholders(value);
        // Without an index there is nothing to fill in, and rbegin below needs a set that is not
        // empty.
        if (indices.empty()) continue;
        std::vector<std::string> arguments;
        // Arguments run from 0 to the highest index, which rbegin gives because a set is sorted.
        // Gaps are filled too: a text naming only {2} gets "a0", "a1" and "a2", since an argument
        // is found by its position in the list.
        for (int i = 0; i <= *indices.rbegin(); ++i) arguments.push_back("a" + std::to_string(i));
        EXPECT_TRUE(CompositeFormat::Format(value, arguments)) << table.name << ": " << key << " = " << value;
    }
}

// A text shown only when no one can be housed is always given 0: it must not read "room for 0".
TEST_P(ShippedLanguageTable, TheNoRoomTextNamesNoNumber) {
    const ShippedTable& table = Shipped(GetParam());
    ASSERT_TRUE(table.strings);
    const auto text = table.strings->find("$Game_Panel_Arrival_Zero_Description");
    // Must stop the test here if the key is absent, because the next line reads through the
    // iterator.
    ASSERT_NE(text, table.strings->end());
    EXPECT_THAT(Placeholders(text->second), testing::IsEmpty()) << table.name << ": " << text->second;
}

// Words a player must tell apart on screen: the tutorial checklist beside the goals is not the menu's
// missions.
TEST_P(ShippedLanguageTable, DistinctTermsUseDistinctWords) {
    const ShippedTable& table = Shipped(GetParam());
    ASSERT_TRUE(table.strings);
    const auto& strings = *table.strings;
    for (const char* missions : {"$Menu_Button_Missions", "$Menu_Missions_Title"}) {
        // at throws for a key the table lacks, so a title that has been removed or renamed fails
        // the test instead of slipping past the comparison.
        EXPECT_NE(strings.at("$Game_Panel_Checklist_Title"), strings.at(missions))
            << table.name << ": " << missions;
    }
}

// The last argument puts the language into the test name, so a failure shows which table it is
// about. GoogleTest wants these names unique and free of spaces and punctuation, which the names
// from Languages::Name must therefore be.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ShippedLanguageTable, testing::ValuesIn(LanguageNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Tests that compare a translation with English. They have a fixture class of their own because
// they run over a shorter list of languages.
class TranslatedTable : public testing::TestWithParam<std::string> {};

TEST_P(TranslatedTable, HasExactlyTheKeysOfEnglish) {
    const ShippedTable& english = Shipped("English");
    const ShippedTable& table = Shipped(GetParam());
    ASSERT_TRUE(english.strings);
    ASSERT_TRUE(table.strings);
    // The keys are compared in both directions, since either table may have a key the other lacks.
    // Comparing the sizes would miss one key missing and another one added.
    for (const auto& [key, value] : *english.strings) {
        EXPECT_TRUE(table.strings->contains(key)) << table.name << " lacks " << key;
    }
    for (const auto& [key, value] : *table.strings) {
        EXPECT_TRUE(english.strings->contains(key)) << table.name << " has " << key << ", English has not";
    }
}

TEST_P(TranslatedTable, NamesTheSameArgumentsAndTagsAsEnglish) {
    const ShippedTable& english = Shipped("English");
    const ShippedTable& table = Shipped(GetParam());
    ASSERT_TRUE(english.strings);
    ASSERT_TRUE(table.strings);
    for (const auto& [key, value] : *table.strings) {
        const auto source = english.strings->find(key);
        // A key that English lacks is reported by the test above; here there is no source text to
        // compare with.
        if (source == english.strings->end()) continue;
        // Indices are compared as sets, so a translation may reorder or repeat its arguments: "{1}
        // of {0}" matches "{0}: {1}". Leaving one out or naming a new one fails.
        EXPECT_EQ(Placeholders(value), Placeholders(source->second))
            << table.name << ": " << key << " names " << Joined(Placeholders(value)) << ", English "
            << Joined(Placeholders(source->second));
        // Tags are compared as multisets: their order is free, but each must occur as often as in
        // English. A text with two "<b>" does not match a source with one.
        EXPECT_EQ(Tags(value), Tags(source->second))
            << table.name << ": " << key << " has other rich-text tags than English";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTranslation, TranslatedTable, testing::ValuesIn(TranslationNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ShippedEnglishTable, HasEveryKeyTheCodeLooksUp) {
    const ShippedTable& english = Shipped("English");
    ASSERT_TRUE(english.strings);
    for (const std::string& key : kCodeKeys) {
        EXPECT_TRUE(english.strings->contains(key)) << "English lacks " << key;
    }
}

TEST(ShippedEnglishTable, HasEveryKeyTheCatalogueNames) {
    const ShippedTable& english = Shipped("English");
    ASSERT_TRUE(english.strings);
    const std::optional<std::string> catalogue =
        engine::Files::ReadFile(std::string(COLONY_CONTENT_DIR) + "/catalogue.json");
    ASSERT_TRUE(catalogue);
    // A localisation key in the catalogue is any JSON text that starts with "$".
    static const std::regex key("\"(\\$[A-Za-z0-9_]+)\"");
    int keys = 0;
    for (auto it = std::sregex_iterator(catalogue->begin(), catalogue->end(), key);
         it != std::sregex_iterator(); ++it, ++keys) {
        EXPECT_TRUE(english.strings->contains((*it)[1].str())) << "English lacks " << (*it)[1].str();
    }
    // If the pattern matched nothing, the loop would pass without a single check; the count rules
    // that out.
    EXPECT_GT(keys, 0);
}

TEST(ShippedEnglishTable, PlaceholderScanSeesArgumentsAndSkipsEscapedBraces) {
    struct Case {
        std::string text;
        std::set<int> indices;
    };
    // Alignment and format parts do not change the index: "{0,-6}|{2:N0}" gives 0 and 2. Doubled
    // braces are literal text, and a repeated {0} is counted once because the result is a set.
    const std::vector<Case> cases = {
        {"Plain", {}},
        {"{1} of {0}", {0, 1}},
        {"{0,-6}|{2:N0}", {0, 2}},
        {"{{0}} is literal", {}},
        {"Repeat {0} and {0}", {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Placeholders(c.text), c.indices) << c.text;
}

}  // namespace
