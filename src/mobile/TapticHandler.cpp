/*
 * Turns a stored preset value into haptic feedback, replacing numbers outside the kit's range with
 * the default before the haptics kit receives them.
 */
#include "mobile/TapticHandler.h"

#include "mobile/MobileServices.h"

engine::Haptics::Preset TapticHandler::PresetFor(TapticType type) {
    // A preset asset may hold any number.
    const auto value = static_cast<std::int32_t>(type);
    if (value < 1 || value > 8) return engine::Haptics::Preset::Default;
    return type;
}

void TapticHandler::Trigger() const {
    if (engine::Haptics* haptics = MobileServices::Kits().haptics.get()) haptics->Play(PresetFor(tapticType));
}
