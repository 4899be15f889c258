#pragma once

#include <functional>
#include <memory>

namespace engine {
class RoutineOwner;
}

// A kit request that must be answered exactly once: whichever comes first, the kit's answer or the
// time-out, settles it, and the other is dropped.
class AnswerDeadline {
public:
    // Starts the clock (real time) as a routine of `owner`; onTimeout runs when the request is still
    // open after `seconds`.
    static std::shared_ptr<AnswerDeadline> Start(engine::RoutineOwner& owner, float seconds,
                                                 std::function<void()> onTimeout);

    // True for the first settling only.
    bool Settle();
    bool Settled() const { return _settled; }

private:
    bool _settled = false;
};
