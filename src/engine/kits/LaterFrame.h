#pragma once

#include <functional>
#include <memory>

namespace engine {

// How the local kits answer like the real ones: on a later frame, on the main thread, and never
// after the kit that asked is gone (`alive` is cleared by the kit's destructor).
class LaterFrame {
public:
    // Runs `work` `frames` frames from now (at least one), unless *alive is false by then. Belongs to
    // no routine: an answer comes even when whoever asked has stopped.
    static void Run(std::shared_ptr<bool> alive, std::function<void()> work, int frames = 1);
};

}  // namespace engine
