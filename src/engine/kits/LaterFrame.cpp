/*
 * Waits out the frames in a detached coroutine, then runs the work.
 */
#include "engine/kits/LaterFrame.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Task.h"

namespace engine {

namespace {

Task<> RunLater(std::shared_ptr<bool> alive, std::function<void()> work, int frames) {
    // The second condition forces one wait even when frames is zero or negative.
    for (int frame = 0; frame < frames || frame == 0; ++frame) co_await NextFrame();
    if (*alive && work) work();
}

}  // namespace

void LaterFrame::Run(std::shared_ptr<bool> alive, std::function<void()> work, int frames) {
    RunDetached([&] { return RunLater(std::move(alive), std::move(work), frames); });
}

}  // namespace engine
