/*
 * Stands in for a vibration motor by writing each preset's name and pattern to the log. Play also
 * remembers the preset, so a caller can ask afterwards what was played last.
 */
#include "engine/kits/LocalHaptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string_view LocalHaptics::Pattern(Preset preset) {
    switch (preset) {
        case Preset::Light:
            return "10 ms";
        case Preset::Medium:
            return "20 ms";
        case Preset::Heavy:
            return "40 ms";
        case Preset::Success:
            return "10 ms, pause 60 ms, 20 ms";
        case Preset::Failure:
            return "30 ms, pause 40 ms, 30 ms, pause 40 ms, 30 ms";
        case Preset::Selection:
            return "5 ms";
        case Preset::Vibrate:
            return "400 ms";
        case Preset::Warning:
            return "20 ms, pause 80 ms, 20 ms";
        // Default shares the fallback below with values outside the enumeration, so the result is
        // never empty.
        case Preset::Default:
            break;
    }
    return "25 ms";
}

void LocalHaptics::Play(Preset preset) {
    _last = preset;
    Log::Info("[Haptics] " + std::string(Name(preset)) + ": " + std::string(Pattern(preset)));
}

}  // namespace engine
