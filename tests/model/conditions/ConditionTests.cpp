/*
 * Checks the goal sentences that are written from condition trees. A tree is built with the
 * helpers, turned into text by Sentence and compared with the full string, sprite tags and spaces
 * included. The fixture holds a FakeLanguage, so the words come from a known table and lookups can
 * be counted to show the caching.
 */
#include <gtest/gtest.h>

#include "ConditionTestSupport.h"
#include "model/catalogue/Building.h"

using namespace modeltest;

namespace {
class ConditionTest : public GameFixture {
protected:
    // Made after the game fixture and destroyed before it, so the table is in place for the whole
    // test body.
    FakeLanguage language;
};
// Icon and word as the sentences print them. They begin with a space, so a number goes directly
// before them; kTurn ends without one, as the turn number follows at once.
const std::string kHouse = " <sprite name=building_house> <size=20>(House)</size>";
const std::string kWater = " <sprite name=res_water> <size=20>(water)</size>";
const std::string kTurn = " <sprite name=turn>";
}  // namespace

TEST_F(ConditionTest, TheWorkedExampleReadsBuildAndLessThanBeforeTurn) {
    // The negated stock of at least 10 reads as "Less than 10", and the turn limit becomes the
    // "before turn" at the end.
    const auto goal = All({Buildings(B::House, 2), Not(Stock(R::Water, 10)), Before(12)});
    EXPECT_EQ(Sentence(*goal),
              "Build 2" + kHouse + " andLess than 10" + kWater + " in storage before turn" + kTurn + "12");
}

TEST_F(ConditionTest, GoalSentencesByTreeShape) {
    struct Case {
        const char* name;
        std::shared_ptr<Condition> root;
        std::string sentence;
    };
    // Negation changes the verb: one Not turns Build into Destroy and a second turns it back. Of
    // the limits 15 and 10 the sentence names 10, the one that ends first. A negated limit becomes
    // "after turn", except for turn 0, which excludes nothing. Empty and null children add no
    // text.
    const Case cases[] = {
        {"not over building", Not(Buildings(B::House, 2)), "Destroy 2" + kHouse},
        {"not over not", Not(Not(Buildings(B::House, 2))), "Build 2" + kHouse},
        {"two limits take the earlier", All({Buildings(B::House, 1), Before(15), Before(10)}),
         "Build 1" + kHouse + " before turn" + kTurn + "10"},
        {"negated limit", All({Before(9), Not(Before(4))}),
         " after turn" + kTurn + "4 and before turn" + kTurn + "9"},
        {"negated turn 0 adds nothing", All({Buildings(B::House, 1), Not(Before(0))}), "Build 1" + kHouse},
        {"nothing to say", All({All({}), nullptr}), ""},
        {"resource alone", Stock(R::Energy, 5), "5 <sprite name=res_energy> <size=20>(energy)</size>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sentence(*c.root), c.sentence) << c.name;
}

TEST_F(ConditionTest, BuildingsWithoutIconAreNamedInWords) {
    // An entry with a name and no icon, which makes the description fall back to words. An amount
    // of 1 is then put straight before the name, while 3 gets the "x" between.
    Game::BuildingInfo nothing;
    nothing.name = "$Building_Empty";
    Game::SetBuildingInfo(B::Empty, nothing);
    EXPECT_EQ(Buildings(B::Empty, 1)->Description(), "1Nothing");
    EXPECT_EQ(Buildings(B::Empty, 3)->Description(), "3 x Nothing");
    // The Mars starship is shown with the common starship icon. Position 1 is right behind the
    // single digit of the amount.
    EXPECT_EQ(Buildings(B::MarsStarship, 1)->Description().find(" <sprite name=building_starship>"), 1u);
}

TEST_F(ConditionTest, ConnectionSentencesNameTheBaseBuilding) {
    // The condition keeps only a plain pointer to this building, so it has to outlive the sentence
    // below.
    Building starship;
    starship.id = B::Starship;
    auto connect = std::make_shared<ConnectBuildingCondition>();
    connect->type = B::House;
    connect->amount = 3;
    connect->connectionRef = &starship;
    EXPECT_EQ(Sentence(*connect),
              "Connect 3" + kHouse + " to base <sprite name=building_starship> <size=20>(Starship)</size>");
}

TEST_F(ConditionTest, ALanguageChangeRebuildsTheWords) {
    const auto goal = All({Buildings(B::House, 2)});
    EXPECT_EQ(Sentence(*goal), "Build 2" + kHouse);
    // Taken after the first sentence has filled the cache, so the second one must not add a single
    // lookup.
    const int lookupsBefore = language.lookups;
    EXPECT_EQ(Sentence(*goal), "Build 2" + kHouse);
    EXPECT_EQ(language.lookups, lookupsBefore) << "words are cached";

    // Goes through the change event, since without it the cached words would still be used.
    language.Change({{"$Game_Goal_Builder_Build", "Baue"}, {"$Building_House", "Haus"}});
    EXPECT_EQ(Sentence(*goal), "Baue 2 <sprite name=building_house> <size=20>(Haus)</size>");
}
