/*
 * Keeps the list of leaderboards and the player's best on each, and turns the kit's answers into
 * the services' events. Load replaces the list and then queries each board's best; every answer is
 * stored and counted, and the last one raises LeaderboardsLoadComplete. LoadPage serves a single
 * page request under a deadline, and Submit raises a stored best once the kit accepts the score.
 * Callbacks that touch the book first check a shared life flag, and numbered requests and lists
 * keep answers of older loads out.
 */
#include "mobile/LeaderboardBook.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "mobile/AnswerDeadline.h"
#include "mobile/MobileDialogs.h"
#include "text/LanguagesManager.h"

using engine::GameServices;
using engine::Log;

namespace {

// Works on the error's text alone: either marker anywhere in it is enough.
bool IsConsentError(const std::string& description) {
    return description.find("CONSENT_REQUIRED") != std::string::npos ||
           description.find("26703") != std::string::npos;
}

MobileServices::Scores Rows(const std::vector<GameServices::Score>& scores) {
    MobileServices::Scores rows;
    rows.reserve(scores.size());
    for (const GameServices::Score& score : scores) {
        rows.push_back({score.playerId, score.playerAlias, score.value, score.rank});
    }
    return rows;
}

// Failures pass nullopt for the rows, which differs from a successful page with an empty list.
void Answer(const std::string& id, bool success, MobileServices::LeaderboardPage page,
            const std::optional<MobileServices::Scores>& rows) {
    MobileServices::LeaderboardLoaded.Raise(id, success, page, rows);
}

}  // namespace

void LeaderboardBook::Clear() {
    *_alive = false;
    // Callbacks already under way hold the old flag, now false, and drop their answers. Later
    // requests need a new flag, or they would be dropped too.
    _alive = std::make_shared<bool>(true);
    _boards.reset();
    _order.clear();
    _bests.clear();
    _expected = 0;
    _fetched = 0;
}

void LeaderboardBook::Load(GameServices& kit) {
    // Two loads in a row get, say, 1 and 2; the answer to 1 then finds _listRequest at 2 and is
    // dropped, whichever arrives first.
    const std::uint64_t request = ++_listRequest;
    kit.LoadLeaderboards(
        [this, &kit, request, alive = _alive](const GameServices::LeaderboardsAnswer& answer) {
            // Has to come before any use of a member: the captured flag outlives the book, while
            // `this` may not.
            if (!*alive) return;
            if (request != _listRequest) {
                Log::Info("[MobileServices] A newer leaderboard load is under way; this answer is dropped");
                return;
            }
            // A failed load changes nothing, so an earlier list and its bests remain in use.
            if (answer.error) {
                Log::Info("[MobileServices] LoadLeaderboards failed: " + *answer.error);
                return;
            }
            // Advances only when a list is applied, not when one is requested, so bests of the
            // current list are still accepted while a newer load is pending or after it fails.
            ++_generation;
            _boards.emplace();
            _order.clear();
            _bests.clear();
            const int count = static_cast<int>(answer.leaderboards.size());
            Log::Info("[MobileServices] Loaded " + std::to_string(count) + " leaderboards.");
            // Both counters are set before the first query, because CountAnswer compares them and
            // a kit may answer inside the call.
            _expected = count;
            _fetched = 0;
            for (int i = 0; i < count; ++i) {
                const GameServices::Leaderboard& board = answer.leaderboards[static_cast<std::size_t>(i)];
                (*_boards)[board.id] = board;
                // The map sorts by id, so the kit's own order is kept separately for Ids().
                _order.push_back(board.id);
                Log::Info("[MobileServices] Leaderboard " + std::to_string(i) + ": [id=" + board.id +
                          ", title=" + board.title + "]. Will try to fetch players personal best");
            }
            // Queried after the list is complete, so an answer can never meet a half-built list.
            const std::vector<std::string> ids = _order;
            // Loops over a copy, so a handler that reloads or clears the book during a query
            // cannot invalidate the iteration.
            for (const std::string& id : ids) QueryPersonalBest(kit, id);
        });
}

