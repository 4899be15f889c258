#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "model/Game.h"

class Fantomizer;
struct Building;
struct Surface;
namespace engine {
class GameObject;
}

// One tile or building object of the map view: its cell, whether it shows watered ground, the look
// record it was made from and, on a tile, the building object standing on it. A building object also
// keeps its link pieces, one at most per direction.
class MapObject : public engine::Component {
public:
    int row = 0;
    int col = 0;
    bool watered = false;
    // The look record: a surface record on a tile, a building record on a building object.
    const Surface* surfaceRef = nullptr;
    const Building* buildingRef = nullptr;
    engine::Ref<MapObject> connectionRef;
    engine::Ref<Fantomizer> fantomizer;
    // The link pieces by direction (Down, Left, Up, Right) and their kinds, on a building object.
    std::array<engine::Ref<engine::GameObject>, 4> links;
    std::array<Game::Communications, 4> linkKinds{};
    // The look it was made from and its quarter turns (0-3), which a copy of it keeps.
    std::string look;
    int quarterTurns = 0;
    // Where the status icons of a building hang, in its own frame.
    glm::vec3 statusAnchor{0.0f, 0.6f, 0.0f};

    bool isSurface() const { return surfaceRef != nullptr; }
    bool isBuilding() const { return buildingRef != nullptr; }
    // A tile with a live building object on it.
    bool containsBuilding() const;
};
