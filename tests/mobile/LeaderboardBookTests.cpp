/*
 * Checks how the mobile services keep the list of leaderboards, the player's best score on each
 * board and the pages of scores a screen asks for. Loading the list sends one best query per
 * board, and a completion event follows once they have answered; page requests are answered
 * through a separate event. Most cases run on local game services with scripted answers, where
 * frames must pass before an answer arrives. A second kit holds its answers back, so that
 * overlapping loads can be answered out of order.
 */
#include <optional>
#include <string>
#include <vector>

#include "mobile/MobileServices.h"
#include "mobile/MobileTestSupport.h"

using engine::GameServicesFiles;
using engine::LocalGameServices;
using Page = MobileServices::LeaderboardPage;
using Scope = MobileServices::LeaderboardPlayerScope;
using Time = MobileServices::LeaderboardTimeScope;

namespace {

// One LeaderboardLoaded answer.
struct Answer {
    std::string id;
    bool success = false;
    Page page = Page::Central;
    // Holds a value for a successful page only; a failed answer has no rows at all, which is not
    // the same as an empty page.
    std::optional<MobileServices::Scores> rows;
};

// A signed-in player (Ada) on local game services with three boards and a few scores.
class LeaderboardTest : public mobile_test::MobileTest {
protected:
    // Boards and scores are written before the services start, and the sign-in is made by hand
    // because a start without cloud attempts none. The event subscriptions come last, so the tests
    // record only what they cause themselves.
    void SetUp() override {
        MobileTest::SetUp();
        auto& files = phone.games->Files();
        files.SetDefaultLeaderboards({{"small", "Small"}, {"medium", "Medium"}, {"big", "Big"}});
        GameServicesFiles::ScoreTable scores;
        scores["small"]["p-ada"] = {120, Now()};
        scores["small"]["p-bob"] = {300, Now()};
        scores["medium"]["p-bob"] = {80, Now()};  // Ada has none here
        ASSERT_TRUE(files.WriteScores(scores));
        phone.cloud->SetAvailable(false);
        Start(phone);
        MobileServices::TryAuthenticate();
        Frames(3);
        ASSERT_TRUE(MobileServices::GameServicesAuthenticated());
        _answers = MobileServices::LeaderboardLoaded.Subscribe(
            [this](const std::string& id, bool success, Page page,
                   const std::optional<MobileServices::Scores>& rows) {
                answers.push_back({id, success, page, rows});
            });
        _complete = MobileServices::LeaderboardsLoadComplete.Subscribe([this] { ++completes; });
    }

    static std::int64_t Now() { return std::time(nullptr); }

    // Four frames leave time for the list to answer and for the best queries it sets off.
    void LoadList() {
        MobileServices::LoadLeaderboards();
        Frames(4);
    }

    std::vector<Answer> answers;
    int completes = 0;

private:
    engine::Subscription _answers;
    engine::Subscription _complete;
};

}  // namespace

TEST_F(LeaderboardTest, AListLoadsEveryBoardsBestAndCompletesOnce) {
    LoadList();
    EXPECT_EQ(MobileServices::LeaderboardIds(), (std::vector<std::string>{"small", "medium", "big"}));
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(answers.empty());  // bests are not pages: a list waiting for a page must not take one
    const MobileServices::PersonalScore small = MobileServices::GetPersonalScoreInLeaderboard("small");
    EXPECT_TRUE(small.found);
    // Ada's own 120 is taken, although Bob leads this board with 300.
    EXPECT_EQ(small.best, 120);
    // Bob's 80 is the first row of the page around Ada, who has no score: her best is 0, not his.
    const MobileServices::PersonalScore medium = MobileServices::GetPersonalScoreInLeaderboard("medium");
    EXPECT_TRUE(medium.found);
    EXPECT_EQ(medium.best, 0);
    EXPECT_TRUE(log.Contains("[MobileServices] Player Personal best might not be yet submitted!"));
    EXPECT_TRUE(log.Contains("[MobileServices] Loaded 3 leaderboards."));
}

