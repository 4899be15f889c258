/*
 * Answers a bug report's questions from the records given at construction. The pointers lead into
 * those live records, not to copies, so they hold only while the records exist.
 */
#include "app/AppReportSources.h"

#include "frontend/VersionManager.h"
#include "session/SessionRecords.h"

namespace {

// Waits for the build and appends it after a dot: version "1.2" with build "34" gives "1.2.34". As
// a free function, the coroutine keeps no pointer to the AppReportSources object.
engine::Task<std::string> FullVersion() {
    const std::string build = co_await VersionManager::GetBuildVersionAsync();
    co_return VersionManager::AppVersion() + "." + build;
}

}  // namespace

engine::Task<std::string> AppReportSources::BuildVersion() const { return FullVersion(); }

std::vector<const SessionState*> AppReportSources::LoadedStates() const {
    return {&_records.campaignState, &_records.sandboxState, &_records.survivorState};
}

const PlayerState* AppReportSources::Player() const { return &_records.player; }

const SandboxState* AppReportSources::Sandbox() const { return &_records.sandbox; }
