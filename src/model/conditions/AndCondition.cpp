/*
 * Combines child conditions into one result and copies the whole tree for separate use; an empty
 * list counts as met.
 */
#include "model/conditions/AndCondition.h"

bool AndCondition::Check(const Game& game) {
    // Once locked, the children are no longer checked.
    if (lockOnSuccess && prevState) return true;
    bool all = true;
    for (const auto& child : conditions) {
        // The call stands left of && so that a child can update its own remembered state even
        // after another has failed.
        if (child) all = child->Check(game) && all;  // every child is checked, no early stop
    }
    if (all) prevState = true;
    return all;
}

std::shared_ptr<Condition> AndCondition::Clone() const {
    auto copy = std::make_shared<AndCondition>(*this);
    for (auto& child : copy->conditions) {
        // The copy constructor shares the children, so each is replaced by its own clone.
        if (child) child = child->Clone();
    }
    return copy;
}