void LeaderboardBook::QueryPersonalBest(GameServices& kit, const std::string& leaderboardId) {
    if (!Has(leaderboardId)) {
        Log::Error("[MobileServices] Leaderboard [" + leaderboardId + "] not found!");
        // A board that cannot be queried still counts, or the total would never be reached.
        CountAnswer();
        return;
    }
    Log::Info("[MobileServices] Leaderboard [" + leaderboardId + "] Trying to load player centric score!");
    // One entry is requested, as only the player's own score matters here; LoadPage asks for
    // L_ENTRIES_TO_LOAD.
    const GameServices::ScoreQuery query{1, GameServices::TimeScope::AllTime,
                                         GameServices::PlayerScope::FriendsOnly};
    kit.LoadPlayerCenteredScores(
        leaderboardId, query,
        [this, leaderboardId, generation = _generation,
         alive = _alive](const GameServices::ScoresAnswer& answer) {
            if (!*alive) return;
            if (generation != _generation) {
                Log::Info("[MobileServices] A personal best of an earlier leaderboard load is dropped");
                return;
            }
            TakePersonalBest(leaderboardId, answer);
            // Counted after the best is stored, so listeners of the completion event find it in
            // place. Errors count as well, so one failed board does not hold the event back.
            CountAnswer();
        });
}

void LeaderboardBook::TakePersonalBest(const std::string& leaderboardId,
                                       const GameServices::ScoresAnswer& answer) {
    if (answer.error) {
        // The best stays unknown: taking 0 here would make any result look like a new best.
        Log::Error("[MobileServices] Failed to load scores: " + *answer.error);
        if (IsConsentError(*answer.error)) {
            Log::Error("[MobileServices] Will try to ask friends permission!");
            Answer("", false, MobileServices::LeaderboardPage::Central, std::nullopt);
        }
        return;
    }
    // Only the player's own entry is a personal best; a page centred on a player without a score
    // starts with somebody else's.
    std::optional<GameServices::Score> mine = answer.localPlayerScore;
    // The page is searched only when the kit did not name the local player's score itself.
    if (!mine && answer.scores) {
        const std::string me = MobileServices::PlayerId();
        const auto found =
            std::find_if(answer.scores->begin(), answer.scores->end(),
                         [&](const GameServices::Score& score) { return score.playerId == me; });
        if (found != answer.scores->end()) mine = *found;
    }
    if (!mine) {
        Log::Info("[MobileServices] Player Personal best might not be yet submitted!");
        // A stored 0 means the query answered without a score: PersonalBest() then returns {true,
        // 0}, while a board whose query failed gives {false, 0}.
        _bests[leaderboardId] = 0;
        return;
    }
    // Has() is asked first because operator[] would insert an empty board for an unknown id.
    const std::string title = Has(leaderboardId) ? (*_boards)[leaderboardId].title : leaderboardId;
    Log::Info("[MobileServices] Player Personal best loaded for [" + title + "] with score [" +
              std::to_string(mine->value) + "] and rank [" + std::to_string(mine->rank) + "]");
    _bests[leaderboardId] = mine->value;
}

void LeaderboardBook::CountAnswer() {
    ++_fetched;
    // With three boards expected, the third answer raises the event. The test for equality keeps
    // it from being raised again should the count go past that.
    if (_fetched == _expected) MobileServices::LeaderboardsLoadComplete.Raise();
}

