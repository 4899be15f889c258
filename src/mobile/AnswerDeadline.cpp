/*
 * Lets a real-time wait and the kit's answer race for one flag: whoever gets true from Settle()
 * may act.
 */
#include "mobile/AnswerDeadline.h"

#include "engine/core/Awaitables.h"
#include "engine/core/RoutineOwner.h"

std::shared_ptr<AnswerDeadline> AnswerDeadline::Start(engine::RoutineOwner& owner, float seconds,
                                                      std::function<void()> onTimeout) {
    auto deadline = std::make_shared<AnswerDeadline>();
    owner.Start([deadline, seconds, onTimeout = std::move(onTimeout)]() -> engine::Task<> {
        co_await engine::SecondsRealtime(seconds);
        // Once an answer has settled the request, this gives false and the routine ends without
        // calling onTimeout.
        if (deadline->Settle() && onTimeout) onTimeout();
    });
    return deadline;
}

bool AnswerDeadline::Settle() {
    if (_settled) return false;
    _settled = true;
    return true;
}
