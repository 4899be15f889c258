/*
 * Exercises a folder-backed games service: scripted sign-in, players, leaderboards, scores,
 * friends and consent. Requests are answered through the shared scheduler, so each test starts
 * one, ticks a few frames and then reads the answer its callback stored. Scores and leaderboards
 * need a signed-in player, which is why most tests sign in first. State lives in JSON files under
 * the "games" folder, so a second instance on that folder sees the same data and a test can damage
 * or prepare the files directly.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/kits/KitScript.h"
#include "engine/kits/LocalGameServices.h"
#include "support/LogRecorder.h"
#include "support/TempFolder.h"

using engine::GameServices;
using engine::GameServicesFiles;
using engine::LocalGameServices;

namespace {

using Status = GameServices::AuthStatus;

class LocalGameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scheduler::Reset();
        // Ada comes first in the list and is therefore the player who signs in when no id has been
        // chosen.
        kit.Files().SetDefaultPlayers({{"p-ada", "Ada"}, {"p-bob", "Bob"}, {"p-cy", "Cy"}});
        kit.Files().SetDefaultLeaderboards({{"board", "Board"}});
        _status =
            kit.AuthStatusChanged.Subscribe([this](Status status, const std::optional<std::string>& error) {
                // Each status event becomes one short text, such as "Authenticated" or
                // "Unauthenticated:error", so whole sequences can be compared at once.
                statuses.push_back(std::string(GameServices::Name(status)) + (error ? ":error" : ""));
            });
    }
    void TearDown() override { engine::Scheduler::Reset(); }

    static void Ticks(int count) {
        for (int i = 0; i < count; ++i) engine::Scheduler::Tick();
    }
    void SignIn() {
        kit.Authenticate();
        Ticks(3);
        // A failed ASSERT here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_TRUE(kit.LocalPlayer().has_value());
    }
    std::optional<GameServices::ScoresAnswer> Scores(GameServices& services, GameServices::ScoreQuery query) {
        std::optional<GameServices::ScoresAnswer> answer;
        services.LoadPlayerCenteredScores("board", query,
                                          [&](const GameServices::ScoresAnswer& a) { answer = a; });
        // Two ticks suffice for an answer, because a wait begun now is first looked at on the next
        // tick. An empty result means that no answer came, not that the request failed.
        Ticks(2);
        return answer;
    }
    static std::int64_t Now() { return std::time(nullptr); }

    // Declared before the kit because the kit's initialiser uses this folder, and members are
    // built in order of declaration.
    TempFolder temp;
    LocalGameServices kit{temp / "games"};
    std::vector<std::string> statuses;
    test_support::LogRecorder log;

private:
    // Declared last so that it is destroyed first: the subscription ends before the kit and the
    // status list that its callback writes to.
    engine::Subscription _status;
};

}  // namespace

TEST_F(LocalGameServicesTest, EachScriptedSignInAnswersOnALaterFrame) {
    using Answer = LocalGameServices::SignInAnswer;
    const std::vector<std::pair<Answer, std::vector<std::string>>> cases = {
        {Answer::Authenticated, {"Authenticated"}},
        {Answer::Authenticating, {"Authenticating", "Authenticated"}},
        {Answer::NotAvailable, {"NotAvailable"}},
        {Answer::Unauthenticated, {"Unauthenticated"}},
        {Answer::Error, {"Unauthenticated:error"}},
        {Answer::Hang, {}},
    };
    for (const auto& [answer, expected] : cases) {
        statuses.clear();
        // Signing out makes each case start without a player, so the final check cannot pass on
        // the sign-in of the case before.
        kit.SignOut();
        kit.SetSignInAnswer(answer);
        kit.Authenticate();
        // Neither signing out nor starting a sign-in may raise a status in the same frame.
        EXPECT_TRUE(statuses.empty());
        Ticks(4);
        EXPECT_EQ(statuses, expected);
        // The size is tested first because the hanging case expects no statuses, and back() on an
        // empty vector is undefined.
        EXPECT_EQ(kit.LocalPlayer().has_value(), expected.size() && expected.back() == "Authenticated");
    }
}

TEST_F(LocalGameServicesTest, ThePlayerComesFromTheSharedPlayersFile) {
    SignIn();
    EXPECT_EQ(kit.LocalPlayer()->alias, "Ada");  // the first one by default
    // Choosing another id takes effect through a new sign-in, here without signing out first.
    kit.SetPlayerId("p-bob");
    SignIn();
    EXPECT_EQ(kit.LocalPlayer()->id, "p-bob");
    EXPECT_TRUE(engine::Files::Exists(temp / "games" / "players.json"));

    // An id that is not in the players file fails the sign-in and also drops Bob, who was signed
    // in until then.
    kit.SetPlayerId("p-nobody");
    kit.Authenticate();
    Ticks(2);
    EXPECT_EQ(statuses.back(), "Unauthenticated:error");
    EXPECT_FALSE(kit.LocalPlayer().has_value());
}

TEST_F(LocalGameServicesTest, DamagedStateFilesFailTheirRequestsAndAreLeftAsTheyAre) {
    // Three kinds of damage: text that ends before its closing brace, a list where an object
    // belongs, and an object where the list of players belongs.
    const std::vector<std::pair<std::string, std::string>> damage = {
        {"players.json", "{\"players\": [{\"alias\": \"no id\"}]"},
        {"players.json", "[1, 2]"},
        {"players.json", "{\"players\": {\"id\": \"x\"}}"},
    };
    for (const auto& [file, text] : damage) {
        ASSERT_TRUE(engine::Files::WriteAtomic(temp / "games" / file, text));
        // Clearing the log makes sure that the message found below belongs to this case.
        log.lines.clear();
        kit.Authenticate();
        Ticks(2);
        EXPECT_EQ(statuses.back(), "Unauthenticated:error") << text;
        EXPECT_TRUE(log.Contains("[GameServices] players.json is damaged")) << text;
        // The file must still hold the same text: a damaged file is neither repaired nor
        // overwritten with the defaults.
        EXPECT_EQ(engine::Files::ReadFile(temp / "games" / file), text);
    }
    // With the damaged file gone the default players apply again, so the sign-in works.
    ASSERT_TRUE(engine::Files::Remove(temp / "games" / "players.json"));
    SignIn();
    for (const char* file : {"scores.json", "friends.json", "consent.json", "leaderboards.json"}) {
        // One text serves all four files because its numbers stand where each of them needs a list
        // or an object. A friends-only query reads all four, so damage to any one of them makes it
        // fail.
        ASSERT_TRUE(engine::Files::WriteAtomic(temp / "games" / file, "{\"board\": 7, \"leaderboards\": 3}"));
        std::optional<GameServices::ScoresAnswer> answer =
            Scores(kit, {1, GameServices::TimeScope::AllTime, GameServices::PlayerScope::FriendsOnly});
        ASSERT_TRUE(answer.has_value()) << file;
        EXPECT_TRUE(answer->error.has_value()) << file;
        // Removed again so that the next round has just one damaged file.
        ASSERT_TRUE(engine::Files::Remove(temp / "games" / file));
    }
}

TEST_F(LocalGameServicesTest, TwoInstancesOnOneFolderShareScores) {
    SignIn();
    LocalGameServices tablet(temp / "games");
    tablet.Files().SetDefaultLeaderboards({{"board", "Board"}});
    // No default players are set on this instance; it finds Bob in the players file that the first
    // kit's sign-in left in the shared folder.
    tablet.SetPlayerId("p-bob");
    tablet.Authenticate();
    Ticks(2);
    std::optional<GameServices::ReportAnswer> reported;
    tablet.ReportScore("board", 90, [&](const GameServices::ReportAnswer& a) { reported = a; });
    Ticks(2);
    ASSERT_TRUE(reported && reported->success);
    // The kit is signed in as Ada, so the board now holds 90 for Bob and 40 for Ada.
    kit.ReportScore("board", 40, [](const GameServices::ReportAnswer&) {});
    Ticks(2);
    kit.ReportScore("board", 30, [](const GameServices::ReportAnswer&) {});  // lower: the best stays
    Ticks(2);

    std::optional<GameServices::ScoresAnswer> page =
        Scores(kit, {16, GameServices::TimeScope::AllTime, GameServices::PlayerScope::Global});
    ASSERT_TRUE(page && page->scores);
    ASSERT_EQ(page->scores->size(), 2u);
    EXPECT_EQ((*page->scores)[0].playerAlias, "Bob");
    EXPECT_EQ((*page->scores)[1].value, 40);
    // Bob's 90 takes rank 1, which leaves rank 2 for Ada's 40; had the 30 replaced it, the value
    // check above would fail.
    EXPECT_EQ(page->localPlayerScore->rank, 2);
}

TEST_F(LocalGameServicesTest, FriendsScopeTimeScopeAndConsent) {
    GameServicesFiles::ScoreTable scores;
    // Each entry is a value and a time in seconds: Ada's is ten days old, Bob's is new and Cy's is
    // three days old.
    scores["board"]["p-ada"] = {10, Now() - 10 * 24 * 3600};
    scores["board"]["p-bob"] = {20, Now()};
    scores["board"]["p-cy"] = {30, Now() - 3 * 24 * 3600};
    ASSERT_TRUE(kit.Files().WriteScores(scores));
    ASSERT_TRUE(kit.Files().WriteFriends({{"p-ada", {"p-bob"}}}));
    SignIn();
    using T = GameServices::TimeScope;
    using P = GameServices::PlayerScope;
    // Pages run from the highest value down: 30, 20, 10. Friends-only keeps Bob and Ada herself, a
    // week drops Ada's ten-day-old score, and today drops Cy's as well.
    const std::vector<std::tuple<T, P, std::vector<std::string>>> cases = {
        {T::AllTime, P::Global, {"p-cy", "p-bob", "p-ada"}},
        {T::AllTime, P::FriendsOnly, {"p-bob", "p-ada"}},
        {T::Week, P::Global, {"p-cy", "p-bob"}},
        {T::Today, P::Global, {"p-bob"}},
    };
    for (const auto& [time, players, expected] : cases) {
        std::optional<GameServices::ScoresAnswer> page = Scores(kit, {16, time, players});
        ASSERT_TRUE(page && page->scores);
        std::vector<std::string> ids;
        for (const auto& score : *page->scores) ids.push_back(score.playerId);
        EXPECT_EQ(ids, expected) << GameServices::Name(time) << " " << GameServices::Name(players);
    }

    ASSERT_TRUE(kit.SetFriendsConsent(false));
    std::optional<GameServices::ScoresAnswer> refused = Scores(kit, {16, T::AllTime, P::FriendsOnly});
    ASSERT_TRUE(refused && refused->error);
    // The refusal arrives as an answer with an error text, and callers can recognise it by this
    // marker.
    EXPECT_NE(refused->error->find("CONSENT_REQUIRED"), std::string::npos);
    EXPECT_FALSE(Scores(kit, {16, T::AllTime, P::Global})->error.has_value());  // the world still shows
}

TEST_F(LocalGameServicesTest, RequestsNeedASignedInPlayerAndFollowTheScript) {
    std::optional<GameServices::LeaderboardsAnswer> list;
    kit.LoadLeaderboards([&](const GameServices::LeaderboardsAnswer& a) { list = a; });
    Ticks(2);
    // Before any sign-in the request is still answered, but with an error.
    ASSERT_TRUE(list && list->error);
    SignIn();

    engine::KitScript script =
        engine::KitScript::Parse("leaderboards=hang,scores=fail,gameServices=unavailable");
    kit.ApplyScript(script);
    EXPECT_FALSE(kit.IsAvailable());
    list.reset();
    kit.LoadLeaderboards([&](const GameServices::LeaderboardsAnswer& a) { list = a; });
    Ticks(5);
    // A hanging request gives neither a list nor an error, however many frames pass.
    EXPECT_FALSE(list.has_value());
    kit.ApplyScript(engine::KitScript::Parse("scores=fail"));
    std::optional<GameServices::ScoresAnswer> failed =
        Scores(kit, {1, GameServices::TimeScope::AllTime, GameServices::PlayerScope::Global});
    ASSERT_TRUE(failed && failed->error);
    kit.ApplyScript(engine::KitScript::Parse(""));
    // The old answer is cleared so that it cannot be taken for a new one. The script no longer
    // mentions leaderboards, so the request that hung before is answered again.
    list.reset();
    kit.LoadLeaderboards([&](const GameServices::LeaderboardsAnswer& a) { list = a; });
    Ticks(2);
    ASSERT_TRUE(list && !list->error);
    EXPECT_EQ(list->leaderboards.size(), 1u);
}

TEST_F(LocalGameServicesTest, NoAnswerAfterTheKitIsGone) {
    bool answered = false;
    {
        LocalGameServices gone(temp / "games");
        gone.Authenticate();
        // Both a sign-in and a request are pending when the kit goes out of scope; the flag lives
        // outside that scope, so a late callback could still set it.
        gone.LoadLeaderboards([&](const GameServices::LeaderboardsAnswer&) { answered = true; });
    }
    Ticks(3);
    EXPECT_FALSE(answered);
}
