#pragma once

#include <string>

namespace engine {

// The call stack of the calling thread as text, one frame a line, innermost first.
class StackTrace {
public:
    // skipFrames drops that many innermost frames (the logging machinery itself).
    static std::string Capture(int skipFrames = 0, int maxFrames = 48);
};

}  // namespace engine
