/*
 * Follows the offer to link the game to the cloud through its stages: show an overlay,
 * synchronize, sign in, take the overlay down, then wait for the cloud store to report its user.
 * The caller's "authorized" action belongs to the sign-in and its "acquired" action to the user
 * report. The fixture records actions and dialog calls in order, so the tests can compare whole
 * sequences, including those for failures, timeouts, a second offer and a caller that is destroyed
 * midway.
 */
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "mobile/InGameCloudSyncProposition.h"
#include "mobile/MobileServices.h"
#include "mobile/MobileTestSupport.h"

using engine::CloudKeyValueStore;
using engine::LocalGameServices;

namespace {

// Stands in for the menu or the game scene's controller that makes the offer.
class Caller : public engine::Component {};

// Signed out at start (no remembered player, a cloud user), then the player taps "link to cloud".
class OfferTest : public mobile_test::MobileTest {
protected:
    // Brings the services through start-up first and insists that nobody is signed in, then drops
    // the dialog calls made so far. The sequences compared later therefore hold only what the
    // offer itself did.
    void SetUp() override {
        MobileTest::SetUp();
        Start(phone);
        Frames(3);
        ASSERT_EQ(MobileServices::PlayerAlias(), "");
        dialogs->calls.clear();
    }

    Caller& MakeCaller(const std::string& name = "Menu") {
        return engine::SceneManager::Active().CreateObject(name).AddComponent<Caller>();
    }

    void Offer(Caller& caller, const std::string& overlay = "Loading Overlay") {
        InGameCloudSyncProposition::TryCloudSync(
            caller, [this] { actions.push_back("acquired"); }, [this] { actions.push_back("authorized"); },
            InGameCloudSyncProposition::LoadingBarData{nullptr, overlay});
    }

    // The cloud store reports its user again, as it does once the platform account is linked.
    void ReportUser() {
        phone.cloud->SetActiveUser(
            CloudKeyValueStore::User{"cloud-1", CloudKeyValueStore::AccountStatus::Available});
    }

    std::vector<std::string> actions;
    // How the dialog recorder writes the connection error; a failed synchronization, a failed
    // sign-in and a timeout are all expected to show this one.
    const std::string error = "attention:$Menu_Error_LinkConnectionError:close";
};

}  // namespace

TEST_F(OfferTest, WithoutACloudStoreNothingHappens) {
    phone.cloud->SetAvailable(false);
    Caller& caller = MakeCaller();
    Offer(caller);
    Frames(5);
    EXPECT_TRUE(dialogs->calls.empty());
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(InGameCloudSyncProposition::IsRunning());
}

TEST_F(OfferTest, SyncThenSignInThenUserRunsEachActionOnce) {
    Caller& caller = MakeCaller();
    Offer(caller);
    // Checked before any frame runs: the overlay goes up on the calling path, not when the
    // synchronization answers.
    EXPECT_EQ(dialogs->calls, std::vector<std::string>{"show:Loading Overlay"});
    Frames(5);
    EXPECT_EQ(actions, std::vector<std::string>{"authorized"});
    // The overlay is already down here although "acquired" has not run; waiting for the user does
    // not block the screen.
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"show:Loading Overlay", "hide"}));
    ReportUser();
    // The second report must find nobody waiting, or "acquired" would run twice.
    ReportUser();
    EXPECT_EQ(actions, (std::vector<std::string>{"authorized", "acquired"}));
    EXPECT_FALSE(InGameCloudSyncProposition::IsRunning());
    EXPECT_FALSE(InGameCloudSyncProposition::AwaitsUser());
}

TEST_F(OfferTest, AFailedSynchronizationShowsOneErrorAndAsksNoSignIn) {
    phone.cloud->SetFailing(true);
    Caller& caller = MakeCaller();
    Offer(caller);
    Frames(5);
    // The error is shown before the overlay is hidden, and the list comparison fixes that order.
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"show:Loading Overlay", error, "hide"}));
    EXPECT_TRUE(actions.empty());
    // The attempt time is untouched, which shows that the offer stopped at the synchronization and
    // never went on to the sign-in.
    EXPECT_EQ(MobileServices::AuthenticationAttemptTime(), MobileServices::AUTHENTICATION_NEVER_ATTEMPTED);
    EXPECT_TRUE(log.Contains("[InGameCloudSyncProposition] OnMobileCloudSyncFinished => Not success"));
}

