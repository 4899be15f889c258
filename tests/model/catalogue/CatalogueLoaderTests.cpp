/*
 * Loads a small fixture catalogue and checks both outcomes of the loader. A good catalogue must
 * give a database in which references written as uids have become pointers between its records. A
 * faulty one must give no database, only a list of errors, each starting with the path of the
 * faulty member. The fault cases edit the fixture as JSON in memory and load the result; the last
 * test passes raw text and a missing folder.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CatalogueTestSupport.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/ConnectBuildingCondition.h"

using namespace modeltest;
using Json = engine::Json::Value;

TEST(CatalogueLoader, TheFixtureLoadsWithEveryReferenceResolved) {
    const auto result = CatalogueLoader::LoadFolder(CatalogueFixtureFolder());
    // Each error is reported as its own failure before the check below ends the test, so a broken
    // fixture shows all its faults in one run.
    for (const auto& error : result.errors) ADD_FAILURE() << error;
    // Has to stop the test here, because the database is dereferenced next and is null after a
    // failed load.
    ASSERT_TRUE(result.Ok());
    const EntitiesDatabase& db = *result.database;
    EXPECT_EQ(db.singleDayBarterDeals, 2);
    ASSERT_EQ(db.availableMissionSets.size(), 3u);
    const MissionSet& moon = *db.availableMissionSets[0];
    // Compares addresses, not contents: the moon set must be the very object in the list, not an
    // equal copy. The same holds for the other references checked below.
    EXPECT_EQ(db.moonMissionSet, &moon);
    ASSERT_EQ(moon.missions.size(), 2u);
    const Mission& first = *moon.missions[0];
    EXPECT_EQ(first.uid, "moon-01");
    EXPECT_EQ(db.availableMissionSets[2]->requiredToBeComplete[0], &moon);
    EXPECT_EQ(db.sandboxModeMission->missionType, Mission::MissionType::Sandbox);
    // One object per record: the mission's build buttons are the catalogue's own building records.
    EXPECT_EQ(first.availableBuildings[1], db.availableBuildings[1].get());
    EXPECT_EQ(first.checklists[0].objectives[0].destroyBuilding, db.availableBuildings[1].get());
    EXPECT_TRUE(first.checklists[0].objectives[0].WaitForBuildingDestroy());
    EXPECT_TRUE(first.checklists[0].objectives[0].HasForce());
    ASSERT_TRUE(first.goals);
    ASSERT_EQ(first.goals->conditions.size(), 4u);
    // The goals are held through their base type, so the cast also proves that the second row was
    // built as a connect condition.
    const auto* connect = dynamic_cast<const ConnectBuildingCondition*>(first.goals->conditions[1].get());
    ASSERT_NE(connect, nullptr);
    // The reference points to the record of building 0, so the database has to outlive any use of
    // the condition.
    EXPECT_EQ(connect->connectionRef, db.availableBuildings[0].get());
    EXPECT_EQ(first.optionalGoals[0].UID(), "rich");
    EXPECT_EQ(first.availableTerraformings.size(), 2u);
    // The shape's document has been read during loading; the entry carries its text and not just a
    // path.
    EXPECT_FALSE(first.availableTerraformings[0].text.empty());
    EXPECT_EQ(db.availableTerraformBarters[0]->terraforms.size(), 2u);
    EXPECT_EQ(db.buildingMissionMapping.entries[0].missionSet, db.availableMissionSets[2].get());
    EXPECT_EQ(db.availableBuildings[1]->info.levels.size(), 5u);
}

// Each case makes one edit to the fixture and names the exact message expected for it. The indexes
// follow from the fixture: the moon set holds two missions, so an appended uid is reported at
// missions[2].
TEST(CatalogueLoader, FaultyContentIsRefusedWithThePathOfEachFault) {
    struct Case {
        const char* what;
        // Edits the parsed fixture in place, before the loader sees it.
        std::function<void(Json&)> edit;
        // The full message including the path, compared as a whole, so changing the wording in the
        // loader means changing it here.
        std::string error;
    };
    // Some faults show up only between records. Appending a copy of the first barter is reported
    // at the copy, barters[1], not at the original. Misspelt members are errors too; otherwise a
    // typo such as "amont" would silently leave the goal's real amount unset. For documents, a
    // path climbing out of the folder and a bare "/" are reported as not inside it, while
    // "/etc/passwd" is reported as unreadable.
    const Case cases[] = {
        {"unknown mission in a set", [](Json& j) { j["missionSets"][0]["missions"].push_back("nope"); },
         "$.missionSets[0].missions[2]: no mission \"nope\""},
        {"unknown building in a mapping",
         [](Json& j) { j["buildingMissionMapping"][0]["mappedBuilding"] = "x"; },
         "$.buildingMissionMapping[0].mappedBuilding: no building \"x\""},
        {"unknown set required",
         [](Json& j) { j["missionSets"][2]["requiredToBeComplete"].push_back("pluto"); },
         "$.missionSets[2].requiredToBeComplete[2]: no mission set \"pluto\""},
        {"short bonus table",
         [](Json& j) {
             // Two entries where a neighbour table must have none or exactly five.
             j["buildings"][1]["info"]["bonuses"] = Json::array({100, 150});
         },
         "$.buildings[1].info.bonuses: a neighbour table has 0 or 5 entries, not 2"},
        {"empty uid", [](Json& j) { j["missions"][1]["uid"] = ""; },
         "$.missions[1].uid: a uid must not be empty"},
        {"repeated uid", [](Json& j) { j["barters"].push_back(j["barters"][0]); },
         "$.barters[1].uid: duplicate uid \"food-for-minerals\""},
        {"repeated key", [](Json& j) { j["surfaces"][3]["key"] = "land"; },
         "$.surfaces[3].key: duplicate key \"land\""},
        {"no templates", [](Json& j) { j["buildings"][1]["templates"] = Json::array(); },
         "$.buildings[1].templates: a look needs at least one template"},
        {"second starbase", [](Json& j) { j["buildings"][2]["info"]["starbase"] = true; },
         "$.buildings[2].info.starbase: only Starship is a starbase"},
        {"starship on cables", [](Json& j) { j["buildings"][0]["info"]["connections"] = "Cables"; },
         "$.buildings[0].info.connections: the Starship links by Tunnels"},
        {"lab offer without shapes", [](Json& j) { j["terraformBarters"][0]["terraforms"] = Json::array(); },
         "$.terraformBarters[0].terraforms: a lab offer needs at least one shape"},
        {"bad shape", [](Json& j) { j["availableTerraformings"].push_back("terraformings/value8.json"); },
         "$.availableTerraformings[1]: shape \"terraformings/value8.json\": Unknown tile value 8"},
        {"missing document", [](Json& j) { j["availableTerraformings"].push_back("nowhere.json"); },
         "$.availableTerraformings[1]: document \"nowhere.json\" cannot be read"},
        {"document outside the folder",
         [](Json& j) { j["availableTerraformings"].push_back("../../../../../../etc/passwd"); },
         "$.availableTerraformings[1]: document \"../../../../../../etc/passwd\" is not a path inside the "
         "content folder"},
        {"document from the root", [](Json& j) { j["missions"][0]["level"] = "/etc/passwd"; },
         "$.missions[0].level: document \"/etc/passwd\" cannot be read"},
        {"the folder itself", [](Json& j) { j["missions"][0]["level"] = "/"; },
         "$.missions[0].level: document \"/\" is not a path inside the content folder"},
        {"goal row without uid", [](Json& j) { j["missions"][0]["goals"]["conditions"][0].erase("uid"); },
         "$.missions[0].goals.conditions[0].uid: a goal needs a non-empty uid"},
        {"not without child", [](Json& j) { j["missions"][0]["goals"]["conditions"][2].erase("condition"); },
         "$.missions[0].goals.conditions[2].condition: a Not condition needs a condition"},
        {"unknown enumeration", [](Json& j) { j["buildings"][1]["id"] = "Castle"; },
         "$.buildings[1].id: unknown value \"Castle\""},
        {"misspelt member",
         [](Json& j) { j["buildings"][1]["info"]["bonusses"] = j["buildings"][1]["info"]["bonuses"]; },
         "$.buildings[1].info.bonusses: unknown member"},
        {"misspelt root member", [](Json& j) { j["barter"] = Json::array(); }, "$.barter: unknown member"},
        {"misspelt goal member", [](Json& j) { j["missions"][0]["goals"]["conditions"][0]["amont"] = 3; },
         "$.missions[0].goals.conditions[0].amont: unknown member"},
        {"text of the wrong kind", [](Json& j) { j["missions"][0]["missionName"] = 12; },
         "$.missions[0].missionName: is not a text"},
        {"flag of the wrong kind", [](Json& j) { j["buildings"][1]["info"]["starbase"] = "no"; },
         "$.buildings[1].info.starbase: is not true or false"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so one edit cannot cause the error expected by another.
        Json json = CatalogueFixtureJson();
        c.edit(json);
        CatalogueLoader::Result result;
        // Faulty content must come back as errors and not as an exception. The result is declared
        // before the macro because the assignment runs in a block of its own.
        ASSERT_NO_THROW(result = LoadCatalogueJson(json)) << c.what;
        EXPECT_FALSE(result.Ok()) << c.what;
        // Even a single fault withholds the whole database, so callers never get a partly resolved
        // one.
        EXPECT_EQ(result.database, nullptr) << c.what;
        // Searches the whole list, since one edit may cause further errors around the expected
        // one. If it is absent, the first error found is printed to help.
        EXPECT_NE(std::find(result.errors.begin(), result.errors.end(), c.error), result.errors.end())
            << c.what << ": " << (result.errors.empty() ? std::string("no error") : result.errors.front());
    }
}

// Three ways to fail before any record is read: text that does not parse, valid JSON whose root is
// an array instead of an object, and a folder that does not exist. Only the refusal is checked
// here, not the wording.
TEST(CatalogueLoader, TextThatIsNotACatalogueIsRefused) {
    EXPECT_FALSE(CatalogueLoader::LoadText("{oops", CatalogueFixtureFolder()).Ok());
    EXPECT_FALSE(CatalogueLoader::LoadText("[1]", CatalogueFixtureFolder()).Ok());
    EXPECT_FALSE(CatalogueLoader::LoadFolder(CatalogueFixtureFolder() / "missing").Ok());
}
