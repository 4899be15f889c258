/*
 * Checks when the Trello component accepts a report and what becomes of its files. Configure
 * decides whether the uploader is on, WillSend tells the result for one report type, and
 * SendToTrello either drops the report or uploads it on a worker thread. In both cases the files
 * marked as copies are removed, at once when the report is dropped and after the upload otherwise.
 */
#include <gmock/gmock.h>

#include "DiagnosticsTestSupport.h"
#include "UploadTestSupport.h"
#include "diagnostics/Trello.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/LogRecorder.h"

namespace {

using diagnostics_test::FakeCardService;

class TrelloTest : public diagnostics_test::DiagnosticsTest {
protected:
    // Report and Crash get credentials and Exception does not; the case for a type without
    // credentials relies on that.
    CardServiceSettings Settings(const std::string& address) const {
        CardServiceSettings settings;
        settings.address = address;
        settings.For(TrelloReportType::Report) = {"k", "t", "b", "l"};
        settings.For(TrelloReportType::Crash) = {"k", "t", "b", "l"};
        return settings;
    }
    Trello& MakeUploader(const CardServiceSettings& settings) {
        Trello& trello = engine::SceneManager::Active().CreateObject("Trello Manager").AddComponent<Trello>();
        trello.Configure(settings);
        return trello;
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string CopyFile(const std::string& name) const {
        EXPECT_TRUE(engine::Files::WriteAtomic(userData / name, "{}"));
        return (userData / name).string();
    }

    FakeCardService service;
};

TEST_F(TrelloTest, NoUsableSettingsLogOnceAndKeepTheUploaderOff) {
    test_support::LogRecorder log;
    MakeUploader(CardServiceSettings{});
    EXPECT_EQ(log.Count("[Trello] No card service address and credentials in the settings"), 1);
    EXPECT_FALSE(Trello::WillSend(TrelloReportType::Report));

    // The credentials are complete here, so the address alone turns the uploader off.
    MakeUploader(Settings("http://cards.example.com"));
    EXPECT_TRUE(log.Contains("[Trello] The card service address is not https"));
    // The log says what is wrong with the address without repeating it.
    EXPECT_FALSE(log.Contains("cards.example.com"));
    EXPECT_FALSE(Trello::WillSend(TrelloReportType::Report));
}

TEST_F(TrelloTest, OffExcludedOrWithoutCredentialsSendsNothingAndRemovesTheCopies) {
    struct Case {
        const char* name;
        bool enable;
        std::vector<TrelloReportType> excluded;
        TrelloReportType type;
    };
    // Each case has a single reason to send nothing. Crash has credentials, so only the exclusion
    // stops it, while Exception is neither excluded nor disabled.
    const Case cases[] = {
        {"disabled", false, {}, TrelloReportType::Report},
        {"excluded", true, {TrelloReportType::Crash}, TrelloReportType::Crash},
        {"no credentials for the type", true, {}, TrelloReportType::Exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardServiceSettings settings = Settings(service.Address());
        settings.enable = c.enable;
        settings.excludeTypes = c.excluded;
        MakeUploader(settings);
        const std::string copy = CopyFile("LocalPlayer_state.json");
        // The true in the attachment marks the file as a copy to remove. Its absence is checked
        // straight after the call, so a dropped report must delete it before returning.
        Trello::SendToTrello(c.type, "title", "desc", "comment", false, {{"state.json", copy, true}});
        EXPECT_FALSE(std::filesystem::exists(copy));
    }
    // An upload started by mistake would run on another thread; the pause gives its request time
    // to arrive before the check for none.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(TrelloTest, AReportIsUploadedOffTheMainThreadWithTheTypesList) {
    MakeUploader(Settings(service.Address()));
    ASSERT_TRUE(Trello::WillSend(TrelloReportType::Report));
    const std::string copy = CopyFile("LocalPlayer_player.json");
    Trello::SendToTrello(TrelloReportType::Report, "title", "desc", "", false, {{"player.json", copy, true}});
    // Nothing on the main thread runs here: the upload finishes on its own worker.
    ASSERT_TRUE(service.WaitForRequests(2));
    const auto requests = service.Requests();
    // The list is the fourth of the type's credentials, "l".
    EXPECT_EQ(requests[0].params.find("idList")->second, "l");
    EXPECT_EQ(requests[1].parts.at(0).fileName, "player.json");
    // The server sees the attachment before the worker is done with the file, so the removal is
    // waited for and not checked at once.
    EXPECT_TRUE(DriveUntil([&] { return !std::filesystem::exists(copy); }));
}

TEST_F(TrelloTest, InitializeWithoutTheTemplateLogsAndMakesNothing) {
    test_support::LogRecorder log;
    // No template is set up in this test, so Initialize must log that and leave the instance null.
    Trello::Initialize();
    EXPECT_TRUE(log.Contains("[Trello] The uploader's template \"Trello Manager\" was not found"));
    EXPECT_EQ(Trello::instance, nullptr);
}

}  // namespace
