#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

// Removes an object a set time after it appeared (toasts, short notices).
class SelfDestroyOnTimerUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> toDestroy;
    float delaySec = 2;

protected:
    void Awake() override;
    void Update() override;

private:
    double _creationTime = 0;
};