TEST_F(OfferTest, AFailedSignInShowsTheErrorAndRunsNoAction) {
    phone.games->SetSignInAnswer(LocalGameServices::SignInAnswer::NotAvailable);
    Caller& caller = MakeCaller();
    Offer(caller);
    Frames(5);
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"show:Loading Overlay", error, "hide"}));
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(log.Contains("[InGameCloudSyncProposition] OnMobileAuthenticate => Not success"));
}

TEST_F(OfferTest, AnAnswerThatNeverComesEndsTheOfferAfterTheTimeout) {
    // Runs the offer twice, each time with another stage silent: first the sign-in hangs while the
    // cloud answers, then the cloud never answers. The timeout must end both the same way.
    for (bool signInHangs : {true, false}) {
        dialogs->calls.clear();
        phone.games->SetSignInAnswer(signInHangs ? LocalGameServices::SignInAnswer::Hang
                                                 : LocalGameServices::SignInAnswer::Authenticated);
        phone.cloud->SetNeverAnswer(!signInHangs);
        Caller& caller = MakeCaller();
        Offer(caller);
        Frames(5);
        // Five frames are enough for an answered offer to take its overlay down, so an offer still
        // running here is waiting for the missing answer.
        EXPECT_TRUE(InGameCloudSyncProposition::IsRunning());
        PassTimeout();
        EXPECT_FALSE(InGameCloudSyncProposition::IsRunning()) << signInHangs;
        EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"show:Loading Overlay", error, "hide"}))
            << signInHangs;
    }
    EXPECT_TRUE(actions.empty());
}

TEST_F(OfferTest, ASecondOfferReplacesTheFirstOnesActionsAndOverlay) {
    Caller& caller = MakeCaller();
    Offer(caller, "First");
    // No frame has passed since the first offer, so it is still under way when this one takes its
    // place. Only the "2" actions may run afterwards.
    InGameCloudSyncProposition::TryCloudSync(
        caller, [this] { actions.push_back("acquired 2"); }, [this] { actions.push_back("authorized 2"); },
        InGameCloudSyncProposition::LoadingBarData{nullptr, "Second"});
    Frames(5);
    ReportUser();
    EXPECT_EQ(actions, (std::vector<std::string>{"authorized 2", "acquired 2"}));
    // The first overlay is taken down when it is replaced, the second when the offer ends.
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"show:First", "hide", "show:Second", "hide"}));
}

TEST_F(OfferTest, TheOfferHearsNoSignInAfterItEnded) {
    Caller& caller = MakeCaller();
    Offer(caller);
    Frames(5);
    dialogs->calls.clear();
    // An error answer would show a dialog if the offer were still listening to sign-in results.
    phone.games->SetSignInAnswer(LocalGameServices::SignInAnswer::Error);
    MobileServices::TryAuthenticate();  // someone else's sign-in, later
    Frames(3);
    EXPECT_TRUE(dialogs->calls.empty());
    EXPECT_EQ(actions, std::vector<std::string>{"authorized"});
}

TEST_F(OfferTest, ActionsOfACallerThatIsGoneNeverRun) {
    Caller& caller = MakeCaller();
    Offer(caller);
    // Destroyed before the first frame, so both actions are still pending when their owner goes.
    engine::Destroy(caller.gameObject());
    Frames(5);  // the menu went away while the offer ran
    ReportUser();
    EXPECT_TRUE(actions.empty());
    // The overlay is not tied to the caller: it still has to come down, and exactly once.
    EXPECT_EQ(dialogs->Count("hide"), 1);
    EXPECT_FALSE(InGameCloudSyncProposition::AwaitsUser());
}

TEST_F(OfferTest, TheAliasStaysOutOfTheOffersLog) {
    Caller& caller = MakeCaller();
    Offer(caller);
    Frames(5);
    ReportUser();
    EXPECT_TRUE(log.Contains("[InGameCloudSyncProposition] OnMobileUserChange => UserChanged to [<player>]"));
    EXPECT_TRUE(log.Contains("[InGameCloudSyncProposition] OnMobileAuthenticate with result [True]"));
    // Ada is the alias this sign-in yields; the log may carry only the placeholder checked above.
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("Ada"), std::string::npos) << line;
}
