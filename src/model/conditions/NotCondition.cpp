/*
 * Negates a child condition, and clones it together with that child.
 */
#include "model/conditions/NotCondition.h"

#include "engine/core/Log.h"

bool NotCondition::Check(const Game& game) {
    if (!condition) {
        engine::Log::Error("NotCondition [" + uid + "] has no condition to negate");
        return false;
    }
    return !condition->Check(game);
}

std::shared_ptr<Condition> NotCondition::Clone() const {
    auto copy = std::make_shared<NotCondition>(*this);
    // The copy constructor duplicates just the pointer; without this both conditions would share
    // one child.
    if (copy->condition) copy->condition = copy->condition->Clone();
    return copy;
}
