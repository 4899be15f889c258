/*
 * Compares the number of placed buildings with a required amount and words that goal for the
 * player.
 */
#include "model/conditions/BuildingCondition.h"

#include "model/Game.h"
#include "model/SpriteAtlasMapping.h"

// Returned by reference so that Cached can fill the one shared word and ClearCacheStrings can
// empty it.
std::string& BuildingCondition::NumberOfWord() {
    static std::string word;
    return word;
}

bool BuildingCondition::Check(const Game& game) {
    return game.GetBuildingsPlaced(type, mustBeConnected) >= amount;
}

std::string BuildingCondition::BuildingPart(Map::Building building, std::int32_t count,
                                            const std::string* numberOfWord) {
    const std::string icon = SpriteAtlasMapping::GetIcon(building);
    const std::string& name = Game::GetInfo(building).localizedName();
    if (!icon.empty()) return SpriteAtlasMapping::Tag(icon) + " <size=20>(" + name + ")</size>";
    if (count == 1) return name;
    // With a count of 3 and the name "House", this gives " House", or the word between two blanks
    // before it, so the number can be put directly in front.
    return numberOfWord == nullptr ? " " + name : " " + *numberOfWord + " " + name;
}

std::string BuildingCondition::Description() {
    std::string& sb = Buffer();
    sb.clear();
    sb += std::to_string(amount);
    sb += BuildingPart(type, amount, &Cached(NumberOfWord(), "$Game_Goal_Builder_NumberOf"));
    // Returned as a copy, because the next Description to use the shared buffer overwrites it.
    return sb;
}

void BuildingCondition::ClearCacheStrings() {
    // The base call empties the words common to all kinds; this kind's own word lies outside that
    // set and is cleared separately.
    Condition::ClearCacheStrings();
    NumberOfWord().clear();
}
