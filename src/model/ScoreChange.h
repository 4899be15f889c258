#pragma once

#include <cstdint>
#include <string>

#include "model/ScoreContext.h"
#include "model/ScoreReason.h"

// One award in the score ledger: how many points, why and where.
struct ScoreChange {
    std::int32_t amount = 0;
    ScoreReason reason = ScoreReason::General;
    ScoreContext context;

    ScoreChange() = default;
    ScoreChange(std::int32_t amountValue, ScoreReason reasonValue, ScoreContext contextValue)
        : amount(amountValue), reason(reasonValue), context(std::move(contextValue)) {}

    bool operator==(const ScoreChange&) const = default;
    std::string ToString() const;
};
