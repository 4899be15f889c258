#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// Removes an object when it is clicked (a dismissable notice), but only once a short grace time has
// passed since it appeared, so the tap that opened it does not close it.
class SelfDestroyOnClickUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> toDestroy;
    float allowAfterDelaySec = 0;

    // Bound to a click: removes `toDestroy` once the grace time has passed; earlier clicks are ignored.
    void Destroy();

protected:
    void Awake() override;

private:
    double _creationTime = 0;
};
