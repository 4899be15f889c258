#pragma once

#include <string>
#include <vector>

#include "model/Game.h"
#include "model/Map.h"

// The content record of one building type: its settings, build-button sprites and map object
// templates by building level.
struct Building {
    std::string key;  // the catalogue's name of the record, used by references
    Map::Building id = Map::Building::Empty;
    Game::BuildingInfo info;
    std::string highlighted;
    std::string pressed;
    std::string selected;
    std::string disabled;
    std::vector<std::string> templates;  // by building level
};
