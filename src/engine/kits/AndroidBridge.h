#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

// Calls into the Android side of the app: static methods of Java classes, answered later by
// messages addressed to a scene object by name (object, message, text argument). Main-thread only;
// messages arrive on the main thread.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // False when the class or method does not exist (nothing will answer).
    virtual bool CallStatic(std::string_view className, std::string_view method) = 0;

    Event<const std::string&, const std::string&, const std::string&> MessageSent;
};

}  // namespace engine
