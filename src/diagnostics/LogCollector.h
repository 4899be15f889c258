#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

// The newest log lines of the whole program, from whatever thread logged them, kept in memory so a
// bug report can carry them as a file. One service object, made from the template "Log Collector"
// before the first scene and kept across scenes; its state is shared by the whole program.
//
// The first three exception-level lines of a run each ask for a bug report; the report is started on
// the main thread (never on the logging thread, which may be a worker holding a lock), and goes out
// only with the player's consent and not within the cool-down of the last one (see ReportGate).
// Nothing here logs while holding the line lock, so a line logged by a failing write cannot wait on it.
class LogCollector : public engine::Component {
public:
    static constexpr std::size_t MaxLogEntries = 10000;
    static constexpr int maxExceptionsToSend = 3;
    static constexpr float reportCooldownSeconds = 5.0f;
    static constexpr const char* TEMPLATE_NAME = "Log Collector";

    // Registers the template (the collector and the device report that logs itself at start) and
    // the start-up hook.
    static void RegisterTemplate();
    // Start-up hook before the first scene: makes the collector and keeps it across scenes.
    static void Initialize();

    // The log's callback; any thread.
    static void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogLevel type);
    // Writes the kept lines to the cache folder (see LogFile); the path to attach, or none.
    static std::optional<std::filesystem::path> SaveLogs();
    static void DeleteLogs();
    // Gathers a report of the type Report and files it, when the uploader, the consent and the
    // cool-down allow. Main thread.
    static engine::Task<> SendDataToTrello();

    // The kept lines, oldest first.
    static std::vector<std::string> Lines();
    // Tests: forget every line and the exceptions counted; real time of day and clock again.
    static void Reset();
    // Tests: the local time of day stamped on lines, and the clock of the report cool-down.
    static void SetTimeOfDay(std::function<std::tm()> timeOfDay);
    static void SetReportClock(std::shared_ptr<engine::Clock> clock);

    ~LogCollector() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    int _sinkId = 0;
};
