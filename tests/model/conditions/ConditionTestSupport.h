/*
 * Gives the condition tests their words and their trees. FakeLanguage puts a table behind
 * Localizer for as long as it lives, and the builder functions return shared records that can be
 * nested in one expression, with Sentence turning the finished tree into text. Words are cached
 * per class and not per record, so the order of installing, announcing and clearing matters in the
 * constructor and destructor.
 */
#pragma once

// A fake language table for goal sentences and small builders of condition trees.

#include <map>
#include <memory>
#include <string>

#include "model/Localizer.h"
#include "model/ModelTestSupport.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/BuildingCondition.h"
#include "model/conditions/ConnectBuildingCondition.h"
#include "model/conditions/NotCondition.h"
#include "model/conditions/ResourceCondition.h"
#include "model/conditions/TurnCondition.h"

namespace modeltest {

// Installs a small English table; unknown keys stand for themselves. Clears every cached word before
// and after, so tests do not see each other's language.
class FakeLanguage {
public:
    // The table is filled before the hook goes in, because raising the event may already ask for
    // words.
    FakeLanguage() {
        words = {
            {"$Game_Goal_Builder_And", "and"},
            {"$Game_Goal_Builder_BeforeTurn", "before turn"},
            {"$Game_Goal_Builder_AfterTurn", "after turn"},
            {"$Game_Goal_Builder_BeforeAfterTurn", "and before turn"},
            {"$Game_Goal_Builder_Build", "Build"},
            {"$Game_Goal_Builder_Connect", "Connect"},
            {"$Game_Goal_Builder_Destroy", "Destroy"},
            {"$Game_Goal_Builder_LessThan", "Less than"},
            {"$Game_Goal_Builder_NumberOf", "x"},
            {"$Game_Goal_Builder_ToBase", "to base"},
            {"$Game_Goal_Builder_InStorage", "in storage"},
            {"$Game_Goal_Builder_FinishBefore", "Finish before"},
            {"$Game_Resource_Minerals", "minerals"},
            {"$Game_Resource_Energy", "energy"},
            {"$Game_Resource_Population", "colonists"},
            {"$Game_Resource_Food", "food"},
            {"$Game_Resource_Water", "water"},
            {"$Building_House", "House"},
            {"$Building_Starship", "Starship"},
            {"$Building_Empty", "Nothing"},
        };
        // Counts each call, so a test can tell a cached word from one looked up again. The
        // captured pointer ties the hook to this object, which must not move.
        _hook = Localizer::InstallHook([this](const std::string& key) {
            ++lookups;
            auto it = words.find(key);
            return it == words.end() ? key : it->second;
        });
        Localizer::LanguageChanged().Raise();
        ClearAll();
    }
    // The hook goes first and the caches second; the other way round, a lookup in between could
    // store words of this table again.
    ~FakeLanguage() {
        _hook.Reset();
        ClearAll();
    }
    // Switches the table and tells every live condition.
    void Change(std::map<std::string, std::string> table) {
        // Replaces the table as a whole. Keys that the new one leaves out read as themselves from
        // then on.
        words = std::move(table);
        Localizer::LanguageChanged().Raise();
    }
    std::map<std::string, std::string> words;
    int lookups = 0;

private:
    engine::Subscription _hook;
    static void ClearAll() {
        // One live record of each kind empties every class-wide slot.
        ConnectBuildingCondition().ClearCacheStrings();
        ResourceCondition().ClearCacheStrings();
        TurnCondition().ClearCacheStrings();
    }
};

// Counts placed buildings; with connected set, only those linked to the base.
inline std::shared_ptr<BuildingCondition> Buildings(B type, int amount, bool connected = false) {
    auto c = std::make_shared<BuildingCondition>();
    c->type = type;
    c->amount = amount;
    c->mustBeConnected = connected;
    return c;
}

// Leaves connectionRef unset, which is enough for Check. The test of the connection sentence fills
// its record by hand.
inline std::shared_ptr<ConnectBuildingCondition> Linked(B type, int amount, bool allowDisabled = false) {
    auto c = std::make_shared<ConnectBuildingCondition>();
    c->type = type;
    c->amount = amount;
    c->allowDisabled = allowDisabled;
    return c;
}
// Means at least value by default, and strictly below it with lesser: for 5, a stock of 5 meets
// the first and not the second.
inline std::shared_ptr<ResourceCondition> Stock(R type, int value, bool lesser = false) {
    auto c = std::make_shared<ResourceCondition>();
    c->type = type;
    c->value = value;
    c->conditionType =
        lesser ? ResourceCondition::ConditionType::Lesser : ResourceCondition::ConditionType::GreaterOrEqual;
    return c;
}
// The turn is the one shown to the player, counted from 1, so Before(12) covers turnNumber 0 to
// 11.
inline std::shared_ptr<TurnCondition> Before(int turn) {
    auto c = std::make_shared<TurnCondition>();
    c->turn = turn;
    return c;
}
// A null child is allowed, and the condition is then never met.
inline std::shared_ptr<NotCondition> Not(std::shared_ptr<Condition> child) {
    auto c = std::make_shared<NotCondition>();
    c->condition = std::move(child);
    return c;
}
// Takes the list by value and moves it in. Null entries may stand in it, and an empty list counts
// as met.
inline std::shared_ptr<AndCondition> All(std::vector<std::shared_ptr<Condition>> children,
                                         bool lock = false) {
    auto c = std::make_shared<AndCondition>();
    c->conditions = std::move(children);
    c->lockOnSuccess = lock;
    return c;
}
// GenerateDescription appends to the text it is given, so it starts from an empty one here.
inline std::string Sentence(const Condition& root) {
    std::string sb;
    Condition::GenerateDescription(&root, sb);
    return sb;
}

}  // namespace modeltest
