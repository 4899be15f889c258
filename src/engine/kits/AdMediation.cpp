/*
 * Formats a configuration as one line of text, such as "[countryCode=DE, testMode=False]".
 */
#include "engine/kits/AdMediation.h"

namespace engine {

std::string AdMediation::Configuration::ToString() const {
    return std::string("[countryCode=") + countryCode + ", testMode=" + (testMode ? "True" : "False") + "]";
}

}  // namespace engine
