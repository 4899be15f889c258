/*
 * Follows a log line from Log, or straight from HandleLog, into the collector's stored lines, and
 * from there to a file or a bug report. Exceptions also queue a report on MainThreadQueue, which
 * starts only when a test drains that queue, so each report test logs first and drains second.
 * Whether a started report goes further depends on stored consent, the report clock and the
 * installed sources. Those settings are reached through static calls, so a test sets them up
 * before it logs the exception that uses them.
 */
#include <gmock/gmock.h>

#include <thread>

#include "DiagnosticsTestSupport.h"
#include "UploadTestSupport.h"
#include "diagnostics/LogCollector.h"
#include "diagnostics/ReportGate.h"
#include "diagnostics/ReportSources.h"
#include "diagnostics/Trello.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/LogRecorder.h"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::MainThreadQueue;

class LogCollectorTest : public diagnostics_test::DiagnosticsTest {
protected:
    // The scene object holds the component, so the reference is good only until that object is
    // destroyed.
    LogCollector& MakeCollector() {
        return engine::SceneManager::Active().CreateObject("Log Collector").AddComponent<LogCollector>();
    }
    void MakeUploader(const std::string& address) {
        CardServiceSettings settings;
        settings.address = address;
        // Only the Report type gets credentials here; the other types stay as the settings leave
        // them by default.
        settings.For(TrelloReportType::Report) = {"k", "t", "b", "l"};
        engine::SceneManager::Active()
            .CreateObject("Trello Manager")
            .AddComponent<Trello>()
            .Configure(settings);
    }
    // Matches case-sensitively anywhere in the line, time and level prefix included, and returns
    // copies in stored order.
    static std::vector<std::string> LinesWith(const std::string& part) {
        std::vector<std::string> found;
        for (const std::string& line : LogCollector::Lines()) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

// Reports whose version cannot be had: their gathering fails at its first step.
class FailingSources : public ReportSources {
public:
    engine::Task<std::string> BuildVersion() const override { return Fail(); }

private:
    static engine::Task<std::string> Fail() {
        throw std::runtime_error("no version file");
        // Never reached, but a co_return is what makes this function a coroutine. The exception
        // therefore goes to the task's promise instead of leaving BuildVersion as an ordinary
        // throw.
        co_return std::string();
    }
};

TEST_F(LogCollectorTest, EveryThreadsLinesAreCollectedWhileTheCollectorLives) {
    // A fixed time of day makes the whole line predictable, so the main thread's line can be
    // compared exactly.
    LogCollector::SetTimeOfDay([] { return diagnostics_test::TimeOfDay(14, 3, 7); });
    LogCollector& collector = MakeCollector();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The worker number is captured by value, because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                Log::Warning("worker " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    // Joining first means all 4 x 50 = 200 worker lines have been logged before they are counted;
    // one lost to a race would make the size differ.
    for (std::thread& thread : threads) thread.join();
    Log::Warning("main line");
    EXPECT_EQ(LinesWith("worker ").size(), 200u);
    EXPECT_THAT(LogCollector::Lines(), ::testing::Contains("[14:03:07] [Warning] main line"));

    engine::Destroy(collector.gameObject());
    // A frame runs between Destroy and the next warning, so the collector's removal has been
    // processed before the test checks that its lines are no longer kept.
    engine::World::Frame();
    Log::Warning("after the collector");
    EXPECT_TRUE(LinesWith("after the collector").empty());
}

TEST_F(LogCollectorTest, ALineLoggedInsideAnotherSinkIsCollectedAfterIt) {
    MakeCollector();
    engine::ScopedLogSink echo([](const std::string& message, const std::string&, LogLevel) {
        // The test on the message ends the recursion: "inner" comes back to this sink too, but
        // does not log again.
        if (message == "outer") Log::Warning("inner");
    });
    Log::Warning("outer");
    const auto lines = LogCollector::Lines();
    // An ASSERT, because the checks below index the first two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::EndsWith("[Warning] outer"));
    EXPECT_THAT(lines[1], ::testing::EndsWith("[Warning] inner"));
}

TEST_F(LogCollectorTest, TheFirstThreeExceptionsAskForAReportOnTheMainThread) {
    // The queue is compared with its size beforehand, so work already waiting in it does not upset
    // the count.
    const std::size_t before = MainThreadQueue::PendingCount();
    std::thread worker([] {
        for (int i = 0; i < 4; ++i)
            LogCollector::HandleLog("boom " + std::to_string(i), "trace", LogLevel::Exception);
        // An error is recorded like any line but must not queue a report, so five calls still add
        // only three entries.
        LogCollector::HandleLog("an error is no exception", "", LogLevel::Error);
    });
    worker.join();
    EXPECT_EQ(MainThreadQueue::PendingCount(), before + 3);  // the fourth is only recorded
    // The limit applies to the reports and not to the lines: all four exceptions are kept.
    EXPECT_EQ(LinesWith("[Exception] boom").size(), 4u);
    MainThreadQueue::Drain();  // no uploader: the reports end quietly
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(LogCollectorTest, WithoutConsentAReportSendsNothingAndSaysSo) {
    diagnostics_test::FakeCardService service;
    // The uploader is fully configured, so the missing consent is the one thing left to stop the
    // report.
    MakeUploader(service.Address());
    MakeCollector();
    test_support::LogRecorder log;
    Log::Exception("crash");
    // The refusal is decided while the queued report runs, so the message can only be looked for
    // after draining.
    MainThreadQueue::Drain();
    EXPECT_TRUE(log.Contains("[LogCollector] No bug report: the player has not allowed crash reports"));
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(LogCollectorTest, AFailedReportIsAnErrorAndDoesNotUseUpTheBudget) {
    diagnostics_test::FakeCardService service;
    MakeUploader(service.Address());
    MakeCollector();
    engine::Preferences::SetBool(ReportGate::CONSENT_KEY, true);
    // The clock moves only when the test advances it, so the cool-down needs no real waiting.
    auto clock = std::make_shared<engine::FakeClock>();
    LogCollector::SetReportClock(clock);
    engine::Subscription sources = ReportSources::Install(std::make_shared<FailingSources>());
    test_support::LogRecorder log;
    // Each pass logs an exception, runs its report to failure, then steps over the cool-down so
    // the next report is not refused for coming too soon.
    for (int i = 0; i < 3; ++i) {
        Log::Exception("crash " + std::to_string(i));
        MainThreadQueue::Drain();
        clock->Advance(LogCollector::reportCooldownSeconds);
    }
    // The failing sources stay installed until this reset, which must come after the last drain.
    sources.Reset();
    // Each of the three exceptions started a report; each failure was an error, not a fourth exception.
    EXPECT_EQ(log.Count("[LogCollector] The bug report could not be gathered: no version file"), 3);
    // Had a failure been logged as an exception, it would be counted here and would itself take
    // one of the three reports.
    EXPECT_EQ(log.At(LogLevel::Exception).size(), 3u);
}

TEST_F(LogCollectorTest, AReportWithinTheCooldownIsNotSent) {
    // No server is needed: the only report that starts fails while it is being gathered, before
    // anything is sent.
    MakeUploader("http://127.0.0.1:9");
    engine::Preferences::SetBool(ReportGate::CONSENT_KEY, true);
    auto clock = std::make_shared<engine::FakeClock>();
    LogCollector::SetReportClock(clock);
    engine::Subscription sources = ReportSources::Install(std::make_shared<FailingSources>());
    test_support::LogRecorder log;
    LogCollector::HandleLog("one", "", LogLevel::Exception);
    // The clock is never advanced, so the second exception comes zero seconds after the first.
    LogCollector::HandleLog("two", "", LogLevel::Exception);
    MainThreadQueue::Drain();
    sources.Reset();
    // The first report starts the cool-down even though its gathering then fails, which is why the
    // second is refused and not gathered.
    EXPECT_EQ(log.Count("could not be gathered"), 1);
    EXPECT_EQ(log.Count("[LogCollector] No bug report: the last one went out less than 5 seconds ago"), 1);
}

TEST_F(LogCollectorTest, AFailingLogWriteIsCollectedWithoutWaitingOnTheCollector) {
    MakeCollector();
    // A regular file at the path used as the cache folder makes the save fail whatever rights the
    // user has.
    ASSERT_TRUE(engine::Files::WriteAtomic(cache / "blocked", "a file where the cache folder should be"));
    engine::Files::SetCachePath(cache / "blocked");
    EXPECT_FALSE(LogCollector::SaveLogs());
    // The failure is itself logged and so comes back to the collector during SaveLogs. A save that
    // held the collector's lock while logging would wait on itself here.
    EXPECT_EQ(LinesWith("Failed to save log file: ").size(), 1u);
}

TEST_F(LogCollectorTest, SaveLogsWritesTheKeptLinesToTheCacheAndDeleteLogsRemovesThem) {
    LogCollector::SetTimeOfDay([] { return diagnostics_test::TimeOfDay(9, 0, 1); });
    // No collector component is made: HandleLog, SaveLogs and DeleteLogs are static and work on
    // the stored lines without one.
    LogCollector::HandleLog("first", "", LogLevel::Warning);
    LogCollector::HandleLog("second", "", LogLevel::Assertion);
    const auto path = LogCollector::SaveLogs();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, cache / "player_log.txt");
    // The three leading bytes are the UTF-8 byte order mark. LogLevel::Assertion is written as
    // "Assert", and an empty trace adds nothing after the message.
    EXPECT_EQ(engine::Files::ReadFile(*path),
              "\xEF\xBB\xBF[09:00:01] [Warning] first\n[09:00:01] [Assert] second\n");
    LogCollector::DeleteLogs();
    EXPECT_FALSE(std::filesystem::exists(*path));
}

}  // namespace
