#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Map.h"

// The content record of one surface look: the surface kind, whether it is the watered look, and
// interchangeable map object templates.
struct Surface {
    enum class Condition : std::int32_t { None = 0, Watered = 1 };

    std::string key;
    Map::Surface id = Map::Surface::Land;
    Condition condition = Condition::None;
    std::vector<std::string> templates;
};