TEST_F(LeaderboardTest, FailedBestQueriesLeaveTheBestsUnknown) {
    phone.games->SetScoresAnswer(LocalGameServices::QueryAnswer::Fail);
    LoadList();
    // One failure per board: 3. A failed query still counts as answered, otherwise the list would
    // never complete.
    EXPECT_EQ(log.Count("[MobileServices] Failed to load scores: "), 3);
    EXPECT_EQ(completes, 1);
    for (const char* id : {"small", "medium", "big"}) {
        // Unknown is kept apart from a best of 0: found is false here, while a board without a
        // score of hers reports found with 0.
        EXPECT_FALSE(MobileServices::GetPersonalScoreInLeaderboard(id).found) << id;
    }
    EXPECT_TRUE(answers.empty());
}

TEST_F(LeaderboardTest, AMissingConsentOnABestIsAnnouncedWithoutADialog) {
    // Each of the three best queries meets the missing consent, so three failed answers arrive.
    // None may open a dialog, since the player did not ask for a page; the ConsentMissing page
    // case expects one.
    phone.games->SetScoresAnswer(LocalGameServices::QueryAnswer::Consent);
    LoadList();
    ASSERT_EQ(answers.size(), 3u);
    for (const Answer& answer : answers) {
        EXPECT_EQ(answer.id, "");
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.page, Page::Central);
        EXPECT_FALSE(answer.rows.has_value());
    }
    EXPECT_EQ(log.Count("[MobileServices] Will try to ask friends permission!"), 3);
    EXPECT_EQ(dialogs->Count("attention:"), 0);
}

namespace {

// Game services whose answers wait until the test releases them, in any order.
class HeldGameServices final : public engine::GameServices {
public:
    bool IsAvailable() const override { return true; }
    std::optional<Player> LocalPlayer() const override { return Player{"p-ada", "Ada", true}; }
    // Does nothing, because LocalPlayer already reports Ada as signed in; a test with this kit
    // needs no sign-in step.
    void Authenticate() override {}
    void LoadLeaderboards(std::function<void(const LeaderboardsAnswer&)> onAnswer) override {
        lists.push_back(std::move(onAnswer));
    }
    void LoadPlayerCenteredScores(std::string id, ScoreQuery,
                                  std::function<void(const ScoresAnswer&)> onAnswer) override {
        scores.emplace_back(std::move(id), std::move(onAnswer));
    }
    void ReportScore(std::string, std::int64_t, std::function<void(const ReportAnswer&)>) override {}

    // Ids count up from b0, so lists of different lengths share their first ids. That overlap is
    // what could let an old answer land on a new list.
    static LeaderboardsAnswer Boards(int count) {
        LeaderboardsAnswer answer;
        for (int i = 0; i < count; ++i) answer.leaderboards.push_back({"b" + std::to_string(i), "B"});
        return answer;
    }
    // Ada's own score on the board.
    void AnswerScore(std::size_t index, std::int64_t value) {
        // Answers for the board named in the request at this index, with a single row that belongs
        // to Ada.
        ScoresAnswer answer;
        answer.scores = std::vector<Score>{{scores[index].first, "p-ada", "Ada", value, 1}};
        scores[index].second(answer);
    }

    std::vector<std::function<void(const LeaderboardsAnswer&)>> lists;
    std::vector<std::pair<std::string, std::function<void(const ScoresAnswer&)>>> scores;
};

class HeldAnswersTest : public mobile_test::MobileTest {};

}  // namespace

