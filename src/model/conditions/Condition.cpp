/*
 * Turns a tree of goals into one localised sentence and manages the words it is built from.
 * GenerateDescription has CollectConditions flatten the tree into four lists, by kind and by
 * whether a negation applies, then writes the positive parts, the negated parts and at the end the
 * turn limits. The words sit in one static set filled through Cached. Each condition subscribes to
 * language changes when constructed, so the first description after a switch looks the words up
 * again.
 */
#include "model/conditions/Condition.h"

#include <algorithm>
#include <optional>

#include "model/Localizer.h"
#include "model/SpriteAtlasMapping.h"
#include "model/conditions/AndCondition.h"
#include "model/conditions/BuildingCondition.h"
#include "model/conditions/ConnectBuildingCondition.h"
#include "model/conditions/NotCondition.h"
#include "model/conditions/ResourceCondition.h"
#include "model/conditions/TurnCondition.h"

Condition::Condition() { SubscribeToLanguage(); }

// The subscription is not copied, because its handler captures the address of the source object;
// the copy makes its own.
Condition::Condition(const Condition& other)
    : uid(other.uid), lockOnSuccess(other.lockOnSuccess), prevState(other.prevState) {
    SubscribeToLanguage();
}

// The target keeps the subscription it already has, which still points at itself.
Condition& Condition::operator=(const Condition& other) {
    uid = other.uid;
    lockOnSuccess = other.lockOnSuccess;
    prevState = other.prevState;
    return *this;
}

void Condition::SubscribeToLanguage() {
    // The call is virtual, so a derived kind also clears the words it caches itself.
    _languageSubscription = Localizer::LanguageChanged().Subscribe([this] { ClearCacheStrings(); });
}

Condition::SharedWords& Condition::Words() {
    static SharedWords words;
    return words;
}

const std::string& Condition::Cached(std::string& slot, const char* key) {
    // Empty text means not yet looked up, so a key whose text is empty is looked up again on each
    // call.
    if (slot.empty()) slot = Localizer::Localize(key);
    return slot;
}

std::string& Condition::Buffer() {
    static std::string buffer;
    return buffer;
}

void Condition::ClearCacheStrings() { Words() = SharedWords{}; }

// `direct` is true while an even number of negations lies above the current node. Kinds not tested
// for here are left out of the sentence.
void Condition::CollectConditions(const Condition* current, std::vector<const Condition*>& positive,
                                  std::vector<const Condition*>& negative,
                                  std::vector<const Condition*>& timing,
                                  std::vector<const Condition*>& nottiming, bool direct) {
    if (current == nullptr) return;
    if (dynamic_cast<const TurnCondition*>(current) != nullptr) {
        (direct ? timing : nottiming).push_back(current);
    } else if (dynamic_cast<const BuildingCondition*>(current) != nullptr ||
               dynamic_cast<const ResourceCondition*>(current) != nullptr) {
        (direct ? positive : negative).push_back(current);
    } else if (const auto* all = dynamic_cast<const AndCondition*>(current)) {
        for (const auto& child : all->conditions) {
            CollectConditions(child.get(), positive, negative, timing, nottiming, direct);
        }
    } else if (const auto* negation = dynamic_cast<const NotCondition*>(current)) {
        // Flips the side for everything below: a building under one negation goes to `negative`,
        // under two it is back in `positive`.
        CollectConditions(negation->condition.get(), positive, negative, timing, nottiming, !direct);
    }
}

// Description is not const (it may fill the cached words), but the sentence parts never change the
// checked state of a record.
static std::string DescribePart(const Condition* condition) {
    return const_cast<Condition*>(condition)->Description();
}

void Condition::PositiveDescription(const Condition* condition, std::string& sb) {
    SharedWords& words = Words();
    // Tested before the plain building kind, since a condition that matches both would otherwise
    // get the build word.
    if (dynamic_cast<const ConnectBuildingCondition*>(condition) != nullptr) {
        sb += Cached(words.connect, "$Game_Goal_Builder_Connect") + " " + DescribePart(condition);
    } else if (dynamic_cast<const BuildingCondition*>(condition) != nullptr) {
        sb += Cached(words.build, "$Game_Goal_Builder_Build") + " " + DescribePart(condition);
    } else if (dynamic_cast<const ResourceCondition*>(condition) != nullptr) {
        sb += DescribePart(condition);
    }
}

void Condition::NegativeDescription(const Condition* condition, std::string& sb) {
    SharedWords& words = Words();
    if (dynamic_cast<const BuildingCondition*>(condition) != nullptr) {
        sb += Cached(words.destroy, "$Game_Goal_Builder_Destroy") + " " + DescribePart(condition);
    } else if (dynamic_cast<const ResourceCondition*>(condition) != nullptr) {
        sb += Cached(words.lessThan, "$Game_Goal_Builder_LessThan") + " " + DescribePart(condition);
    }
}

void Condition::GenerateDescription(const Condition* condition, std::string& sb) {
    SharedWords& words = Words();
    // Filled up front because the code below reads these fields directly instead of through
    // Cached.
    Cached(words.andWord, "$Game_Goal_Builder_And");
    Cached(words.beforeTurn, "$Game_Goal_Builder_BeforeTurn");
    Cached(words.afterTurn, "$Game_Goal_Builder_AfterTurn");
    Cached(words.beforeAfterTurn, "$Game_Goal_Builder_BeforeAfterTurn");

    std::vector<const Condition*> positive;
    std::vector<const Condition*> negative;
    std::vector<const Condition*> timing;
    std::vector<const Condition*> nottiming;
    // Parts are written through Description, which may clear the shared buffer, so `sb` must not
    // be Buffer() itself.
    CollectConditions(condition, positive, negative, timing, nottiming, true);

    // Shared by both loops, so the joining word also appears between the last positive and the
    // first negated part, but not before the very first one.
    bool first = true;
    for (const Condition* part : positive) {
        if (!first) sb += " " + words.andWord;
        first = false;
        PositiveDescription(part, sb);
    }
    for (const Condition* part : negative) {
        if (!first) sb += " " + words.andWord;
        first = false;
        NegativeDescription(part, sb);
    }

    // Several deadlines reduce to the tightest: turns 12 and 8 give 8. The cast holds because
    // CollectConditions puts nothing but TurnCondition into the two timing lists.
    std::optional<int> before;
    for (const Condition* part : timing) {
        const int turn = static_cast<const TurnCondition*>(part)->turn;
        if (!before || turn < *before) before = turn;
    }
    // For negated turns the latest one binds: 3 and 5 give 5. Turns of 0 or less set no lower
    // limit and are skipped.
    std::optional<int> after;
    for (const Condition* part : nottiming) {
        const int turn = static_cast<const TurnCondition*>(part)->turn;
        if (turn > 0 && (!after || turn > *after)) after = turn;
    }
    const std::string turnIcon =
        SpriteAtlasMapping::Tag(SpriteAtlasMapping::GetIcon(SpriteAtlasMapping::Generic::Turn));
    // With both limits, say after 5 and before 12, the lower one comes first and the upper one
    // takes its own linking word; a lone deadline uses `beforeTurn`. With neither, nothing is
    // added.
    if (after) {
        sb += " " + words.afterTurn + turnIcon + std::to_string(*after);
        if (before) sb += " " + words.beforeAfterTurn + turnIcon + std::to_string(*before);
    } else if (before) {
        sb += " " + words.beforeTurn + turnIcon + std::to_string(*before);
    }
}
