/*
 * Compares the game time with that noted in Awake on each update, and removes the target after
 * delaySec.
 */
#include "ui/SelfDestroyOnTimerUI.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

void SelfDestroyOnTimerUI::Awake() { _creationTime = engine::Time::GameTime(); }

void SelfDestroyOnTimerUI::Update() {
    if (engine::Time::GameTime() - _creationTime < delaySec) return;
    if (engine::GameObject* target = toDestroy.Get()) engine::Destroy(*target);
}
