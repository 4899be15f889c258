#pragma once

#include <cstdint>
#include <string>

#include "model/GameEnums.h"
#include "model/Map.h"

// The icon names of the rich-text sprite atlas for buildings, resources, the turn and terraforming.
class SpriteAtlasMapping {
public:
    enum class Generic : std::int32_t { Turn = 0, Terraforming = 1 };

    // The icon name, or the empty text for a value without an icon.
    static std::string GetIcon(Generic generic);
    static std::string GetIcon(Map::Building building);
    static std::string GetIcon(GameEnums::Resource resource);
    // " <sprite name=ICON>" for an icon name.
    static std::string Tag(const std::string& icon);
    // The sprite tag of the type's icon, or the type's localised name when it has none.
    static std::string GetBuildingIcon(Map::Building building);
};
