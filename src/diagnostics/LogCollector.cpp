/*
 * Keeps recent log lines in memory and turns exceptions into bug reports. Awake adds HandleLog as
 * a log sink; each line is formatted and pushed under the lock, and an exception that still counts
 * posts StartReport to the main thread, where SendDataToTrello asks the uploader and then the gate
 * before it gathers. The state belongs to the whole program and outlives the component, which
 * itself holds only the sink's id.
 */
#include "diagnostics/LogCollector.h"

#include <mutex>
#include <utility>

#include "diagnostics/BugReport.h"
#include "diagnostics/DebugGraphicsInfo.h"
#include "diagnostics/LogFile.h"
#include "diagnostics/LogLine.h"
#include "diagnostics/LogRing.h"
#include "diagnostics/ReportGate.h"
#include "diagnostics/Trello.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"

namespace {

// localtime_r fills a struct of the caller's, so this shares no static buffer with other code that
// converts times.
std::tm RealTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

struct CollectorState {
    std::mutex lockObject;  // guards the ring, the builder, the count and the time source
    LogRing logQueue{LogCollector::MaxLogEntries};
    std::string logBuilder;
    int exceptionsSentCount = 0;
    std::function<std::tm()> timeOfDay = RealTimeOfDay;
    ReportGate gate{LogCollector::reportCooldownSeconds, std::make_shared<engine::SteadyClock>()};

    CollectorState() { logBuilder.reserve(5000); }
};

CollectorState& State() {
    static CollectorState* state = new CollectorState();  // never destroyed: threads may log during exit
    return *state;
}

void StartReport() {
    (void)engine::RunDetached([] { return LogCollector::SendDataToTrello(); });
}

}  // namespace

void LogCollector::RegisterTemplate() {
    engine::ObjectTemplates::Register(TEMPLATE_NAME, [](engine::GameObject& object) {
        object.AddComponent<LogCollector>();
        object.AddComponent<DebugGraphicsInfo>();
    });
    engine::StartupHooks::BeforeFirstScene(&LogCollector::Initialize);
}

void LogCollector::Initialize() {
    engine::GameObject& service = engine::Instantiate(TEMPLATE_NAME);
    engine::SceneManager::DontDestroyOnLoad(service);
}

void LogCollector::HandleLog(const std::string& logString, const std::string& stackTrace,
                             engine::LogLevel type) {
    CollectorState& state = State();
    bool report = false;
    {
        std::lock_guard lock(state.lockObject);
        LogLine::Format(state.logBuilder, logString, stackTrace, type, state.timeOfDay());
        state.logQueue.Push(state.logBuilder);
        // The count goes up when a report is asked for, not when it goes out, so one the gate
        // refuses still uses up one of the three; a fourth exception is only kept as a line.
        if (type == engine::LogLevel::Exception && state.exceptionsSentCount < maxExceptionsToSend) {
            ++state.exceptionsSentCount;
            report = true;
        }
    }
    // Posted after the lock is released, so the queue's own code does not run under it.
    if (report) engine::MainThreadQueue::Post(&StartReport);
}

// Lines copies under the lock and lets go before Save runs, because Save may log an error, which
// comes back into HandleLog and locks the same mutex.
std::optional<std::filesystem::path> LogCollector::SaveLogs() {
    return LogFile::Save(Lines(), engine::Files::CachePath());
}

void LogCollector::DeleteLogs() { LogFile::Delete(engine::Files::CachePath()); }

engine::Task<> LogCollector::SendDataToTrello() {
    if (!Trello::WillSend(Trello::ReportType::Report)) co_return;  // the uploader said so at start
    // Both refusals log at Info, which cannot ask for another report.
    switch (State().gate.TryBegin()) {
        case ReportGate::Verdict::NoConsent:
            engine::Log::Info("[LogCollector] No bug report: the player has not allowed crash reports");
            co_return;
        case ReportGate::Verdict::CoolingDown:
            engine::Log::Info("[LogCollector] No bug report: the last one went out less than 5 seconds ago");
            co_return;
        case ReportGate::Verdict::Send:
            break;
    }
    co_await BugReport::Gather();
}

std::vector<std::string> LogCollector::Lines() {
    CollectorState& state = State();
    std::lock_guard lock(state.lockObject);
    return state.logQueue.Lines();
}

void LogCollector::Reset() {
    CollectorState& state = State();
    {
        std::lock_guard lock(state.lockObject);
        state.logQueue.Clear();
        state.exceptionsSentCount = 0;
        state.timeOfDay = RealTimeOfDay;
    }
    state.gate.SetClock(nullptr);
    state.gate.Reset();
}

void LogCollector::SetTimeOfDay(std::function<std::tm()> timeOfDay) {
    CollectorState& state = State();
    std::lock_guard lock(state.lockObject);
    // An empty function would throw when the next line is stamped, so it means real time instead.
    state.timeOfDay = timeOfDay ? std::move(timeOfDay) : RealTimeOfDay;
}

void LogCollector::SetReportClock(std::shared_ptr<engine::Clock> clock) {
    State().gate.SetClock(std::move(clock));
}

LogCollector::~LogCollector() { Unsubscribe(); }

void LogCollector::Awake() { _sinkId = engine::Log::AddSink(&LogCollector::HandleLog); }

void LogCollector::OnDestroy() { Unsubscribe(); }

// Called by OnDestroy and again by the destructor; zeroing the id makes the second call do
// nothing.
void LogCollector::Unsubscribe() {
    if (_sinkId != 0) engine::Log::RemoveSink(_sinkId);
    _sinkId = 0;
}
