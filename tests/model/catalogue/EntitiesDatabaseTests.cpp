/*
 * Checks the answers of the content database: missions and sets by uid or name, the order of
 * missions, looks of buildings and surfaces, scores, names and music. The fixture loads the small
 * test catalogue and hands out plain pointers into it, which stay good only while the database
 * lives. Tests write overrideTileset directly, since it supplies the set that the sandbox and
 * survivor missions lack. Where a look may be missing they also read the log, and where one is
 * drawn at random they seed Rand first. The last test loads the shipped content instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "CatalogueTestSupport.h"
#include "model/Localizer.h"
#include "model/ModelTestSupport.h"
#include "model/Rand.h"

using namespace modeltest;

namespace {
// GoogleTest makes a new fixture object for each test, so an overrideTileset left set by one test
// cannot reach the next.
class EntitiesDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = CatalogueLoader::LoadFolder(CatalogueFixtureFolder());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use db
        // without a null check.
        ASSERT_TRUE(result.Ok());
        db = std::move(result.database);
    }
    // Drops the set half of the answer. An unknown uid gives null, while "sandbox" and "survivor"
    // give the two mode missions, which belong to no set.
    const Mission* MissionNamed(const std::string& uid) const {
        return db->MissionFromMissionUID(uid).second;
    }
    // The index is not checked. In the fixture 0 is the Moon set, 1 a set without missions or
    // music, and 2 the Mars set.
    const MissionSet* Set(std::size_t i) const { return db->availableMissionSets[i].get(); }
    std::unique_ptr<EntitiesDatabase> db;
};
}  // namespace

TEST_F(EntitiesDatabaseTest, MissionsAreFoundByUidInCatalogueOrder) {
    EXPECT_EQ(db->MissionSetFromMissionUID("moon-02"), Set(0));
    EXPECT_EQ(db->MissionSetFromMissionUID("mars-01"), Set(2));
    EXPECT_EQ(db->MissionSetFromMissionUID(""), nullptr);
    // The cast gives the first half of the pair its pointer type; a bare nullptr would be deduced
    // as std::nullptr_t and the two pairs would differ in type.
    EXPECT_EQ(db->MissionFromMissionUID("sandbox"),
              std::make_pair(static_cast<const MissionSet*>(nullptr), db->sandboxModeMission));
    EXPECT_EQ(db->MissionFromMissionUID("survivor").second, db->survivorModeMission);
    EXPECT_EQ(db->MissionFromMissionUID("none").second, nullptr);
    EXPECT_EQ(db->GetMissionSetFromName("$Set_Mars"), Set(2));
    EXPECT_EQ(db->GetMissionSetFromName(""), nullptr);
    EXPECT_EQ(db->ResourceFromType(Game::Resource::Food)->resourceIcon, "res_food");
    // The fixture describes no Water resource, and a lookup without a record answers null.
    EXPECT_EQ(db->ResourceFromType(Game::Resource::Water), nullptr);
}

TEST_F(EntitiesDatabaseTest, TheNextMissionCrossesIntoTheNextSetWithMissions) {
    struct Case {
        std::string uid;
        const MissionSet* set;
        std::string next;  // empty: none
    };
    const Case cases[] = {
        {"moon-01", Set(0), "moon-02"},
        {"moon-02", Set(2), "mars-01"},  // the empty set in between is
                                         // skipped
        {"mars-01", nullptr, ""},
        {"sandbox", nullptr, ""},
        {"", nullptr, ""},
    };
    for (const Case& c : cases) {
        // Set and mission are both null at the end of the campaign, for a mode mission and for an
        // empty uid. After moon-02, the last of set 0, the search passes set 1 and stops at
        // mars-01 in set 2.
        const auto [set, mission] = db->GetNextMission(c.uid);
        EXPECT_EQ(set, c.set) << c.uid;
        EXPECT_EQ(mission == nullptr ? std::string() : mission->uid, c.next) << c.uid;
    }
}

TEST_F(EntitiesDatabaseTest, ASetOpensWhenEveryRequiredMissionIsComplete) {
    std::set<std::string> done;
    // Captures by reference, so each new value of done below changes what the sets are told
    // without building the callback again.
    auto isDone = [&](const std::string& uid) { return done.count(uid) > 0; };
    EXPECT_TRUE(Set(0)->AllRequiredMissionFinished(isDone));
    EXPECT_FALSE(Set(2)->AllRequiredMissionFinished(isDone));
    done = {"moon-01"};
    EXPECT_FALSE(Set(2)->AllRequiredMissionFinished(isDone));
    done = {"moon-01", "moon-02"};
    EXPECT_TRUE(Set(2)->AllRequiredMissionFinished(isDone)) << "the required set without missions is open";
}

TEST_F(EntitiesDatabaseTest, TemplateIndicesAreClampedToTheList) {
    // With three templates the valid indices are 0 to 2: level -3 is raised to 0, and levels 3 and
    // 99 are lowered to 2.
    const std::pair<int, int> table[] = {{-3, 0}, {0, 0}, {2, 2}, {3, 2}, {99, 2}};
    for (const auto& [level, index] : table)
        EXPECT_EQ(EntitiesDatabase::TemplateIndex(3, level), index) << level;
    const Mission* moon = MissionNamed("moon-01");
    EXPECT_EQ(*db->PrefabForBuilding(moon, B::House, 7).prefab, "house_2");
    EXPECT_EQ(*db->PrefabForBuilding(moon, B::House, -1).prefab, "house_0");
}

TEST_F(EntitiesDatabaseTest, BuildingLooksFollowTheSetOfTheMission) {
    const Mission* mars = MissionNamed("mars-01");
    // The Mars set maps House to a look with fewer templates than the level asks for, so level 2
    // is clamped to index 0 of that list.
    const auto mapped = db->PrefabForBuilding(mars, B::House, 2);
    EXPECT_EQ(*mapped.prefab, "mars_house_0") << "a shorter mapped list answers its last template";
    EXPECT_EQ(mapped.record->key, "mars_house");
    EXPECT_EQ(db->PrefabForBuilding(mars, B::Starship, 0).record->key, "mars_starship");

    // Made before the lookup whose log line it has to hold.
    LogRecorder log;
    const auto fallback = db->PrefabForBuilding(db->sandboxModeMission, B::House, 0);
    EXPECT_EQ(fallback.record->key, "house");
    EXPECT_TRUE(log.Contains("Fallback to default buildings set"));

    // The sandbox mission has no set of its own, so the override decides its look, and the default
    // record "house" gives way to "mars_house".
    db->overrideTileset = Set(2);
    EXPECT_EQ(db->PrefabForBuilding(db->sandboxModeMission, B::House, 0).record->key, "mars_house");
    // Nothing is found here although the Mars override is still set, and the answer is a null
    // record that callers must test for.
    EXPECT_EQ(db->PrefabForBuilding(nullptr, B::Tunnel, 0).record, nullptr);
}

TEST_F(EntitiesDatabaseTest, EachSurfaceLookDrawsOnceAndUnknownPairsDrawNothing) {
    using C = Surface::Condition;
    struct Case {
        const char* what;
        std::string mission;
        bool overrideMars;
        S type;
        C condition;
        std::string record;  // empty: none
        // One draw for a look that is found and none otherwise. A draw too many or too few would
        // shift the numbers that later draws get from the same seed.
        std::int64_t draws;
        bool fallback;
    };
    const Case cases[] = {
        {"campaign set", "moon-01", false, S::Land, C::None, "land", 1, false},
        {"mapped look", "mars-01", false, S::Land, C::None, "mars_land", 1, false},
        {"remapped to land", "moon-01", false, S::Land, C::Watered, "land", 1, false},
        {"remap without a look falls back", "moon-01", false, S::Rock, C::Watered, "rock_watered", 1, true},
        {"no look anywhere", "moon-01", false, S::Water, C::None, "", 0, true},
        {"sandbox without override", "sandbox", false, S::Land, C::None, "land", 1, true},
        {"sandbox with override", "sandbox", true, S::Land, C::None, "mars_land", 1, false},
    };
    for (const Case& c : cases) {
        // Written for every row, null included, so the Mars override of one row does not carry
        // over to the next.
        db->overrideTileset = c.overrideMars ? Set(2) : nullptr;
        // A recorder per row keeps the fallback line of an earlier row from counting for this one.
        LogRecorder log;
        // Seeding also starts DrawCount again from zero, which is why the rows can state absolute
        // counts.
        Rand::SetSeed(4, "test");
        const auto look = db->PrefabForSurface(MissionNamed(c.mission), c.type, c.condition);
        EXPECT_EQ(look.record == nullptr ? std::string() : look.record->key, c.record) << c.what;
        // Record and prefab are missing together, so testing one of them is enough for a caller.
        EXPECT_EQ(look.prefab == nullptr, c.record.empty()) << c.what;
        EXPECT_EQ(Rand::DrawCount(), c.draws) << c.what;
        EXPECT_EQ(log.Contains("Fallback to default surface set"), c.fallback) << c.what;
    }
}

TEST_F(EntitiesDatabaseTest, TheSurfaceVariantFollowsTheDraw) {
    const Mission* moon = MissionNamed("moon-01");
    // Makes the draw by hand, then seeds again with the same number so the lookup repeats it. The
    // draw picks the template by remainder: with three land templates a draw of 47 would give
    // index 2, as 47 % 3 is 2.
    Rand::SetSeed(8, "test");
    const std::int32_t r = Rand::Range(0, 100, "surface pref");
    Rand::SetSeed(8, "test");
    const auto look = db->PrefabForSurface(moon, S::Land, Surface::Condition::None);
    EXPECT_EQ(*look.prefab, look.record->templates[static_cast<std::size_t>(r) % 3]);
}

TEST_F(EntitiesDatabaseTest, TerraformingScoresOutsideTheTableAreZero) {
    EXPECT_EQ(db->ScoreForTerraforming(S::Land, S::Rock), 2);
    EXPECT_EQ(db->ScoreForTerraforming(S::Wasteland, S::Wasteland), 4);
    // A pair of surfaces without an entry scores 0, so callers need not know which pairs are
    // listed.
    EXPECT_EQ(db->ScoreForTerraforming(S::Wasteland, S::Rock), 0);
    EXPECT_EQ(db->ScoreForTerraforming(S::Water, S::Land), 0);
}

TEST_F(EntitiesDatabaseTest, ALanguageChangeClearsTheBuildingNames) {
    engine::Subscription hook = Localizer::InstallHook([](const std::string& key) { return "old" + key; });
    // A reference, not a copy: the cached name inside the database record is the one that has to
    // be cleared.
    const Game::BuildingInfo& info = db->availableBuildings[1]->info;
    EXPECT_EQ(info.localizedName(), "old$Building_House");
    // The right side runs first, so the new hook is installed before the old subscription is
    // replaced.
    hook = Localizer::InstallHook([](const std::string& key) { return "new" + key; });
    // The name read above is cached in the record, and this event is what makes the next read ask
    // the hook again.
    Localizer::LanguageChanged().Raise();
    EXPECT_EQ(info.localizedName(), "new$Building_House");
    // Takes the hook out and announces it, so that words made by it do not stay cached for later
    // tests.
    hook.Reset();
    Localizer::LanguageChanged().Raise();
}

TEST_F(EntitiesDatabaseTest, MusicFollowsTheTilesetOfAGeneratedMapAndTheMissionOtherwise) {
    struct Case {
        const char* what;
        const Mission* mission;
        const MissionSet* tileset;
        std::string music;
    };
    // A campaign mission plays its own music, else that of its set, and ignores the override:
    // mars-01 stays on MUSIC_Mars with the Moon tileset chosen. The mode missions go by the
    // override alone and get an empty name when it is null or has no music.
    const Case cases[] = {
        {"a campaign mission's own music", MissionNamed("moon-01"), nullptr, "MUSIC_Landing"},
        {"its own music whatever tileset a mode chose last", MissionNamed("moon-01"), Set(2),
         "MUSIC_Landing"},
        {"else its set's", MissionNamed("moon-02"), nullptr, "MUSIC_Moon"},
        {"the Mars set's", MissionNamed("mars-01"), Set(0), "MUSIC_Mars"},
        {"a sandbox on the Moon tileset", db->sandboxModeMission, Set(0), "MUSIC_Moon"},
        {"a sandbox on the Mars tileset", db->sandboxModeMission, Set(2), "MUSIC_Mars"},
        {"a survivor game on the Moon tileset", db->survivorModeMission, Set(0), "MUSIC_Moon"},
        {"a tileset without music", db->survivorModeMission, Set(1), ""},
        {"no tileset chosen", db->sandboxModeMission, nullptr, ""},
        {"no mission", nullptr, Set(0), ""},
    };
    for (const Case& c : cases) {
        db->overrideTileset = c.tileset;
        EXPECT_EQ(db->MusicFor(c.mission), c.music) << c.what;
    }
}

TEST(EntitiesDatabaseShipped, GeneratedGamesPlayTheMusicOfTheirTileset) {
    auto result = CatalogueLoader::LoadFolder(COLONY_CONTENT_DIR);
    ASSERT_TRUE(result.Ok());
    // The database belongs to result, which therefore has to stay in scope for the whole test.
    EntitiesDatabase& db = *result.database;
    for (const Mission* mode : {db.sandboxModeMission, db.survivorModeMission}) {
        db.overrideTileset = db.GetMissionSetFromName("$MissionSet_Moon");
        EXPECT_EQ(db.MusicFor(mode), "MUSIC_Moon") << mode->uid;
        db.overrideTileset = db.GetMissionSetFromName("$MissionSet_Mars");
        EXPECT_EQ(db.MusicFor(mode), "MUSIC_Mars") << mode->uid;
    }
    // A tileset without music yields an empty name for generated games, so no shipped set may
    // leave it out.
    for (const auto& set : db.availableMissionSets) EXPECT_FALSE(set->music.empty()) << set->key;
}
