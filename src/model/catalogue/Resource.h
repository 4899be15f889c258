#pragma once

#include <string>

#include "model/GameEnums.h"

// The content record of one resource: its kind and the icon the panels show.
struct Resource {
    GameEnums::Resource id = GameEnums::Resource::Mineral;
    std::string resourceIcon;
};