TEST_F(HeldAnswersTest, OverlappingLoadsCountOnlyTheLastOne) {
    auto kit = std::make_shared<HeldGameServices>();
    MobileKits kits = phone.Kits();
    kits.gameServices = kit;
    phone.cloud->SetAvailable(false);
    MobileServices::UseKits(kits);
    MobileServices::RegisterTemplate();
    engine::World::Start("Test");
    int completes = 0;
    auto sub = MobileServices::LeaderboardsLoadComplete.Subscribe([&] { ++completes; });

    MobileServices::LoadLeaderboards();
    // Fills score slots 0 to 2 with b0, b1 and b2 of the first load.
    kit->lists[0](HeldGameServices::Boards(3));  // three best queries go out
    MobileServices::LoadLeaderboards();
    // Fills slots 3 and 4 with b0 and b1 of the second load, which makes five requests in all.
    kit->lists[1](HeldGameServices::Boards(2));  // two more, for the new list
    ASSERT_EQ(kit->scores.size(), 5u);
    // Slots 0 and 1 ask for b0 and b1, ids that the new list has too. Were they matched by id
    // alone, two answers would complete the two-board list and b0 would show 11.
    kit->AnswerScore(0, 11);  // the first load's answers arrive late
    kit->AnswerScore(1, 12);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(MobileServices::GetPersonalScoreInLeaderboard("b0").found);
    // Only slots 3 and 4 count: after both, the load completes once and b0 holds 21.
    kit->AnswerScore(3, 21);
    kit->AnswerScore(4, 22);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(MobileServices::GetPersonalScoreInLeaderboard("b0").best, 21);
    // The last answer of the first load comes after completion and must not raise the event again.
    kit->AnswerScore(2, 13);
    EXPECT_EQ(completes, 1);

    // A list asked for before an earlier one answered wins over it.
    MobileServices::LoadLeaderboards();
    MobileServices::LoadLeaderboards();
    // The newer request, index 3, answers first with one board. The older one then brings four
    // boards and is dropped, so the ids stay at b0 alone.
    kit->lists[3](HeldGameServices::Boards(1));
    kit->lists[2](HeldGameServices::Boards(4));
    EXPECT_EQ(MobileServices::LeaderboardIds(), std::vector<std::string>{"b0"});
}

TEST_F(LeaderboardTest, AFailedListKeepsTheLastOneAndRaisesNothing) {
    LoadList();
    phone.games->SetLeaderboardsAnswer(LocalGameServices::QueryAnswer::Fail);
    LoadList();
    // Still 1 from the first load: a failed list raises no completion, and the bests from before
    // stay readable.
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.Contains("[MobileServices] LoadLeaderboards failed: "));
    EXPECT_EQ(MobileServices::GetPersonalScoreInLeaderboard("small").best, 120);
}

TEST_F(LeaderboardTest, AnEmptyListCompletesNothing) {
    ASSERT_TRUE(phone.games->Files().WriteLeaderboards({}));
    LoadList();
    EXPECT_EQ(MobileServices::LeaderboardIds(), std::vector<std::string>{});
    // With no boards there is no best query whose answer could complete the load, so a screen must
    // not rely on the event for an empty list.
    EXPECT_EQ(completes, 0);
}

TEST_F(LeaderboardTest, BeforeAnyLoadTheBestIsUnknownWithoutAnError) {
    const MobileServices::PersonalScore best = MobileServices::GetPersonalScoreInLeaderboard("small");
    EXPECT_FALSE(best.found);
    // Asking too early is a normal state for a screen, so it may not log an error.
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LeaderboardTest, SignedOutEveryRequestIsRefused) {
    phone.games->SignOut();
    MobileServices::LoadLeaderboards();
    MobileServices::LoadSpecificLeaderboard("small", Page::Central, Scope::Global, Time::AllTime);
    EXPECT_FALSE(MobileServices::GetPersonalScoreInLeaderboard("small").found);
    Frames(4);
    // The three calls above log the refusal once each, the getter included.
    EXPECT_EQ(log.Count("[MobileServices] Player is not yet authorized! Can't load Leaderboards."), 3);
    // Only the page request owes its caller an answer; the refused list load raises no event.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].success);
    EXPECT_EQ(completes, 0);
}

