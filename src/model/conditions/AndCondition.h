#pragma once

#include <memory>
#include <vector>

#include "model/conditions/Condition.h"

// Met when every existing child is met; with lockOnSuccess it stays met once it has been met.
class AndCondition : public Condition {
public:
    std::vector<std::shared_ptr<Condition>> conditions;

    bool Check(const Game& game) override;
    std::string Description() override { return "EMPTY"; }
    std::shared_ptr<Condition> Clone() const override;
};
