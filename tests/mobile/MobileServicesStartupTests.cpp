/*
 * Checks the order in which the services report synchronization and sign-in results at start-up,
 * and how later attempts answer. What is available, whether a player id is stored and who is
 * already signed in decide the path: a stored id makes the sign-in come first, otherwise
 * synchronization leads. A table runs these combinations and compares the full sequence of
 * results, repeats included. Single tests then cover the timing within frames, the stored id,
 * waiting callers and what the log may show.
 */
#include <optional>
#include <string>
#include <vector>

#include "mobile/MobileServices.h"
#include "mobile/MobileTestSupport.h"

using engine::CloudKeyValueStore;
using engine::LocalGameServices;
using mobile_test::MobileTest;

namespace {

// How the cloud store treats a synchronization: it succeeds, reports failure, or gives no answer
// until the timeout.
enum class Sync { Ok, Fail, Hang };

// The state of the device and kits before the start, followed by the result sequence it must lead
// to.
struct StartupCase {
    const char* name;
    bool cloudAvailable;
    bool gamesAvailable;
    bool storedId;
    std::optional<CloudKeyValueStore::AccountStatus> cloudUser;  // none: no cloud user
    // Whether the kit already has a signed-in player before the services start, which is separate
    // from a stored id.
    bool signedInBefore;
    LocalGameServices::SignInAnswer signIn;
    Sync sync;
    // Results in the order they are raised, written as sync: or auth: with true or false.
    // Duplicates count, so a missing or an extra event fails the case.
    std::vector<std::string> expected;
    // Whether an authentication attempt time must be recorded; it stays unset when start-up never
    // tries to sign in.
    bool attemptSet;
};

using Status = CloudKeyValueStore::AccountStatus;
using SignIn = LocalGameServices::SignInAnswer;
constexpr auto Ok = Status::Available;

// With a stored id, a sign-in that fails in the kit gives auth:false twice and then sync:false,
// while missing game services give auth:false once. Without a stored id, a usable cloud user or a
// signed-in player is enough for sync:true; with neither of them both results are false. NoCloud
// reports true for both although nothing was attempted.
const StartupCase CASES[] = {
    {"NoCloud",
     false,
     true,
     true,
     Ok,
     false,
     SignIn::Authenticated,
     Sync::Ok,
     {"sync:true", "auth:true"},
     false},
    {"StoredIdNoGameServices",
     true,
     false,
     true,
     Ok,
     false,
     SignIn::Authenticated,
     Sync::Ok,
     {"auth:false", "sync:false"},
     true},
    {"StoredIdSignedIn",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Authenticated,
     Sync::Ok,
     {"auth:true", "sync:true"},
     true},
    {"StoredIdAuthenticatingFirst",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Authenticating,
     Sync::Ok,
     {"auth:true", "sync:true"},
     true},
    {"StoredIdSignInError",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Error,
     Sync::Ok,
     {"auth:false", "auth:false", "sync:false"},
     true},
    {"StoredIdNotAvailable",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::NotAvailable,
     Sync::Ok,
     {"auth:false", "auth:false", "sync:false"},
     true},
    {"StoredIdOtherStatus",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Unauthenticated,
     Sync::Ok,
     {"auth:false", "auth:false", "sync:false"},
     true},
    {"StoredIdSignInNeverAnswers",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Hang,
     Sync::Ok,
     {"auth:false", "auth:false", "sync:false"},
     true},
    {"StoredIdSyncFails",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Authenticated,
     Sync::Fail,
     {"auth:true", "sync:false", "sync:false"},
     true},
    {"StoredIdSyncNeverAnswers",
     true,
     true,
     true,
     Ok,
     false,
     SignIn::Authenticated,
     Sync::Hang,
     {"auth:true", "sync:false"},
     true},
    {"CloudUserNobodySignedIn",
     true,
     true,
     false,
     Ok,
     false,
     SignIn::Authenticated,
     Sync::Ok,
     {"sync:true", "auth:false"},
     false},
    {"CloudUserAndSignedIn",
     true,
     true,
     false,
     Ok,
     true,
     SignIn::Authenticated,
     Sync::Ok,
     {"sync:true", "auth:true"},
     true},
    {"SignedInWithoutCloudUser",
     true,
     true,
     false,
     std::nullopt,
     true,
     SignIn::Authenticated,
     Sync::Ok,
     {"sync:true", "auth:true"},
     true},
    {"CloudUserWithoutAccount",
     true,
     true,
     false,
     Status::NoAccount,
     false,
     SignIn::Authenticated,
     Sync::Ok,
     {"sync:false", "auth:false"},
     false},
    {"NobodyAtAll",
     true,
     true,
     false,
     std::nullopt,
     false,
     SignIn::Authenticated,
     Sync::Ok,
     {"sync:false", "auth:false"},
     false},
};

class StartupTable : public MobileTest, public ::testing::WithParamInterface<StartupCase> {};

}  // namespace