namespace {

// One page request with the kit's scripted answer and the expected result. The name becomes the
// test's suffix, so it has to be unique and made of letters, digits or underscores.
struct PageCase {
    const char* name;
    // False leaves the list unloaded, the only state in which a known board such as small is
    // refused.
    bool listLoaded;
    const char* id;
    Page page;
    Scope scope;
    LocalGameServices::QueryAnswer kit;
    bool success;
    std::size_t rows;
    const char* errorLine;  // empty: no error
    // How many times the friends-permission dialog must have been shown.
    int dialogs;
};

using Q = LocalGameServices::QueryAnswer;

// Row counts come from the fixture's scores: small holds Ada and Bob, so a global page has 2 rows
// and a friends-only page without friends has just Ada's 1. Other pages than the central one fail
// without an error line, as they are not a fault.
const PageCase PAGES[] = {
    {"CentralPage", true, "small", Page::Central, Scope::Global, Q::Ok, true, 2, "", 0},
    {"FriendsOnlyWithoutFriends", true, "small", Page::Central, Scope::FriendsOnly, Q::Ok, true, 1, "", 0},
    {"NoListYet", false, "small", Page::Central, Scope::Global, Q::Ok, false, 0, "Leaderboards not loaded.",
     0},
    {"UnknownBoard", true, "huge", Page::Central, Scope::Global, Q::Ok, false, 0,
     "Leaderboard [huge] is not found!", 0},
    {"PreviousPage", true, "small", Page::PreviousPage, Scope::Global, Q::Ok, false, 0, "", 0},
    {"NextPage", true, "small", Page::NextPage, Scope::Global, Q::Ok, false, 0, "", 0},
    {"KitFails", true, "small", Page::Central, Scope::Global, Q::Fail, false, 0,
     "Failed to load scores: ", 0},
    {"ConsentMissing", true, "small", Page::Central, Scope::FriendsOnly, Q::Consent, false, 0,
     "Will try to ask friends permission!", 1},
    {"KitNeverAnswers", true, "small", Page::Central, Scope::Global, Q::Hang, false, 0,
     "gave no scores in time", 0},
};

class PageTable : public LeaderboardTest, public ::testing::WithParamInterface<PageCase> {};

}  // namespace

TEST_P(PageTable, AnswersEveryRequestExactlyOnce) {
    const PageCase& c = GetParam();
    if (c.listLoaded) LoadList();
    // Taken after the list load, so that only errors caused by the page request are compared.
    const int errorsBefore = log.Errors();
    // Set after the list load too; otherwise the best queries would get the case's answer and add
    // answers of their own.
    phone.games->SetScoresAnswer(c.kit);
    MobileServices::LoadSpecificLeaderboard(c.id, c.page, c.scope, Time::AllTime);
    Frames(4);
    // Needed by the case whose kit never answers. For the others it shows that the timeout does
    // not send a second answer after the first.
    PassTimeout();

    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].id, c.id);
    EXPECT_EQ(answers[0].success, c.success);
    EXPECT_EQ(answers[0].page, c.page);
    EXPECT_EQ(answers[0].rows.has_value(), c.success);
    if (answers[0].rows) {
        EXPECT_EQ(answers[0].rows->size(), c.rows);
    }
    // Tests the first character, so an empty line selects the check that no error was added.
    if (*c.errorLine) {
        EXPECT_TRUE(log.Contains(c.errorLine)) << c.errorLine;
    } else {
        EXPECT_EQ(log.Errors(), errorsBefore);
    }
    EXPECT_EQ(dialogs->Count("attention:$Menu_LeaderboardConflict_PermissionForFriends"), c.dialogs);
}

