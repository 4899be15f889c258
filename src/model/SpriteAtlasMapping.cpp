#include "model/SpriteAtlasMapping.h"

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
        case Map::Building::Empty:
            break;
    }
    return {};
}

std::string SpriteAtlasMapping::GetIcon(Game::Resource resource) {
    switch (resource) {
        case Game::Resource::Mineral:
            return "res_minerals";
        case Game::Resource::Energy:
            return "res_energy";
        case Game::Resource::Workers:
            return "res_workers";
        case Game::Resource::Food:
            return "res_food";
        case Game::Resource::Water:
            return "res_water";
        case Game::Resource::LastResource:
            break;
    }
    return {};
}

std::string SpriteAtlasMapping::Tag(const std::string& icon) { return " <sprite name=" + icon + ">"; }

std::string SpriteAtlasMapping::GetBuildingIcon(Map::Building building) {
    const std::string icon = GetIcon(building);
    if (!icon.empty()) return Tag(icon);
    return Game::GetInfo(building).localizedName();
}
