#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

// Turns its object's lifecycle into events, so a controller can follow a panel it does not own
// (the build controller refreshes its buttons whenever the build panel is shown).
class EventFunctions : public engine::Component {
public:
    engine::Event<> OnAwake;
    engine::Event<> OnStart;
    engine::Event<> OnOnEnable;
    engine::Event<> OnOnDisable;
    engine::Event<> OnOnDestroy;

protected:
    void Awake() override { OnAwake.Raise(); }
    void Start() override { OnStart.Raise(); }
    void OnEnable() override { OnOnEnable.Raise(); }
    void OnDisable() override { OnOnDisable.Raise(); }
    void OnDestroy() override { OnOnDestroy.Raise(); }
};
