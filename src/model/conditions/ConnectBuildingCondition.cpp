/*
 * Compares the game's count of base-connected buildings with a required amount and words that
 * goal, reusing looked-up text until ClearCacheStrings empties it.
 */
#include "model/conditions/ConnectBuildingCondition.h"

#include "model/Game.h"
#include "model/catalogue/Building.h"

std::string& ConnectBuildingCondition::ToBaseWord() {
    static std::string word;
    return word;
}

bool ConnectBuildingCondition::Check(const Game& game) {
    return game.GetBuildingsConnectedToBase(type, allowDisabled) >= amount;
}

std::string ConnectBuildingCondition::Description() {
    std::string& sb = Buffer();
    sb.clear();
    sb += std::to_string(amount);
    sb += BuildingPart(type, amount, nullptr);
    sb += " " + Cached(ToBaseWord(), "$Game_Goal_Builder_ToBase");
    // Without a connectionRef the sentence ends after the base wording.
    if (connectionRef != nullptr) sb += BuildingPart(connectionRef->id, amount, nullptr);
    return sb;
}

void ConnectBuildingCondition::ClearCacheStrings() {
    BuildingCondition::ClearCacheStrings();
    ToBaseWord().clear();
}