TEST_P(StartupTable, RaisesTheExactResultSequence) {
    const StartupCase& c = GetParam();
    phone.cloud->SetAvailable(c.cloudAvailable);
    phone.games->SetAvailable(c.gamesAvailable);
    phone.cloud->SetActiveUser(c.cloudUser ? std::optional(CloudKeyValueStore::User{"cloud-1", *c.cloudUser})
                                           : std::nullopt);
    // Comes before the case's sign-in answer is set, so that answer shapes only the attempts made
    // by the services.
    if (c.signedInBefore) SignInOnKit(phone);
    phone.games->SetSignInAnswer(c.signIn);
    phone.cloud->SetFailing(c.sync == Sync::Fail);
    phone.cloud->SetNeverAnswer(c.sync == Sync::Hang);
    UseDevice(phone);
    // The id must be stored before Start, because its presence decides which path start-up takes.
    if (c.storedId) {
        engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, "p-ada");
        engine::Preferences::Save();
    }
    // Recording begins before Start, since without a cloud store the results are raised while the
    // services are being made.
    RecordResults();

    Start(phone);
    Frames(10);
    // Lets the hanging sign-in and synchronization cases run into their timeout; in the other
    // cases it must add no further result.
    PassTimeout();

    EXPECT_EQ(results, c.expected);
    EXPECT_EQ(MobileServices::AuthenticationAttemptTime() != MobileServices::AUTHENTICATION_NEVER_ATTEMPTED,
              c.attemptSet);
    // Whoever subscribes late still learns the first result of each.
    ASSERT_TRUE(MobileServices::StartupSynchronizationResult().has_value());
    ASSERT_TRUE(MobileServices::StartupAuthenticationResult().has_value());
    // Finds the first sync result in the sequence and stops there, because the stored start-up
    // result must equal that one.
    for (const std::string& result : c.expected) {
        if (result.rfind("sync:", 0) == 0) {
            EXPECT_EQ(*MobileServices::StartupSynchronizationResult(), result == "sync:true");
            break;
        }
    }
    for (const std::string& result : c.expected) {
        if (result.rfind("auth:", 0) == 0) {
            EXPECT_EQ(*MobileServices::StartupAuthenticationResult(), result == "auth:true");
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MobileServices, StartupTable, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileTest, WithoutCloudBothResultsComeWhileTheServicesAreBeingMade) {
    phone.cloud->SetAvailable(false);
    RecordResults();
    Start(phone);
    // No frame has run yet. A subscriber that comes after Start has missed both events and depends
    // on the stored results.
    EXPECT_EQ(results, (std::vector<std::string>{"sync:true", "auth:true"}));
    EXPECT_EQ(MobileServices::StartupSynchronizationResult(), true);
    EXPECT_FALSE(phone.games->LocalPlayer().has_value());  // no sign-in was attempted
}

TEST_F(MobileTest, StoredIdWithoutGameServicesAnswersOneFrameAfterStart) {
    phone.games->SetAvailable(false);
    UseDevice(phone);
    engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, "p-ada");
    RecordResults();
    Start(phone);
    EXPECT_TRUE(results.empty());  // the services wait for the first frame
    Frame();
    // One frame is enough, because without game services there is no kit answer to wait for.
    EXPECT_EQ(results, (std::vector<std::string>{"auth:false", "sync:false"}));
}

