/*
 * Drives a component through its lifecycle hooks, with flags that record which of them were
 * already sent. RunAwake opens the sequence and hands over to SyncEnabledState, which sends
 * OnEnable or OnDisable when the wanted state differs from the one last sent. Teardown runs
 * RunDisable and then RunDestroy, after which RunAwake, RunStartIfDue and StartRoutine refuse to
 * act. Each flag changes before its hook runs, so a hook that calls back into the component finds
 * itself already counted as sent.
 */
#include "engine/scene/Component.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Indexed by the value of Component::Hook, so the names must keep the enum's order: Hook::Start is
// 2 and gives "Start".
const char* HookName(int hook) {
    static const char* const names[] = {"Awake",      "OnEnable",  "Start",    "Update",
                                        "LateUpdate", "OnDisable", "OnDestroy"};
    return names[hook];
}
}  // namespace

Component::Component() : _life(std::make_shared<const int>(0)) {}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    SyncEnabledState();
}

bool Component::IsActiveAndEnabled() const { return _enabled && _owner && _owner->ActiveInHierarchy(); }

bool Component::IsDestroying() const { return _destroying || (_owner && _owner->IsDestroying()); }

// The callers' flags stay set when a hook throws, so a failed Awake or Start is not tried again.
void Component::Call(Hook hook) {
    try {
        switch (hook) {
            case Hook::Awake:
                Awake();
                break;
            case Hook::OnEnable:
                OnEnable();
                break;
            case Hook::Start:
                Start();
                break;
            case Hook::Update:
                Update();
                break;
            case Hook::LateUpdate:
                LateUpdate();
                break;
            case Hook::OnDisable:
                OnDisable();
                break;
            case Hook::OnDestroy:
                OnDestroy();
                break;
        }
    } catch (const std::exception& error) {
        Log::Exception(std::string("[Scene] ") + HookName(static_cast<int>(hook)) + " of \"" +
                       _owner->Name() + "\" failed: " + error.what());
    } catch (...) {
        Log::Exception(std::string("[Scene] ") + HookName(static_cast<int>(hook)) + " of \"" +
                       _owner->Name() + "\" failed with an unknown exception");
    }
}

void Component::RunAwake() {
    if (_awoken || _destroySent) return;
    _awoken = true;
    Call(Hook::Awake);
    SyncEnabledState();
}

void Component::SyncEnabledState() {
    // False until RunAwake has set _awoken, so SetEnabled on a component still held by a batch
    // sends nothing; RunAwake catches up afterwards.
    const bool wanted = _awoken && !_destroySent && IsActiveAndEnabled();
    if (wanted && !_enableSent) {
        _enableSent = true;
        Call(Hook::OnEnable);
    } else if (!wanted) {
        RunDisable();
    }
    if (_owner && !_owner->ActiveInHierarchy()) StopAllRoutines();
}

void Component::RunDisable() {
    if (!_enableSent) return;
    _enableSent = false;
    Call(Hook::OnDisable);
}

void Component::RunStartIfDue() {
    // A disabled component leaves _started false, so its Start is postponed rather than lost.
    if (!_awoken || _started || _destroySent || IsDestroying() || !IsActiveAndEnabled()) return;
    _started = true;
    Call(Hook::Start);
}

void Component::RunDestroy() {
    if (_destroySent) return;
    _destroySent = true;
    // A component that never woke gets no OnDestroy, but its routines are stopped all the same.
    if (_awoken) Call(Hook::OnDestroy);
    StopAllRoutines();
}

RoutineHandle Component::StartRoutine(std::function<Task<>()> body) {
    // _owner is still null inside a subclass constructor, because GameObject::Attach sets it only
    // after construction.
    if (_destroySent || !_owner || !_owner->ActiveInHierarchy()) {
        Log::Warning("[Scene] Routine not started: \"" + (_owner ? _owner->Name() : std::string()) +
                     "\" is inactive or destroyed");
        return RoutineHandle();
    }
    return _routines.Start(std::move(body));
}

void Component::StopAllRoutines() { _routines.StopAll(); }

}  // namespace engine
