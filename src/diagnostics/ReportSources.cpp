#include "diagnostics/ReportSources.h"

#ifndef COLONY_VERSION
#define COLONY_VERSION "0.0.0"
#endif

namespace {

std::shared_ptr<const ReportSources>& Installed() {
    static std::shared_ptr<const ReportSources> sources;
    return sources;
}

engine::Task<std::string> CompiledVersion() { co_return std::string(COLONY_VERSION); }

}  // namespace

engine::Task<std::string> ReportSources::BuildVersion() const { return CompiledVersion(); }

const ReportSources& ReportSources::Current() {
    static const ReportSources fallback;
    const std::shared_ptr<const ReportSources>& installed = Installed();
    return installed ? *installed : fallback;
}

void ReportSources::Install(std::shared_ptr<const ReportSources> sources) {
    Installed() = std::move(sources);
}
