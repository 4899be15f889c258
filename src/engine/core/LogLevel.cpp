/*
 * Maps a level to a string literal, so the pointer stays valid for the whole run; a value outside
 * the enumeration falls past the switch to "Unknown".
 */
#include "engine/core/LogLevel.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Assertion:
            return "Assertion";
        case LogLevel::Exception:
            return "Exception";
    }
    return "Unknown";
}

}  // namespace engine
