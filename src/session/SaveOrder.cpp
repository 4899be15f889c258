/*
 * Numbers requests with one process-wide counter and runs their actions under one lock,
 * remembering the last ticket of each key.
 */
#include "session/SaveOrder.h"

#include <atomic>
#include <map>

namespace {

std::map<std::string, SaveOrder::Ticket>& LastCarriedOut() {
    static std::map<std::string, SaveOrder::Ticket> last;
    return last;
}

}  // namespace

SaveOrder::Ticket SaveOrder::Reserve(const std::string&) {
    static std::atomic<Ticket> next{1};
    return next.fetch_add(1);
}

SaveOrder::Outcome SaveOrder::CarryOut(const std::string& key, Ticket ticket,
                                       const std::function<bool()>& action) {
    std::lock_guard<std::mutex> lock(SaveLock());
    Ticket& last = LastCarriedOut()[key];
    if (ticket < last) return Outcome::Superseded;
    // Recorded before the action runs, so a failed action counts too: after ticket 7, ticket 5 is
    // superseded.
    last = ticket;
    return action() ? Outcome::Done : Outcome::Failed;
}

std::mutex& SaveOrder::SaveLock() {
    static std::mutex lock;
    return lock;
}
