#pragma once

#include <string>

#include "model/Game.h"

// The content record of one resource: its kind and the icon the panels show.
struct Resource {
    Game::Resource id = Game::Resource::Mineral;
    std::string resourceIcon;
};
