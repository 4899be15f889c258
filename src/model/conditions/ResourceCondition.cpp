/*
 * Tests a resource amount against a bound and words that goal, keeping looked-up words in one
 * static set until ClearCacheStrings resets it.
 */
#include "model/conditions/ResourceCondition.h"

#include "model/Game.h"
#include "model/SpriteAtlasMapping.h"

namespace {
// Indexed by the numeric value of the resource type, so the order has to follow that enum.
constexpr const char* kResourceKeys[Game::RESOURCE_COUNT] = {
    "$Game_Resource_Minerals", "$Game_Resource_Energy", "$Game_Resource_Population",
    "$Game_Resource_Food",     "$Game_Resource_Water",
};
}  // namespace

ResourceCondition::Words& ResourceCondition::OwnWords() {
    static Words words;
    return words;
}

bool ResourceCondition::Check(const Game& game) {
    const int amount = game.GetResourceAmount(type);
    // With value 10, an amount of 10 fails here and passes the test below.
    if (conditionType == ConditionType::Lesser) return amount < value;
    return amount >= value;
}

std::string ResourceCondition::Description() {
    Words& words = OwnWords();
    std::string word;
    // A type without counters leaves the word empty and never indexes the key table.
    if (Game::HasCounters(type)) {
        const auto index = static_cast<std::size_t>(type);
        word = Cached(words.names[index], kResourceKeys[index]);
    }
    std::string& sb = Buffer();
    sb.clear();
    sb += std::to_string(value);
    const std::string icon = SpriteAtlasMapping::GetIcon(type);
    if (!icon.empty()) {
        sb += SpriteAtlasMapping::Tag(icon) + " <size=20>(" + word + ")</size>";
    } else {
        sb += " " + word;
    }
    if (type == Game::Resource::Mineral || type == Game::Resource::Food || type == Game::Resource::Water) {
        sb += " " + Cached(words.inStorage, "$Game_Goal_Builder_InStorage");
    }
    return sb;
}

void ResourceCondition::ClearCacheStrings() {
    Condition::ClearCacheStrings();
    OwnWords() = Words{};
}
