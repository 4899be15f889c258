/*
 * Collects a bug report and sends it to Trello: a title from the build version and local time, a
 * graphics description, the log and fresh JSON copies of the loaded states. Gather is a coroutine
 * that saves the logs on a background thread and returns to the main one for the rest. Attachments
 * gather in one list, which goes to the sender on success and is otherwise left to the clean-up at
 * the end.
 */
#include "diagnostics/BugReport.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "diagnostics/DebugGraphicsInfo.h"
#include "diagnostics/IssueFileAttachment.h"
#include "diagnostics/LogCollector.h"
#include "diagnostics/LogFile.h"
#include "diagnostics/ReportSources.h"
#include "diagnostics/Trello.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "model/SessionState.h"
#include "session/ModeState.h"
#include "session/PlayerState.h"
#include "session/SandboxState.h"
#include "session/SessionStateStore.h"

namespace {

struct PendingCopy {
    std::string name;
    engine::Task<std::string> path;
};

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so a time call on another thread cannot overwrite
    // the result as it could in localtime's shared buffer.
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::string BugReport::Title(std::string_view version, const std::tm& t) {
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 print as 03 and 24. The % 100 holds
    // each field to two digits, which keeps the text within the buffer.
    char when[32];
    std::snprintf(when, sizeof when, "%02d.%02d.%02d %02d:%02d", t.tm_mday % 100, (t.tm_mon + 1) % 100,
                  (t.tm_year + 1900) % 100, t.tm_hour % 100, t.tm_min % 100);
    return "[" + std::string(version) + "] [" + when + "] Debug.Report";
}

std::string BugReport::LogAttachmentName(const std::filesystem::path& logPath) {
    return logPath.filename() == LogFile::zipFileName ? std::string(LogFile::zipFileName) : "player.log";
}

engine::Task<> BugReport::Gather() {
    std::vector<IssueFileAttachment> files;
    std::vector<PendingCopy> copies;
    try {
        const ReportSources& sources = ReportSources::Current();
        const std::string version = co_await sources.BuildVersion();
        engine::Log::Info("VERSION: " + version);
        const std::string title = Title(version, LocalNow());
        std::string description;
        DebugGraphicsInfo::GatherInfo(description);

        co_await engine::Background();
        const std::optional<std::filesystem::path> log = LogCollector::SaveLogs();
        // Back on the main thread before the state records are read below.
        co_await engine::MainThread();
        if (log) files.push_back({LogAttachmentName(*log), log->string(), false});

        // Every copy starts now, while the records are surely there; they are awaited after.
        for (const SessionState* state : sources.LoadedStates()) {
            copies.push_back({state->PathName() + ".json", SessionStateStore::ForceSaveToJSONFile(*state)});
        }
        if (const PlayerState* player = sources.Player()) {
            copies.push_back({"player.json", player->ForceSaveToJSONFile()});
        }
        if (const SandboxState* sandbox = sources.Sandbox()) {
            copies.push_back({"sandbox.json", sandbox->ForceSaveToJSONFile()});
        }
        for (PendingCopy& copy : copies) {
            const std::string path = co_await copy.path;
            // A copy that yields an empty path is skipped, and the report goes out with the rest.
            if (!path.empty()) files.push_back({copy.name, path, true});
        }
        copies.clear();
        Trello::SendToTrello(Trello::ReportType::Report, title, description, "", false, std::move(files));
        // A moved-from vector is not guaranteed to be empty; clearing it keeps the clean-up below
        // away from files now handed to the sender.
        files.clear();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("[LogCollector] The bug report could not be gathered: ") +
                           error.what());
    } catch (...) {
        engine::Log::Error("[LogCollector] The bug report could not be gathered");
    }
    IssueFileAttachment::DeleteTemporaries(files);
}
