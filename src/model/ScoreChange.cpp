/*
 * Builds a one-line text of an award, the context formatting itself.
 */
#include "model/ScoreChange.h"

std::string ScoreChange::ToString() const {
    return "Reason [" + engine::EnumName(reason) + "], Context [" + context.ToString() + "], Amount [" +
           std::to_string(amount) + "]";
}
