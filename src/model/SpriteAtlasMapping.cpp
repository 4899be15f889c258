/*
 * Turns enum values into sprite names through switches and wraps a name in a rich-text tag. An
 * empty name stands for no icon, and GetBuildingIcon relies on it to choose between the tag and
 * the localised name. The return after each switch also answers values outside the enumeration.
 */
#include "model/SpriteAtlasMapping.h"

#include "model/Game.h"

std::string SpriteAtlasMapping::GetIcon(Generic generic) {
    switch (generic) {
        case Generic::Turn:
            return "turn";
        case Generic::Terraforming:
            return "terraforming";
    }
    return {};
}

std::string SpriteAtlasMapping::GetIcon(Map::Building building) {
    switch (building) {
        // Three starship types share one sprite.
        case Map::Building::Starship:
        case Map::Building::MarsStarship:
        case Map::Building::KeplerStarship:
            return "building_starship";
        case Map::Building::House:
            return "building_house";
        case Map::Building::Solar:
            return "building_solar";
        case Map::Building::Farm:
            return "building_farm";
        case Map::Building::Factory:
            return "building_factory";
        case Map::Building::Pump:
            return "building_pump";
        case Map::Building::Communications:
            return "building_communications";
        case Map::Building::Tunnel:
            return "building_tunnel";
        case Map::Building::TerraformLab:
            return "building_terralab";
        // Named instead of covered by a default label, so a compiler can warn when a new
        // enumerator has no case.
        case Map::Building::Empty:
            break;
    }
    return {};
}

std::string SpriteAtlasMapping::GetIcon(GameEnums::Resource resource) {
    switch (resource) {
        case GameEnums::Resource::Mineral:
            return "res_minerals";
        case GameEnums::Resource::Energy:
            return "res_energy";
        case GameEnums::Resource::Workers:
            return "res_workers";
        case GameEnums::Resource::Food:
            return "res_food";
        case GameEnums::Resource::Water:
            return "res_water";
        // Has no icon and takes the same way out as Empty does for buildings.
        case GameEnums::Resource::LastResource:
            break;
    }
    return {};
}

// The leading space sets the tag apart from text before it. The name goes in as given, so a caller
// tests for an empty one first.
std::string SpriteAtlasMapping::Tag(const std::string& icon) { return " <sprite name=" + icon + ">"; }

std::string SpriteAtlasMapping::GetBuildingIcon(Map::Building building) {
    const std::string icon = GetIcon(building);
    // Farm gives the tag for building_farm, while Empty goes on to the name.
    if (!icon.empty()) return Tag(icon);
    return Game::GetInfo(building).localizedName();
}
