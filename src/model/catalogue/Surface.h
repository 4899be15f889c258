#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

template <>
struct engine::EnumTraits<Surface::Condition> {
    static constexpr std::array<std::string_view, 2> names = {"None", "Watered"};
    static constexpr Surface::Condition last = Surface::Condition::Watered;
};
