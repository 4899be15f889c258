#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine::ui {
class Sequence;
}

// A stepped spinner: turns its object clockwise by a fixed angle at a fixed interval, for as long as
// something is being fetched. While its object is hidden the steps go on but turn nothing.
class LoadingSpinnerUI : public engine::Component {
public:
    float stepAngle = 30.0f;  // degrees
    float stepDelay = 0.1f;   // seconds
    bool autoStart = false;   // spins whenever it is enabled

    // Restarts from 0 degrees; a sequence already running is stopped first, so only one ever runs.
    void StartSpinning();
    void StopSpinning();
    bool IsSpinning() const { return _rotationSequence != nullptr; }
    float CurrentAngle() const { return _currentAngle; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Step();
    void KillSequence();

    std::shared_ptr<engine::ui::Sequence> _rotationSequence;
    float _currentAngle = 0.0f;
};
