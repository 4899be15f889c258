/*
 * Runs a start-up scene that holds nothing but a Preloader and checks when it goes on to the menu,
 * for which an empty scene stands in. The fixture replaces the language table and the attention
 * dialog, recording each message and keeping the OK action for the test to call. A test first sets
 * how sign-in and cloud store will answer, then starts the services and runs frames until the menu
 * scene is active. Only the time-out test starts the world without any services.
 */
#include <string>
#include <vector>

#include "engine/render/FrameRate.h"
#include "frontend/FrontendTestSupport.h"
#include "frontend/Preloader.h"
#include "text/Languages.h"
#include "text/TextTestSupport.h"

namespace {

using engine::LocalGameServices;

class PreloaderTest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // One known text is enough: the notice is recognised by "No cloud", which also proves that
        // it was looked up in the table.
        tables.files[LanguagesManager::TablePath(Languages::English)] =
            text_test::Table({{"$Preload_Error_NoCloudConnection", "No cloud"}});
        tables.Install();
        LanguagesManager::RegisterTemplate();
        engine::SceneManager::Register(
            "Test", [](engine::Scene& scene) { scene.CreateObject("Preloader").AddComponent<Preloader>(); });
        engine::SceneManager::Register("Start", [](engine::Scene&) {});
        // The return value tells the preloader whether the notice could be shown, so dialogShows
        // plays both outcomes.
        Preloader::SetAttentionDialog([this](const std::string& message, std::function<void()> onOk) {
            dialogs.push_back(message);
            ok = std::move(onOk);
            return dialogShows;
        });
    }
    void TearDown() override {
        // The dialog callback is held statically and captures this fixture, so it must be taken
        // back before the fixture goes. The frame rate is shared in the same way and would carry
        // over into later tests.
        Preloader::SetAttentionDialog({});
        engine::FrameRate::Reset();
        FrontendTest::TearDown();
    }

    bool InMenu() const { return engine::SceneManager::ActiveName() == "Start"; }
    Preloader* Find() const { return engine::SceneManager::FindFirst<Preloader>(); }

    // A remembered player whose sign-in fails, with the cloud store there.
    void FailingSignIn() {
        phone.games->SetSignInAnswer(LocalGameServices::SignInAnswer::Error);
        UseDevice(phone);
        // The remembered id is what makes the services attempt a sign-in at all. Without it the
        // error answer would never be asked for and no notice would be due.
        engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, "p-ada");
    }

    text_test::FakeTables tables;
    std::vector<std::string> dialogs;
    // Empty until the preloader has asked for the dialog, so a test calls it only after a message
    // was recorded.
    std::function<void()> ok;
    bool dialogShows = true;
};

TEST_F(PreloaderTest, FixesTheFrameRateAndOpensTheMenuWhenEverythingHasReported) {
    Start(phone);
    EXPECT_EQ(engine::FrameRate::TargetFrameRate(), 30);
    EXPECT_EQ(engine::FrameRate::VSyncCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 30));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PreloaderTest, ResultsRaisedBeforeItListenedAreNotMissed) {
    // Without a cloud store both results come while the services are made, before the preloader starts.
    phone.cloud->SetAvailable(false);
    Start(phone);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 10));
    EXPECT_TRUE(log.Contains("[Preloader] Cloud synchronization complete: True"));
    EXPECT_TRUE(log.Contains("[Preloader] Game services authentication complete: True"));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PreloaderTest, AlreadySignedInBeforeTheFirstFrameShowsNoDialog) {
    SignInOnKit(phone);
    Start(phone);
    // A single frame has to be enough: the results came before the preloader existed, so it must
    // pick them up itself and not wait for another report.
    Frame();
    ASSERT_NE(Find(), nullptr);
    EXPECT_TRUE(Find()->CloudServicesInitialized());
    EXPECT_TRUE(Find()->GameServicesInitialized());
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 30));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PreloaderTest, AFailedSignInShowsTheNoticeAndWaitsForOk) {
    FailingSignIn();
    Start(phone);
    ASSERT_TRUE(RunUntil([&] { return !dialogs.empty(); }, 30));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"No cloud"}));
    // Thirty frames without an answer show that the start-up really waits for the player and does
    // not just take a little longer.
    Frames(30);
    EXPECT_FALSE(InMenu());
    ASSERT_TRUE(Find()->ShowingError());
    ok();
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 10));
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(PreloaderTest, ANoticeThatCannotShowDoesNotHoldStartUp) {
    FailingSignIn();
    dialogShows = false;
    Start(phone);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 30));
    // The notice was still asked for once; only its failure to show lets the start-up go on
    // without an OK.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(log.Contains("[Preloader] The no-connection notice cannot be shown; going on"));
}

TEST_F(PreloaderTest, NoNoticeWithoutASignInAttempt) {
    // A cloud user but nobody remembered: nothing was attempted, so there is nothing to tell.
    Start(phone);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 30));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(Preloader::NoConnectionNoticeDue());
}

TEST_F(PreloaderTest, AFailedFinalSynchronisationOpensTheMenuAllTheSame) {
    SignInOnKit(phone);
    // The player is signed in, so only the synchronisation fails. That counts as a finished report
    // and brings no notice.
    phone.cloud->SetFailing(true);
    Start(phone);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 30));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(PreloaderTest, ReportsThatNeverComeEndWithTheTimeOut) {
    // No mobile services at all: nobody will ever report.
    engine::World::Start("Test");
    Frames(10);
    EXPECT_FALSE(InMenu());
    // One frame longer than the whole time-out passes the limit without a real wait, after ten
    // ordinary frames have shown that the menu does not open early.
    Frame(Preloader::REPORT_TIMEOUT_SECONDS + 1);
    ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 10));
    EXPECT_TRUE(log.Contains("[Preloader] Start-up reports missing after the time-out"));
}

}  // namespace