INSTANTIATE_TEST_SUITE_P(MobileServices, PageTable, ::testing::ValuesIn(PAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, PagesOfOtherPagesAreAnsweredAtOnce) {
    LoadList();
    MobileServices::LoadSpecificLeaderboard("small", Page::NextPage, Scope::Global, Time::AllTime);
    ASSERT_EQ(answers.size(), 1u);  // on the calling path, nothing asked of the kit
    EXPECT_FALSE(answers[0].success);
}

TEST_F(LeaderboardTest, ACentralPageIsCentredOnThePlayerInRankOrder) {
    GameServicesFiles::ScoreTable scores;
    // Gives p-0 1000 points and each following player 10 less, down to 610 for p-39.
    for (int i = 0; i < 40; ++i) scores["big"]["p-" + std::to_string(i)] = {1000 - i * 10, Now()};
    scores["big"]["p-ada"] = {705, Now()};  // between 710 (rank 30) and 700 (rank 31)
    ASSERT_TRUE(phone.games->Files().WriteScores(scores));
    LoadList();
    MobileServices::LoadSpecificLeaderboard("big", Page::Central, Scope::Global, Time::AllTime);
    Frames(3);
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].rows.has_value());
    const MobileServices::Scores& rows = *answers[0].rows;
    ASSERT_EQ(rows.size(), 16u);
    // Ada is ninth of 16 rows, with eight rows above her and seven below.
    EXPECT_EQ(rows[8].playerId, "p-ada");
    EXPECT_EQ(rows[8].scoreRank, 31);
    EXPECT_EQ(rows[8].playerAlias, "Ada");
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].scoreRank, rows[i - 1].scoreRank + 1);
    EXPECT_EQ(MobileServices::GetPersonalScoreInLeaderboard("big").best, 705);
    // Eight ranks above 31 is 23. That is p-22, since ids start at 0, with 1000 - 22 * 10 = 780
    // points.
    EXPECT_EQ(rows[0].ToString(), "[playerId=p-22, playerAlias=, scoreValue=780, scoreRank=23]");
}

TEST_F(LeaderboardTest, AReportRaisesTheStoredBestOnlyWhenItIsHigher) {
    LoadList();
    MobileServices::SubmitLeaderboardScore("small", 100);
    Frames(3);
    // The report itself succeeds, but 100 is below the stored 120 and leaves it alone.
    EXPECT_EQ(MobileServices::GetPersonalScoreInLeaderboard("small").best, 120);
    EXPECT_TRUE(log.Contains(
        "[MobileServices] Request to submit score [100] in leaderboard [small] finished successfully."));
    EXPECT_FALSE(log.Contains("as Personal Best"));

    MobileServices::SubmitLeaderboardScore("small", 150);
    Frames(3);
    EXPECT_EQ(MobileServices::GetPersonalScoreInLeaderboard("small").best, 150);
    EXPECT_TRUE(log.Contains("[MobileServices] Saved score [150] as Personal Best in leaderboard [small]."));
    // Reads the kit's own file, to show that 150 was really sent and not only remembered by the
    // services.
    EXPECT_EQ(phone.games->Files().Scores()->at("small").at("p-ada").value, 150);  // the kit keeps it too
}

TEST_F(LeaderboardTest, AReportOfAnUnknownBoardOrAFailedReportChangesNothing) {
    MobileServices::SubmitLeaderboardScore("small", 500);  // no list yet
    // Checked without a frame: the unknown board is refused on the calling path, before the kit is
    // asked.
    EXPECT_TRUE(log.Contains("[MobileServices] Leaderboard [small] is not found!"));
    LoadList();
    phone.games->SetReportAnswer(LocalGameServices::QueryAnswer::Fail);
    MobileServices::SubmitLeaderboardScore("small", 500);
    Frames(3);
    EXPECT_TRUE(log.Contains("[MobileServices] Request to submit score failed with error: "));
    // 500 would have beaten 120, so the best is raised only after the kit confirms the report, not
    // when it is sent.
    EXPECT_EQ(MobileServices::GetPersonalScoreInLeaderboard("small").best, 120);
}
