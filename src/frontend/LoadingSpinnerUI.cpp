/*
 * Rotates its object in steps through an endlessly looping tween sequence, which StartSpinning()
 * creates and KillSequence() ends, also when the object is disabled or destroyed.
 */
#include "frontend/LoadingSpinnerUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/tween/Sequence.h"
#include "engine/ui/tween/Tweens.h"

void LoadingSpinnerUI::OnEnable() {
    if (autoStart) StartSpinning();
}

void LoadingSpinnerUI::OnDisable() { KillSequence(); }

void LoadingSpinnerUI::OnDestroy() { KillSequence(); }

void LoadingSpinnerUI::StartSpinning() {
    KillSequence();
    _currentAngle = 0.0f;
    // The first step at once, then one after every delay.
    Step();
    auto sequence = engine::ui::Tweens::NewSequence();
    sequence->AppendInterval(stepDelay);
    sequence->AppendCallback([this] { Step(); });
    sequence->SetLoops(-1);
    // Spinners run while the game is paused too.
    sequence->SetUnscaled(true);
    sequence->SetTarget(this, LifeToken());
    _rotationSequence = sequence;
}

void LoadingSpinnerUI::StopSpinning() {
    KillSequence();
    _currentAngle = 0.0f;
}

void LoadingSpinnerUI::Step() {
    if (!gameObject().ActiveInHierarchy()) return;
    // The angle is not wrapped: with the default step it runs -30, -60 and on past -360.
    _currentAngle -= stepAngle;
    gameObject().transform().eulerDegrees.z = _currentAngle;
}

void LoadingSpinnerUI::KillSequence() {
    if (!_rotationSequence) return;
    // The member is emptied before the kill, so IsSpinning() is already false while Kill() runs.
    std::shared_ptr<engine::ui::Sequence> sequence = std::move(_rotationSequence);
    _rotationSequence.reset();
    sequence->Kill(false);
}
