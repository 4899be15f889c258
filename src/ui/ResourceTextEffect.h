#pragma once

#include <string>

#include "engine/core/RoutineHandle.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiTypes.h"
#include "model/Game.h"

namespace engine::ui {
class Label;
}

// The animated counter of one stock label (food, water, minerals): counts the shown value up to the
// target instead of jumping, highlighted while it counts. The controller decides when it counts and
// runs the counting routine.
class ResourceTextEffect {
public:
    static constexpr float fadeInDuration = 0.5f;
    static constexpr float fadeOutDuration = 0.5f;
    static constexpr float scaleFactor = 1.2f;
    static constexpr float additionalDelay = 0.3f;
    static constexpr float minSpeed = 15.0f;
    static constexpr float maxSpeed = 45.0f;

    ResourceTextEffect(engine::Ref<engine::ui::Label> label, float startDelay);

    int current = 0;
    int pending = 0;
    engine::RoutineHandle routine;

    // Sets shown value and target at once and writes the label.
    void SetAtOnce(int value, int update);
    // The counting routine; reads the resource's change per turn from the rules object as it counts.
    engine::Task<> AnimateText(const Game& game, Game::Resource resource);
    bool Running() const;
    // Stops a running count and the label's tweens.
    void Stop();

    // The stock label: "12 (+3)" for a gain, "12<color=red> (-2)" for a loss or no change (the colour
    // runs to the end of the label).
    static std::string CurrentAndUpdateString(int current, int update);
    // The counting speed for a difference, in units per second.
    static float SpeedFor(int difference);

private:
    void Write(int value, int update);

    engine::Ref<engine::ui::Label> _label;
    engine::ui::Color _color;
    float _startDelay = 0;
    float _fraction = 0;
};
