#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Fantomizer;
struct Building;
struct Surface;

// One tile or building object of the map view: its cell, whether it shows watered ground, the look
// record it was made from and, on a tile, the building object standing on it.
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

    bool containsBuilding() const { return connectionRef.Get() != nullptr; }
};
