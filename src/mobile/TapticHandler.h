#pragma once

#include <cstdint>

#include "engine/kits/Haptics.h"

// A haptic preset asset: the feedback an interface event plays when it calls Trigger.
class TapticHandler {
public:
    // Default 0, Light 1, Medium 2, Heavy 3, Success 4, Failure 5, Selection 6, Vibrate 7, Warning 8:
    // the presets of the haptics kit, value for value.
    using TapticType = engine::Haptics::Preset;

    TapticType tapticType = TapticType::Default;

    // Plays the preset on the haptics kit (nothing without one).
    void Trigger() const;
    // The kit preset of a type; Default and any value outside 1 to 8 give the default feedback.
    static engine::Haptics::Preset PresetFor(TapticType type);
};
