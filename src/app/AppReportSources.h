#pragma once

#include <string>
#include <vector>

#include "diagnostics/ReportSources.h"

class SessionRecords;

// What a bug report attaches from the running game: the build version the menu shows and the shared
// records (the three games in progress, the player record and the sandbox settings).
class AppReportSources final : public ReportSources {
public:
    explicit AppReportSources(SessionRecords& records) : _records(records) {}

    engine::Task<std::string> BuildVersion() const override;
    std::vector<const SessionState*> LoadedStates() const override;
    const PlayerState* Player() const override;
    const SandboxState* Sandbox() const override;

private:
    SessionRecords& _records;
};
