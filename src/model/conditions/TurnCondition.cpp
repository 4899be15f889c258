/*
 * Holds up to and including a given turn, as the UI counts turns, and words that goal.
 */
#include "model/conditions/TurnCondition.h"

#include "model/Game.h"

std::string& TurnCondition::FinishBeforeWord() {
    static std::string word;
    return word;
}

// With turn 10 it holds on shown turn 10 and fails from 11.
bool TurnCondition::Check(const Game& game) { return game.GetTurnNumberUI() <= turn; }

std::string TurnCondition::Description() {
    std::string& sb = Buffer();
    sb.clear();
    sb += Cached(FinishBeforeWord(), "$Game_Goal_Builder_FinishBefore") + " " + std::to_string(turn);
    return sb;
}

void TurnCondition::ClearCacheStrings() {
    Condition::ClearCacheStrings();
    FinishBeforeWord().clear();
}
