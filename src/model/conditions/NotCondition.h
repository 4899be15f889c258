#pragma once

#include <memory>

#include "model/conditions/Condition.h"

// Met when its child is not met; a missing child is never met.
class NotCondition : public Condition {
public:
    std::shared_ptr<Condition> condition;

    bool Check(const Game& game) override;
    std::string Description() override { return "EMPTY"; }
    std::shared_ptr<Condition> Clone() const override;
};