TEST_F(MobileTest, SignInStoresThePlayerIdAndAFailedOneForgetsIt) {
    UseDevice(phone);
    engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, "p-ada");
    Start(phone);
    Frames(5);
    EXPECT_EQ(engine::Preferences::GetString(MobileServices::AUTH_PLAYER_ID_KEY), "p-ada");
    EXPECT_EQ(MobileServices::PlayerAlias(), "Ada");
    EXPECT_TRUE(MobileServices::GameServicesAuthenticated());

    // The first sign-in succeeded and left its id stored, so this failure has something to forget.
    phone.games->SetSignInAnswer(LocalGameServices::SignInAnswer::Error);
    MobileServices::TryAuthenticate();
    Frames(3);
    // With the id gone, the next start no longer takes the path that signs in first.
    EXPECT_EQ(engine::Preferences::GetString(MobileServices::AUTH_PLAYER_ID_KEY), "");
    EXPECT_EQ(log.At(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("[MobileServices] Auth error: "));
}

TEST_F(MobileTest, AuthenticatingKeepsEveryCallerWaitingUntilTheFinalStatus) {
    phone.cloud->SetAvailable(false);
    phone.games->SetSignInAnswer(LocalGameServices::SignInAnswer::Authenticating);
    Start(phone);
    // Begins after Start, so the start-up results are left out of the sequence below.
    RecordResults();
    std::vector<std::string> answers;
    MobileServices::TryAuthenticate(
        [&](bool ok) { answers.push_back(std::string("first:") + (ok ? "true" : "false")); });
    // Made while the first attempt is still open; both callbacks have to wait and neither may
    // replace the other.
    MobileServices::TryAuthenticate(
        [&](bool ok) { answers.push_back(std::string("second:") + (ok ? "true" : "false")); });
    Frame();
    EXPECT_TRUE(answers.empty());  // Authenticating so far
    EXPECT_TRUE(results.empty());
    // The second frame brings the final status, which answers the callers in the order they asked.
    Frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"first:true", "second:true"}));
    EXPECT_EQ(results, (std::vector<std::string>{"auth:true", "auth:true"}));  // one per attempt's status
}

TEST_F(MobileTest, TryAuthenticateWithoutGameServicesAnswersAtOnceAndChangesNothing) {
    phone.cloud->SetAvailable(false);
    phone.games->SetAvailable(false);
    Start(phone);
    std::optional<bool> answer;
    MobileServices::TryAuthenticate([&](bool ok) { answer = ok; });
    EXPECT_EQ(answer, false);
    MobileServices::TryAuthenticate();  // no callback: nothing at all
    // An attempt without game services is not recorded as one, so code that reads the attempt time
    // still sees that none was made.
    EXPECT_EQ(MobileServices::AuthenticationAttemptTime(), MobileServices::AUTHENTICATION_NEVER_ATTEMPTED);
}

TEST_F(MobileTest, EverySynchronizationAnswersItsCallerThenTheEvent) {
    Start(phone);
    Frames(3);
    RecordResults();
    std::vector<std::string> order;
    auto sub = MobileServices::SynchronizationComplete.Subscribe([&](bool) { order.push_back("event"); });
    MobileServices::TrySynchronize(
        [&](bool ok) { order.push_back(ok ? "callback:true" : "callback:false"); });
    Frames(3);
    // The caller hears the result before the subscribers do; swapping the two would change what a
    // caller can prepare for them.
    EXPECT_EQ(order, (std::vector<std::string>{"callback:true", "event"}));

    phone.cloud->SetAvailable(false);
    std::optional<bool> unavailable;
    MobileServices::TrySynchronize([&](bool ok) { unavailable = ok; });
    EXPECT_EQ(unavailable, false);  // at once, on the calling path
}

TEST_F(MobileTest, IdsAndAliasesNeverReachTheLog) {
    UseDevice(phone);
    engine::Preferences::SetString(MobileServices::AUTH_PLAYER_ID_KEY, "p-ada");
    Start(phone);
    Frames(5);
    // A new cloud user arrives after the sign-in, which makes the services log their user line
    // while id and alias are both known.
    phone.cloud->SetActiveUser(
        CloudKeyValueStore::User{"cloud-secret", CloudKeyValueStore::AccountStatus::Available});
    // Without this the search below could pass merely because no alias was ever set.
    ASSERT_EQ(MobileServices::PlayerAlias(), "Ada");
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("p-ada"), std::string::npos) << line;
        EXPECT_EQ(line.find("Ada"), std::string::npos) << line;
        EXPECT_EQ(line.find("cloud-secret"), std::string::npos) << line;
    }
    // The log says only that the values are present, and it must contain this line, so silence
    // would not pass either.
    EXPECT_TRUE(log.Contains("[MobileServices] UserId: <set> | Alias: <set> | Status: Available"));
}
