/*
 * Sends a complete bug report to a fake card service and checks what arrives. The fixture installs
 * fixed device facts and a set of game records as the report's sources, configures the card
 * manager with the fake's address, and stores the user's consent. The log collector then gathers
 * the report in a task that moves on only while the scheduler is driven. The first request creates
 * the card and each later one carries an attachment, and the temporary copies must be gone at the
 * end.
 */
#include <gmock/gmock.h>

#include "DiagnosticsTestSupport.h"
#include "UploadTestSupport.h"
#include "diagnostics/BugReport.h"
#include "diagnostics/DebugGraphicsInfo.h"
#include "diagnostics/DeviceInfoProvider.h"
#include "diagnostics/ReportGate.h"
#include "diagnostics/ReportSources.h"
#include "diagnostics/Trello.h"
#include "engine/io/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "model/Game.h"
#include "model/SandboxSessionState.h"
#include "model/SessionState.h"
#include "model/SurvivorSessionState.h"
#include "session/PlayerState.h"
#include "session/SandboxState.h"
#include "support/LogRecorder.h"

namespace {

using ::testing::ElementsAre;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Gives a state the grids and resources it needs to be copied into a report. All three grids share
// one size, 2 by 3.
void FillGrids(SessionState& state) {
    state.surfaceState = Grid<Map::Surface>(2, 3, Map::Surface::Land);
    state.buildingState = Grid<Map::Building>(2, 3, Map::Building::Empty);
    state.enabledState = Grid<Map::Enabled>(2, 3, Map::Enabled::Enabled);
    state.resourceState = std::map<Game::Resource, std::int32_t>{{Game::Resource::Food, 5}};
}

// The records a menu would hold: a campaign, a sandbox and a survivor game (and one without grids,
// which has no copy), the player record and the sandbox settings.
class MenuRecords : public ReportSources {
public:
    MenuRecords() {
        FillGrids(campaign);
        FillGrids(sandboxGame);
        FillGrids(survivorGame);
    }
    engine::Task<std::string> BuildVersion() const override { return Version(); }
    // The pointers lead to this object's own members, so it must outlive their use. Their order is
    // the order of the attachments, and the empty state stands in the middle to show that skipping
    // it does not stop those after it.
    std::vector<const SessionState*> LoadedStates() const override {
        return {&campaign, &empty, &sandboxGame, &survivorGame};
    }
    const PlayerState* Player() const override { return &player; }
    const SandboxState* Sandbox() const override { return &sandbox; }

    SessionState campaign;
    SessionState empty;
    SandboxSessionState sandboxGame;
    SurvivorSessionState survivorGame;
    PlayerState player;
    SandboxState sandbox;

private:
    // A static coroutine keeps no pointer to the object, so the task does not depend on this
    // object's lifetime.
    static engine::Task<std::string> Version() { co_return std::string("1.2.3"); }
};

class FixedDevice : public DeviceInfoProvider {
public:
    DeviceFacts Query() const override {
        DeviceFacts facts;
        facts.engineName = "Colony Engine";
        facts.deviceName = "my phone";
        return facts;
    }
};

class BugReportTest : public diagnostics_test::DiagnosticsTest {
protected:
    void SetUp() override {
        // Must come first: the base clears the world and the installed templates, which would
        // remove the manager created below, and it points preferences at the temporary folder that
        // receives the consent.
        DiagnosticsTest::SetUp();
        CardServiceSettings settings;
        settings.address = service.Address();
        settings.For(TrelloReportType::Report) = {"k", "t", "b", "l"};
        engine::SceneManager::Active()
            .CreateObject("Trello Manager")
            .AddComponent<Trello>()
            .Configure(settings);
        engine::Preferences::SetBool(ReportGate::CONSENT_KEY, true);
        installedDevice = DeviceInfoProvider::Install(std::make_shared<FixedDevice>());
        installedSources = ReportSources::Install(records);
    }
    void TearDown() override {
        // The sources are taken out before the base tears down the world, in the reverse order of
        // their installation.
        installedSources.Reset();
        installedDevice.Reset();
        DiagnosticsTest::TearDown();
    }
    // Looks for any .json name left in the user data folder, where the report's copies are written
    // before they are attached.
    bool NoPlainCopiesLeft() const {
        for (const std::string& name : diagnostics_test::FilesIn(userData.Path())) {
            if (name.ends_with(".json")) return false;
        }
        return true;
    }

    diagnostics_test::FakeCardService service;
    std::shared_ptr<MenuRecords> records = std::make_shared<MenuRecords>();
    engine::Subscription installedDevice;
    engine::Subscription installedSources;
};

TEST(BugReportTitleTest, TitleAndLogNames) {
    std::tm when{};
    // In a tm, years count from 1900 and months from 0, so 125 and 2 appear as 03.25, after the
    // day.
    when.tm_year = 125;
    when.tm_mon = 2;
    when.tm_mday = 9;
    when.tm_hour = 7;
    when.tm_min = 5;
    EXPECT_EQ(BugReport::Title("0.1.0", when), "[0.1.0] [09.03.25 07:05] Debug.Report");
    // A plain text log is attached under a fixed name, while a zipped one keeps its own file name.
    EXPECT_EQ(BugReport::LogAttachmentName("/cache/player_log.txt"), "player.log");
    EXPECT_EQ(BugReport::LogAttachmentName("/cache/player_log.zip"), "player_log.zip");
}

TEST_F(BugReportTest, AGatheredReportAttachesTheLogThenTheCopiesAndRemovesTheCopies) {
    LogCollector::HandleLog("a line before the report", "", engine::LogLevel::Warning);
    test_support::LogRecorder log;
    engine::Task<> report = engine::RunDetached([] { return LogCollector::SendDataToTrello(); });
    // Three separate waits, because the task's end, the arrival of the requests and the removal of
    // the copies are different events. Seven requests are one card, one log and five copies.
    ASSERT_TRUE(DriveUntil([&] { return report.IsDone(); }));
    ASSERT_TRUE(service.WaitForRequests(7));
    ASSERT_TRUE(DriveUntil([&] { return NoPlainCopiesLeft(); }));

    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 7u);
    const auto card = engine::Json::Parse(requests[0].body);
    ASSERT_TRUE(card);
    EXPECT_THAT(
        engine::Json::Get<std::string>(*card, "name", ""),
        MatchesRegex(R"(\[1\.2\.3\] \[[0-9]{2}\.[0-9]{2}\.[0-9]{2} [0-9]{2}:[0-9]{2}\] Debug\.Report)"));
    const std::string description = engine::Json::Get<std::string>(*card, "desc", "");
    EXPECT_THAT(description, StartsWith("=== System Info ===\n"));
    // The device name appears only in hashed form, so the expected text is built with the same
    // hash function.
    EXPECT_NE(description.find("Device Name: " + DebugGraphicsInfo::HashDeviceName("my phone")),
              std::string::npos);

    std::vector<std::string> names;
    // Starts at 1 because request 0 is the card itself and has no attachment.
    for (std::size_t i = 1; i < requests.size(); ++i) names.push_back(requests[i].parts.at(0).fileName);
    EXPECT_THAT(names, ElementsAre("player.log", "state.json", "state_sandbox.json", "state_survivor.json",
                                   "player.json", "sandbox.json"));
    EXPECT_NE(requests[1].parts[0].content.find("[Warning] a line before the report"), std::string::npos);
    EXPECT_NE(requests[2].parts[0].content.find("\"turn\""), std::string::npos);
    EXPECT_TRUE(log.Contains("VERSION: 1.2.3"));
}

}  // namespace
