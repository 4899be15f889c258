/*
 * Tells whether a tile carries a building object that is not being destroyed.
 */
#include "ui/MapObject.h"

#include "engine/scene/GameObject.h"

bool MapObject::containsBuilding() const {
    const MapObject* building = connectionRef.Get();
    return isSurface() && building && !building->gameObject().IsDestroying() && building->isBuilding();
}
