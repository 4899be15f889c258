#pragma once

#include <cstdint>

#include "model/conditions/Condition.h"

// Met while the turn shown to the player is at most `turn`.
class TurnCondition : public Condition {
public:
    std::int32_t turn = 0;

    bool Check(const Game& game) override;
    std::string Description() override;
    void ClearCacheStrings() override;
    std::shared_ptr<Condition> Clone() const override { return std::make_shared<TurnCondition>(*this); }

private:
    static std::string& FinishBeforeWord();
};
