/*
 * Answers sign-in, leaderboard, score and report requests from the data behind _files, shaped by
 * the scripted answers. The public requests return at once: a hanging one is dropped, any other is
 * queued with LaterFrame, and the queued lambda sees the player, switches and files as they are
 * when it runs. Sign-in comes first, because AnswerSignIn sets the _player that Refusal asks for
 * before anything else is served. Scores and Report ask _files again on each call, and Report
 * hands the whole score table back when a player's best improves.
 */
#include "engine/kits/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/kits/KitScript.h"
#include "engine/kits/LaterFrame.h"

namespace engine {

namespace {

constexpr const char* CONSENT_ERROR = "Friends list consent is missing: CONSENT_REQUIRED (26703)";
constexpr std::int64_t DAY = 24 * 60 * 60;

std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Whatever is not one of the three tested words means Ok. The word "consent" is accepted for each
// query, but only Scores acts on it; leaderboards and reports carry on as with "ok".
LocalGameServices::QueryAnswer QueryFrom(const KitScript& script, std::string_view name) {
    const std::string value = script.Choose(name, {"ok", "fail", "consent", "hang"}, "ok");
    if (value == "fail") return LocalGameServices::QueryAnswer::Fail;
    if (value == "consent") return LocalGameServices::QueryAnswer::Consent;
    if (value == "hang") return LocalGameServices::QueryAnswer::Hang;
    return LocalGameServices::QueryAnswer::Ok;
}

}  // namespace

LocalGameServices::LocalGameServices() : LocalGameServices(engine::Files::UserDataPath() / "games") {}

LocalGameServices::LocalGameServices(std::filesystem::path folder) : _files(std::move(folder)) {}

// Clears the flag that goes to LaterFrame with each queued lambda. Those lambdas hold a bare this,
// so running one after this point would touch a destroyed object.
LocalGameServices::~LocalGameServices() { *_alive = false; }

void LocalGameServices::ApplyScript(const KitScript& script) {
    _available =
        script.Choose("gameServices", {"available", "unavailable", "off"}, "available") == "available";
    const std::string signIn = script.Choose(
        "signIn", {"authenticated", "authenticating", "notAvailable", "unauthenticated", "error", "hang"},
        "authenticated");
    if (signIn == "authenticating") _signIn = SignInAnswer::Authenticating;
    if (signIn == "notAvailable") _signIn = SignInAnswer::NotAvailable;
    if (signIn == "unauthenticated") _signIn = SignInAnswer::Unauthenticated;
    if (signIn == "error") _signIn = SignInAnswer::Error;
    if (signIn == "hang") _signIn = SignInAnswer::Hang;
    _leaderboards = QueryFrom(script, "leaderboards");
    _scores = QueryFrom(script, "scores");
    _report = QueryFrom(script, "report");
    if (script.Has("player")) _playerId = script.Get("player");
}

// The result arrives through AuthStatusChanged, not from this call. Authenticating takes two
// steps: the interim status is raised first, and the final answer is queued from inside that
// lambda. Hang raises nothing.
void LocalGameServices::Authenticate() {
    switch (_signIn) {
        case SignInAnswer::Hang:
            return;
        case SignInAnswer::Authenticating:
            LaterFrame::Run(_alive, [this] {
                AuthStatusChanged.Raise(AuthStatus::Authenticating, std::nullopt);
                LaterFrame::Run(_alive, [this] { AnswerSignIn(); });
            });
            return;
        default:
            LaterFrame::Run(_alive, [this] { AnswerSignIn(); });
            return;
    }
}

// Settles _player before raising, so a handler that calls LocalPlayer sees the state that belongs
// to the status. _signIn is read again here, so a change made since Authenticate counts.
// Authenticated and Authenticating both go on to the player lookup.
void LocalGameServices::AnswerSignIn() {
    switch (_signIn) {
        case SignInAnswer::NotAvailable:
            _player.reset();
            AuthStatusChanged.Raise(AuthStatus::NotAvailable, std::nullopt);
            return;
        case SignInAnswer::Unauthenticated:
            _player.reset();
            AuthStatusChanged.Raise(AuthStatus::Unauthenticated, std::nullopt);
            return;
        case SignInAnswer::Error:
            _player.reset();
            AuthStatusChanged.Raise(AuthStatus::Unauthenticated, std::string("Sign-in failed (scripted)"));
            return;
        default:
            break;
    }
    const std::optional<std::vector<GameServicesFiles::PlayerEntry>> players = _files.Players();
    // Stays empty for an unknown id, an empty player list and an unreadable file; the error text
    // sets the last case apart from the other two.
    std::optional<GameServicesFiles::PlayerEntry> chosen;
    if (players) {
        for (const auto& player : *players) {
            if (_playerId.empty() || player.id == _playerId) {
                chosen = player;
                break;
            }
        }
    }
    if (!chosen) {
        _player.reset();
        AuthStatusChanged.Raise(
            AuthStatus::Unauthenticated,
            std::string(players ? "No such player in players.json" : "The players file cannot be read"));
        return;
    }
    _player = Player{chosen->id, chosen->alias, true};
    AuthStatusChanged.Raise(AuthStatus::Authenticated, std::nullopt);
}

// Returns the reason to refuse, or nullopt to go on. The order decides the message: unavailability
// hides a scripted failure, which hides a missing sign-in. After nullopt _player is set, and
// Scores and Report dereference it without a further test.
std::optional<std::string> LocalGameServices::Refusal(QueryAnswer answer) const {
    if (!_available) return std::string("Game services are not available");
    if (answer == QueryAnswer::Fail) return std::string("The request failed (scripted)");
    if (!_player || !_player->authenticated) return std::string("The player is not signed in");
    return std::nullopt;
}

void LocalGameServices::LoadLeaderboards(std::function<void(const LeaderboardsAnswer&)> onAnswer) {
    // Hang is tested at the call and drops onAnswer uncalled. The other answers are looked at on
    // the later frame, inside the lambda.
    if (_leaderboards == QueryAnswer::Hang) return;
    LaterFrame::Run(_alive, [this, onAnswer = std::move(onAnswer)] {
        LeaderboardsAnswer answer;
        if (auto why = Refusal(_leaderboards)) {
            answer.error = *why;
        } else if (auto boards = _files.Leaderboards()) {
            answer.leaderboards = std::move(*boards);
        } else {
            answer.error = "The leaderboards file cannot be read";
        }
        if (onAnswer) onAnswer(answer);
    });
}

void LocalGameServices::LoadPlayerCenteredScores(std::string leaderboardId, ScoreQuery query,
                                                 std::function<void(const ScoresAnswer&)> onAnswer) {
    if (_scores == QueryAnswer::Hang) return;
    LaterFrame::Run(_alive, [this, id = std::move(leaderboardId), query, onAnswer = std::move(onAnswer)] {
        const ScoresAnswer answer = Scores(id, query);
        if (onAnswer) onAnswer(answer);
    });
}

// Builds a page around the local player: filters the board by time and friends, sorts it, numbers
// the ranks, then cuts out a window of query.count entries.
GameServices::ScoresAnswer LocalGameServices::Scores(const std::string& leaderboardId,
                                                     const ScoreQuery& query) const {
    ScoresAnswer answer;
    if (auto why = Refusal(_scores)) {
        answer.error = *why;
        return answer;
    }
    const std::optional<std::vector<Leaderboard>> boards = _files.Leaderboards();
    const std::optional<GameServicesFiles::ScoreTable> table = _files.Scores();
    const auto friends = _files.Friends();
    const auto consent = _files.Consent();
    // An unreadable friends or consent file fails the query even when it is not limited to
    // friends. The players file is read further down, and losing it costs only the aliases.
    if (!boards || !table || !friends || !consent) {
        answer.error = "The game services' files cannot be read";
        return answer;
    }
    if (std::none_of(boards->begin(), boards->end(),
                     [&](const Leaderboard& b) { return b.id == leaderboardId; })) {
        answer.error = "No leaderboard " + leaderboardId;
        return answer;
    }
    const std::string& me = _player->id;
    if (query.playerScope == PlayerScope::FriendsOnly) {
        // A player without an entry counts as having consented; a recorded false or the scripted
        // Consent answer refuses.
        const auto granted = consent->find(me);
        if (_scores == QueryAnswer::Consent || (granted != consent->end() && !granted->second)) {
            answer.error = CONSENT_ERROR;
            return answer;
        }
    }
    // An empty circle means no filter. A friends-only query puts the player in first, so someone
    // without friends gets just their own score and not the whole board.
    std::vector<std::string> circle;
    if (query.playerScope == PlayerScope::FriendsOnly) {
        circle.push_back(me);
        if (auto found = friends->find(me); found != friends->end()) {
            circle.insert(circle.end(), found->second.begin(), found->second.end());
        }
    }
    const std::int64_t now = UnixNow();
    // Rolling windows, not calendar days: with now at 1,000,000, Today keeps entries from 913,600
    // on and Week from 395,200 on. The minimum value lets any time through for the remaining
    // scopes.
    const std::int64_t since = query.timeScope == TimeScope::Today ? now - DAY
                               : query.timeScope == TimeScope::Week
                                   ? now - 7 * DAY
                                   : std::numeric_limits<std::int64_t>::min();
    std::map<std::string, std::string> aliases;
    if (auto players = _files.Players()) {
        for (const auto& player : *players) aliases[player.id] = player.alias;
    }

    std::vector<Score> ranked;
    if (auto board = table->find(leaderboardId); board != table->end()) {
        for (const auto& [player, entry] : board->second) {
            if (entry.time < since) continue;
            if (!circle.empty() && std::find(circle.begin(), circle.end(), player) == circle.end()) continue;
            // For an id that is not among the players, operator[] inserts and yields an empty
            // alias. The rank of 0 is replaced after sorting.
            ranked.push_back(Score{leaderboardId, player, aliases[player], entry.value, 0});
        }
    }
    // Higher values come first; the id breaks ties, so equal scores keep the same order from call
    // to call.
    std::sort(ranked.begin(), ranked.end(), [](const Score& a, const Score& b) {
        return a.value != b.value ? a.value > b.value : a.playerId < b.playerId;
    });
    // Ranks are positions in the filtered list, so they are relative to the chosen friends and
    // time span. Equal scores still get different ranks: 90, 90, 70 become 1, 2, 3.
    for (std::size_t i = 0; i < ranked.size(); ++i) ranked[i].rank = static_cast<std::int64_t>(i) + 1;

    const auto mine =
        std::find_if(ranked.begin(), ranked.end(), [&](const Score& s) { return s.playerId == me; });
    // A negative count becomes 0 first, since converting it directly to an unsigned size would
    // give a huge number. With 0 the page is empty, but localPlayerScore is still filled in.
    const std::size_t count = static_cast<std::size_t>(std::max(query.count, 0));
    std::size_t start = 0;
    if (mine != ranked.end()) {
        const std::size_t at = static_cast<std::size_t>(mine - ranked.begin());
        // Centres the window on the player, then pulls it back from the end of the list. With 10
        // entries, a count of 5 and the player at index 8, start is 8 - 2 = 6, then min(6, 5) = 5,
        // which gives indexes 5 to 9. A player whom the filters left out keeps start at 0, the top
        // of the list.
        start = at > count / 2 ? at - count / 2 : 0;
        if (ranked.size() >= count) start = std::min(start, ranked.size() - count);
        answer.localPlayerScore = *mine;
    }
    const std::size_t end = std::min(ranked.size(), start + count);
    answer.scores = std::vector<Score>(ranked.begin() + static_cast<std::ptrdiff_t>(std::min(start, end)),
                                       ranked.begin() + static_cast<std::ptrdiff_t>(end));
    return answer;
}

void LocalGameServices::ReportScore(std::string leaderboardId, std::int64_t score,
                                    std::function<void(const ReportAnswer&)> onAnswer) {
    if (_report == QueryAnswer::Hang) return;
    LaterFrame::Run(_alive, [this, id = std::move(leaderboardId), score, onAnswer = std::move(onAnswer)] {
        const ReportAnswer answer = Report(id, score);
        if (onAnswer) onAnswer(answer);
    });
}

GameServices::ReportAnswer LocalGameServices::Report(const std::string& leaderboardId,
                                                     std::int64_t score) const {
    // Friends-list consent has no bearing on a report, so Consent is handled as Ok.
    if (auto why = Refusal(_report == QueryAnswer::Consent ? QueryAnswer::Ok : _report)) return {false, *why};
    const std::optional<std::vector<Leaderboard>> boards = _files.Leaderboards();
    std::optional<GameServicesFiles::ScoreTable> table = _files.Scores();
    if (!boards || !table) return {false, "The game services' files cannot be read"};
    if (std::none_of(boards->begin(), boards->end(),
                     [&](const Leaderboard& b) { return b.id == leaderboardId; })) {
        return {false, "No leaderboard " + leaderboardId};
    }
    // Like a real board, only a player's best counts.
    auto& entries = (*table)[leaderboardId];
    const auto found = entries.find(_player->id);
    // A score that is not higher succeeds without a write, so the stored time remains that of the
    // best: with 500 stored, another 500 changes nothing, while 501 replaces both value and time.
    // Scores compares that time with its Today and Week limits.
    if (found == entries.end() || score > found->second.value) {
        entries[_player->id] = {score, UnixNow()};
        if (!_files.WriteScores(*table)) return {false, "The scores file cannot be written"};
    }
    return {true, std::nullopt};
}

// Changes only the signed-in player's entry and writes the whole map back. Returns false when
// nobody is signed in, or when the consent file cannot be read or written.
bool LocalGameServices::SetFriendsConsent(bool granted) {
    if (!_player) return false;
    std::optional<std::map<std::string, bool>> consent = _files.Consent();
    if (!consent) return false;
    (*consent)[_player->id] = granted;
    return _files.WriteConsent(*consent);
}

}  // namespace engine
