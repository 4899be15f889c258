#include "model/ScoreChange.h"

std::string ScoreChange::ToString() const {
    return "Reason [" + ScoreReasonName(reason) + "], Context [" + context.ToString() + "], Amount [" +
           std::to_string(amount) + "]";
}
