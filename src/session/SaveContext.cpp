#include "session/SaveContext.h"

#include "engine/core/ServiceSlot.h"

namespace {

engine::ServiceSlot<std::shared_ptr<SaveContext>>& Slot() {
    static engine::ServiceSlot<std::shared_ptr<SaveContext>> slot;
    return slot;
}

}  // namespace

SaveContext& SaveContext::Current() {
    static SaveContext fallback;
    // The slot keeps its own reference while installed; callers use the context on the main thread,
    // where it is uninstalled too, so the reference handed out stays good for the call.
    SaveContext* installed = Slot().Get().get();
    return installed != nullptr ? *installed : fallback;
}

engine::Subscription SaveContext::Install(std::shared_ptr<SaveContext> context) {
    return Slot().Install(std::move(context));
}
