/*
 * Checks how the leaderboard list asks for pages of scores, turns the answers into rows and stops
 * asking, with a local game kit answering the queries. A test writes players and scores to the
 * kit's files, signs in, builds the list and steps frames, because requests and answers both move
 * forward with the frames. The list's counters and end flags are then compared with a journal that
 * the fixture fills from the started and ended events. MakeList needs an active scene, so the
 * tests start the app or an empty world before calling it.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/text/RichText.h"
#include "frontend/FrontendTestSupport.h"
#include "frontend/LeaderboardListAdapter.h"

namespace {

using engine::GameServices;
using engine::GameServicesFiles;

// The scores are stored under this id and MakeList asks for it by default; if the two differed,
// the lists would find an empty board.
constexpr const char* kBoard = "sandbox-small-preset";

class LeaderboardListAdapterTest : public frontend_test::FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // The row template has to exist before a list creates its first row. The child names
        // matter: the tests look the labels and the background up by them.
        engine::ObjectTemplates::Register("Score Row", [](engine::GameObject& row) {
            row.AddComponent<engine::ui::RectTransform>();
            for (const char* name : {"BackgroundImage", "TitleText", "RankText", "ScoreText"}) {
                engine::GameObject& child = row.GetScene().CreateObject(name, &row);
                child.AddComponent<engine::ui::RectTransform>();
                // The name is wrapped in a std::string because comparing two C strings with ==
                // compares their addresses, not their text.
                if (std::string(name) == "BackgroundImage") {
                    child.AddComponent<engine::ui::Image>();
                } else {
                    child.AddComponent<engine::ui::Label>();
                }
            }
        });
    }

    // `count` players on the board, best first; the signed-in player "p-ada" is the one at `myRank`
    // (none when 0). Aliases are "Player 1", "Player 2"...
    void Board(int count, int myRank) {
        // Bob is a known player without a score: the ids made below are "p-ada" or "p" and a
        // number, never "p-bob". He must therefore not turn up as a row.
        std::vector<GameServicesFiles::PlayerEntry> players{{"p-ada", "Ada"}, {"p-bob", "Bob"}};
        GameServicesFiles::ScoreTable table;
        for (int rank = 1; rank <= count; ++rank) {
            // With myRank 2 and count 3 the ids are "p1", "p-ada" and "p3". Ada takes over the
            // place of "p2" and is not added to the players a second time.
            const std::string id = rank == myRank ? "p-ada" : "p" + std::to_string(rank);
            if (rank != myRank) players.push_back({id, "Player " + std::to_string(rank)});
            // The score falls by one per rank, from 999 for rank 1 to 995 for rank 5, so no two
            // players tie and the order is fixed.
            table[kBoard][id] = {1000 - rank, 0};
        }
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails later on its own checks.
        ASSERT_TRUE(phone.games->Files().WritePlayers(players));
        ASSERT_TRUE(phone.games->Files().WriteScores(table));
    }

    // Signs in and waits until the leaderboard ids are known, so that the requests a test counts
    // afterwards are those of the list. The order matters: the kit's player is set before the
    // start, and the ids are loaded only once the sign-in has gone through.
    void SignIn() {
        SignInOnKit(phone);
        Start(phone);
        ASSERT_TRUE(RunUntil([] { return MobileServices::GameServicesAuthenticated(); }));
        MobileServices::LoadLeaderboards();
        ASSERT_TRUE(RunUntil([] { return MobileServices::LeaderboardIds().has_value(); }));
    }

    // The list in a 400 x 600 view, rows of 60.
    LeaderboardListAdapter& MakeList(const std::string& board = kBoard) {
        engine::ui::RectTransform& canvas = MakeCanvas();
        engine::ui::RectTransform& view = MakeRect(canvas.gameObject(), "Leaderboard", 400, 600);
        auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollView>();
        // The content starts with no height of its own. The view is 600 high and a row 60, so ten
        // rows fit in it and the second row is on screen without scrolling.
        scroll.content = &MakeRect(view.gameObject(), "Content", 400, 0);
        auto& list = view.gameObject().AddComponent<engine::ui::RecyclingListView>();
        list.rowHeight = 60;
        auto& adapter = view.gameObject().AddComponent<LeaderboardListAdapter>();
        adapter.rowTemplate = "Score Row";
        // The false only stores the id, so no request goes out yet. This lets the two
        // subscriptions below be in place before the first frame raises the first event.
        adapter.SetTargetLeaderboardId(board, false);
        fetches.push_back(adapter.StartedFetching.Subscribe([this] { journal.push_back("started"); }));
        fetches.push_back(adapter.EndedFetching.Subscribe([this] { journal.push_back("ended"); }));
        return adapter;
    }

    // Frames enough for every answer the kit and the list can give.
    void Settle() { Frames(20); }

    // Holds "started" and "ended" in the order the events came, for every list made since it was
    // last cleared.
    std::vector<std::string> journal;
    // Keeps the subscriptions of the lists made by MakeList; their callbacks write to the journal
    // through this fixture.
    std::vector<engine::Subscription> fetches;
};

// The end flags and the number of page requests, by the size and place of the central page. Only the
// central page is served; a previous or next page that fails ends the list on its side.
TEST_F(LeaderboardListAdapterTest, EndFlagsAndRequestCounts) {
    struct Case {
        int players;
        int myRank;
        int rows;
        int requests;
    };
    const Case cases[] = {
        {5, 3, 5, 1},     // fewer than 16: both ends at once
        {16, 4, 16, 2},   // 16 holding rank 1: the top is complete, the next page fails
        {40, 20, 16, 3},  // 16 in the middle: the previous page fails, then the next one
        {15, 8, 15, 1},   // 15 rows: the bottom is complete, and so is the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.players) + " players, rank " + std::to_string(c.myRank));
        Board(c.players, c.myRank);
        // A fresh sign-in per case, after the board is written, as each case ends with Stop.
        SignIn();
        LeaderboardListAdapter& list = MakeList();
        Settle();
        EXPECT_EQ(static_cast<int>(list.Data().size()), c.rows);
        EXPECT_TRUE(list.LoadedAllAtTop());
        EXPECT_TRUE(list.LoadedAllAtBottom());
        EXPECT_EQ(list.RequestsSent(), c.requests);
        EXPECT_FALSE(list.IsFetching());
        // Sixty quiet frames show that a failed side page is not asked for again; a list that
        // retried on each frame would push the count up here.
        Frames(60);
        EXPECT_EQ(list.RequestsSent(), c.requests) << "asks again for pages that cannot come";
        // Each request adds one "started" and one "ended": the case with three requests leaves six
        // entries.
        EXPECT_EQ(journal.size(), static_cast<std::size_t>(2 * c.requests));
        Stop();
        // Without this the next case would count the entries of this one too, and its journal size
        // would not match.
        journal.clear();
        fetches.clear();
    }
}

TEST_F(LeaderboardListAdapterTest, RowsShowAliasRankScoreAndThePlayersOwnColour) {
    Board(3, 2);
    SignIn();
    LeaderboardListAdapter& list = MakeList();
    Settle();
    ASSERT_EQ(list.Data().size(), 3u);
    EXPECT_EQ(list.Data()[0].title, "Player 1");
    EXPECT_EQ(list.Data()[0].rank, "#1");
    EXPECT_EQ(list.Data()[0].score, "999");
    // White in the model for another player's row, against the yellow of the signed-in player's
    // row below.
    EXPECT_EQ(list.Data()[0].color, (engine::ui::Color{1, 1, 1, 1}));
    EXPECT_EQ(list.Data()[1].title, "Ada");
    // This yellow is 255, 235, 4 in bytes: 235 / 255 is 0.92156863 and 4 / 255 is 0.015686275.
    EXPECT_EQ(list.Data()[1].color, (engine::ui::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(list.Data()[2].color, list.parameters.leaderboardEntryColor);

    // The checks above read the models; from here on the test reads the row on screen, to show
    // that the values reach its labels and image.
    const auto* row = list.gameObject().GetComponent<engine::ui::RecyclingListView>()->GetVisible(1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->root);
    EXPECT_EQ(row->root->FindChild("TitleText")->GetComponent<engine::ui::Label>()->Text(), "Ada");
    EXPECT_EQ(row->root->FindChild("RankText")->GetComponent<engine::ui::Label>()->Text(), "#2");
    const engine::ui::Color shown =
        row->root->FindChild("BackgroundImage")->GetComponent<engine::ui::Image>()->color;
    const engine::ui::Color yellow = list.parameters.leaderboardPlayerColor;
    // The alpha is set to 1 before comparing, so the background may be drawn with another opacity,
    // but its red, green and blue have to be the player's colour.
    EXPECT_EQ((engine::ui::Color{shown.r, shown.g, shown.b, 1}), yellow);
}

TEST_F(LeaderboardListAdapterTest, AnAliasIsShownAsTypedNeverAsMarkup) {
    StartWorld();
    LeaderboardListAdapter& list = MakeList();
    engine::GameObject& row = engine::Instantiate("Score Row");
    // The model is made and applied by hand, so no sign-in, board or frame is needed for this
    // test.
    list.UpdateRow(row, list.ModelFor({"p9", "<color=red>Eve</color>", 5, 1}));
    const std::string shown = row.FindChild("TitleText")->GetComponent<engine::ui::Label>()->Text();
    EXPECT_NE(shown, "<color=red>Eve</color>");
    // Stripping the tags gives back the whole alias, tags included. Had the alias gone in as
    // markup, only "Eve" would be left.
    EXPECT_EQ(engine::ui::RichText::StripTags(shown), "<color=red>Eve</color>");
}

// The board has scores and the app runs, but nobody signs in. Both ends must then count as
// reached, with no event raised, so that nothing waits for rows that will not come.
TEST_F(LeaderboardListAdapterTest, WithoutASignedInPlayerNothingIsAskedFor) {
    Board(5, 3);
    Start(phone);
    LeaderboardListAdapter& list = MakeList();
    Settle();
    EXPECT_EQ(list.RequestsSent(), 0);
    EXPECT_TRUE(list.LoadedAllAtTop());
    EXPECT_TRUE(list.LoadedAllAtBottom());
    EXPECT_TRUE(journal.empty());
}

TEST_F(LeaderboardListAdapterTest, AFailedCentralPageIsTriedOncePerReset) {
    Board(5, 3);
    SignIn();
    // Set after the sign-in, so the ids are already loaded and only the score queries fail.
    phone.games->SetScoresAnswer(engine::LocalGameServices::QueryAnswer::Fail);
    LeaderboardListAdapter& list = MakeList();
    Frames(60);
    EXPECT_EQ(list.RequestsSent(), 1);
    EXPECT_TRUE(list.Data().empty());
    EXPECT_TRUE(log.Contains("Failed to load leaderboard scores."));
    phone.games->SetScoresAnswer(engine::LocalGameServices::QueryAnswer::Ok);
    // The toggle starts the list over even though the list was not showing friends before, which
    // allows the one new request: the count goes from 1 to 2.
    list.FriendsOnlyToggled(false);
    Settle();
    EXPECT_EQ(list.RequestsSent(), 2);
    EXPECT_EQ(list.Data().size(), 5u);
}

TEST_F(LeaderboardListAdapterTest, AnAnswerForARequestTheListMovedPastIsDropped) {
    Board(5, 3);
    // Ada's only friend is "p1", so the friends page has two rows and the global one five. The
    // size of the data tells which answer was taken.
    ASSERT_TRUE(phone.games->Files().WriteFriends({{"p-ada", {"p1"}}}));
    SignIn();
    LeaderboardListAdapter& list = MakeList();
    Frame();  // the global page is asked for
    ASSERT_EQ(list.RequestsSent(), 1);
    list.FriendsOnlyToggled(true);  // before the global answer came
    Settle();
    EXPECT_EQ(list.RequestsSent(), 2);
    ASSERT_EQ(list.Data().size(), 2u) << "the friends page: Ada and her one friend";
    // The friend has 999 points and Ada, at rank 3, has 997, so the friend comes first.
    EXPECT_EQ(list.Data()[0].title, "Player 1");
    EXPECT_EQ(list.Data()[1].title, "Ada");
    EXPECT_TRUE(list.FriendsOnly());
}

TEST_F(LeaderboardListAdapterTest, AnswersOfAnotherBoardAreNotTaken) {
    Board(5, 3);
    SignIn();
    LeaderboardListAdapter& list = MakeList();
    Frame();
    ASSERT_TRUE(list.IsFetching());
    // Raised by hand while the list waits for its own page: first a good answer for another board,
    // then a failed one without scores. Taking the first would put "Other" in the list, and taking
    // the second would end the fetch.
    MobileServices::LeaderboardLoaded.Raise("survivor-default-preset", true,
                                            MobileServices::LeaderboardPage::Central,
                                            MobileServices::Scores{{"p7", "Other", 1, 1}});
    MobileServices::LeaderboardLoaded.Raise("", false, MobileServices::LeaderboardPage::Central,
                                            std::nullopt);
    EXPECT_TRUE(list.IsFetching());
    Settle();
    EXPECT_EQ(list.Data().size(), 5u);
}

TEST_F(LeaderboardListAdapterTest, DisablingMidFetchEndsTheFetchAndShowingAgainFetchesAgain) {
    Board(5, 3);
    SignIn();
    // The request stays open, so the list is sure to be still fetching when it is hidden.
    phone.games->SetScoresAnswer(engine::LocalGameServices::QueryAnswer::Hang);
    LeaderboardListAdapter& list = MakeList();
    Frame();
    ASSERT_TRUE(list.IsFetching());
    list.gameObject().SetActive(false);
    EXPECT_FALSE(list.IsFetching());
    // Hiding has to raise "ended" itself, in the same call; a listener that shows a waiting sign
    // would otherwise keep it up.
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "ended"}));
    phone.games->SetScoresAnswer(engine::LocalGameServices::QueryAnswer::Ok);
    PassTimeout();  // the hung request is answered (as failed) while the list is hidden
    list.gameObject().SetActive(true);
    Settle();
    EXPECT_EQ(list.Data().size(), 5u);
    // One request that hung and one made after the list was shown again. The late failure of the
    // first must not count as the answer to the second.
    EXPECT_EQ(list.RequestsSent(), 2);
}

TEST_F(LeaderboardListAdapterTest, TheFirstFetchComesFromTheFrameStepWhenTheIdIsOnlyStored) {
    Board(5, 3);
    SignIn();
    LeaderboardListAdapter& list = MakeList();
    list.SetTargetLeaderboardId(kBoard, false);
    // Storing the id twice, here and in MakeList, still sends nothing until a frame runs, and then
    // only one request goes out.
    EXPECT_EQ(list.RequestsSent(), 0);
    EXPECT_TRUE(journal.empty());
    Settle();
    EXPECT_EQ(list.RequestsSent(), 1);
    // A forced update on an initialised list starts over at once.
    list.SetTargetLeaderboardId("survivor-default-preset", true);
    // No frame lies between the forced update and these checks: the five old rows are gone and the
    // new fetch is running when the call returns.
    EXPECT_TRUE(list.Data().empty());
    EXPECT_TRUE(list.IsFetching());
}

}  // namespace