void LeaderboardBook::LoadPage(GameServices& kit, const std::string& leaderboardId,
                               MobileServices::LeaderboardPage page,
                               MobileServices::LeaderboardPlayerScope playerScope,
                               MobileServices::LeaderboardTimeScope timeScope) {
    if (!_boards) {
        Log::Error("[MobileServices] Leaderboards not loaded.");
        Answer(leaderboardId, false, page, std::nullopt);
        return;
    }
    if (!Has(leaderboardId)) {
        Log::Error("[MobileServices] Leaderboard [" + leaderboardId + "] is not found!");
        Answer(leaderboardId, false, page, std::nullopt);
        return;
    }
    // Only the central page is ever requested from the kit; any other page is answered at once as
    // a failure.
    if (page != MobileServices::LeaderboardPage::Central) {
        Answer(leaderboardId, false, page, std::nullopt);
        return;
    }
    auto deadline =
        AnswerDeadline::Start(_timers, MobileServices::ANSWER_TIMEOUT_SECONDS, [leaderboardId, page] {
            Log::Error("[MobileServices] Leaderboard [" + leaderboardId + "] gave no scores in time");
            Answer(leaderboardId, false, page, std::nullopt);
        });
    const GameServices::ScoreQuery query{MobileServices::L_ENTRIES_TO_LOAD, timeScope, playerScope};
    // Captures copies and the deadline but not `this`, so unlike the other callbacks it needs no
    // life flag.
    kit.LoadPlayerCenteredScores(
        leaderboardId, query, [leaderboardId, page, deadline](const GameServices::ScoresAnswer& answer) {
            // False when the timeout has already answered; the late scores are then dropped, so a
            // request never gets two events.
            if (!deadline->Settle()) return;
            if (answer.error) {
                Log::Error("[MobileServices] Failed to load scores: " + *answer.error);
                if (IsConsentError(*answer.error)) {
                    Log::Error("[MobileServices] Will try to ask friends permission!");
                    // The dialog comes in addition to the failure event below, which the caller
                    // still receives.
                    MobileDialogs::Current().ShowAttention(
                        LanguagesManager::Localize("$Menu_LeaderboardConflict_PermissionForFriends"), false);
                }
                Answer(leaderboardId, false, page, std::nullopt);
                return;
            }
            // An answer with neither an error nor scores counts as a failure too.
            if (!answer.scores) {
                Answer(leaderboardId, false, page, std::nullopt);
                return;
            }
            // Only logged: a page request does not update the stored bests.
            if (answer.localPlayerScore) {
                Log::Info("[MobileServices] Local Player Score found with Value [" +
                          std::to_string(answer.localPlayerScore->value) + "], Rank [" +
                          std::to_string(answer.localPlayerScore->rank) + "]");
            }
            Answer(leaderboardId, true, page, Rows(*answer.scores));
        });
}

void LeaderboardBook::Submit(GameServices& kit, const std::string& leaderboardId, std::int64_t score) {
    if (!Has(leaderboardId)) {
        Log::Error("[MobileServices] Leaderboard [" + leaderboardId + "] is not found!");
        return;
    }
    kit.ReportScore(
        leaderboardId, score,
        [this, leaderboardId, score, alive = _alive](const GameServices::ReportAnswer& answer) {
            if (!*alive) return;
            if (answer.error) {
                Log::Error("[MobileServices] Request to submit score failed with error: " + *answer.error);
            }
            // The success flag decides, not the absence of an error, so an unsuccessful report
            // without error text also leaves the best alone.
            if (!answer.success) return;
            Log::Info("[MobileServices] Request to submit score [" + std::to_string(score) +
                      "] in leaderboard [" + leaderboardId + "] finished successfully.");
            const auto best = _bests.find(leaderboardId);
            // The best only goes up: with 500 stored, a report of 300 changes nothing and 700
            // replaces it. A board with no known best takes the reported score.
            if (best == _bests.end() || best->second < score) {
                _bests[leaderboardId] = score;
                Log::Info("[MobileServices] Saved score [" + std::to_string(score) +
                          "] as Personal Best in leaderboard [" + leaderboardId + "].");
            }
        });
}

MobileServices::PersonalScore LeaderboardBook::PersonalBest(const std::string& leaderboardId) const {
    const auto found = _bests.find(leaderboardId);
    if (found == _bests.end()) return {false, 0};
    return {true, found->second};
}

std::optional<std::vector<std::string>> LeaderboardBook::Ids() const {
    // No value means that no list was loaded; an empty vector means a loaded list without boards.
    if (!_boards) return std::nullopt;
    return _order;
}
