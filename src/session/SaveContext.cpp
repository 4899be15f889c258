#include "session/SaveContext.h"

namespace {

std::shared_ptr<SaveContext>& Installed() {
    static std::shared_ptr<SaveContext> context;
    return context;
}

}  // namespace

SaveContext& SaveContext::Current() {
    static SaveContext fallback;
    return Installed() ? *Installed() : fallback;
}

void SaveContext::Install(std::shared_ptr<SaveContext> context) { Installed() = std::move(context); }
