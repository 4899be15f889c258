#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;

// Holds back Awake/OnEnable of components added while a template fill or a scene build runs, so
// that each component wakes up with its siblings and children already in place. Batches nest;
// the outermost one releases the held components, in the order they were added, when it ends.
class AwakeBatch {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

    // Wakes the component now, or when the outermost batch ends.
    static void Wake(Component& component);
    // Forgets held components (shutdown).
    static void Clear();

private:
    static void Release();
};

}  // namespace engine
