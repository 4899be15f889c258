/*
 * Gives each haptic preset a fixed text name.
 */
#include "engine/kits/Haptics.h"

namespace engine {

std::string_view Haptics::Name(Preset preset) {
    switch (preset) {
        case Preset::Default:
            return "Default";
        case Preset::Light:
            return "Light";
        case Preset::Medium:
            return "Medium";
        case Preset::Heavy:
            return "Heavy";
        case Preset::Success:
            return "Success";
        case Preset::Failure:
            return "Failure";
        case Preset::Selection:
            return "Selection";
        case Preset::Vibrate:
            return "Vibrate";
        case Preset::Warning:
            return "Warning";
    }
    // Reached only by a number cast to Preset that matches no enumerator, such as 9. Leaving out a
    // default case lets compilers warn about an enumerator without a name.
    return "Default";
}

}  // namespace engine
