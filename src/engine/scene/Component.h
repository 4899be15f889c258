#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/RoutineOwner.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;

// A piece of behaviour attached to a GameObject. Subclasses override the lifecycle hooks they need;
// the engine calls them in this order:
//   Awake      once, when the component is added (inside a template fill or a scene build: when that
//              fill or build returns, so that sibling components and children already exist)
//   OnEnable   each time it becomes enabled while its object is active in the hierarchy
//   Start      once, before its first Update (at the start of the next frame)
//   Update, LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled, and before OnDestroy
//   OnDestroy  once, when it is destroyed (at the end of the frame in which Destroy was called)
// Routines started with StartRoutine belong to the component: they stop when it is destroyed and
// when its object stops being active in the hierarchy (not when only the component is disabled).
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_owner; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroy was called on it or its object; it goes at the end of the frame.
    bool IsDestroying() const;

    // Runs body() at once as a routine owned by this component. On an object that is not active in
    // the hierarchy nothing starts: a warning is logged and the handle is empty.
    RoutineHandle StartRoutine(std::function<Task<>()> body);
    void StopAllRoutines();

    // What Ref<T> watches; expires when the component is freed.
    std::weak_ptr<const void> LifeToken() const { return _life; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class AwakeBatch;
    friend class DestroyQueue;
    friend class World;

    enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };

    // Runs a hook; an exception thrown by it is logged and goes no further.
    void Call(Hook hook);
    void RunAwake();
    // Brings OnEnable/OnDisable in line with IsActiveAndEnabled().
    void SyncEnabledState();
    // OnDisable, if OnEnable ran and OnDisable has not yet.
    void RunDisable();
    void RunStartIfDue();
    void RunDestroy();

    GameObject* _owner = nullptr;
    std::shared_ptr<const int> _life;
    bool _enabled = true;
    bool _destroying = false;
    bool _awoken = false;
    bool _enableSent = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _destroySent = false;
    RoutineOwner _routines;
};

}  // namespace engine
