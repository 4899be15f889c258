/*
 * Notes the game time in Awake and ignores calls to Destroy until allowAfterDelaySec has passed
 * since then.
 */
#include "ui/SelfDestroyOnClickUI.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

void SelfDestroyOnClickUI::Awake() { _creationTime = engine::Time::GameTime(); }

void SelfDestroyOnClickUI::Destroy() {
    if (engine::Time::GameTime() - _creationTime < allowAfterDelaySec) return;
    if (engine::GameObject* target = toDestroy.Get()) engine::Destroy(*target);
}
