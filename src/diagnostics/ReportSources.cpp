#include "diagnostics/ReportSources.h"

#include "engine/core/ServiceSlot.h"

#ifndef COLONY_VERSION
#define COLONY_VERSION "0.0.0"
#endif

namespace {

engine::ServiceSlot<std::shared_ptr<const ReportSources>>& Slot() {
    static engine::ServiceSlot<std::shared_ptr<const ReportSources>> slot;
    return slot;
}

engine::Task<std::string> CompiledVersion() { co_return std::string(COLONY_VERSION); }

}  // namespace

engine::Task<std::string> ReportSources::BuildVersion() const { return CompiledVersion(); }

const ReportSources& ReportSources::Current() {
    static const ReportSources fallback;
    // The slot keeps its own reference while installed, and installs change on the main thread only.
    const ReportSources* installed = Slot().Get().get();
    return installed ? *installed : fallback;
}

engine::Subscription ReportSources::Install(std::shared_ptr<const ReportSources> sources) {
    return Slot().Install(std::move(sources));
}
