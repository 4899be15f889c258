/*
 * Fills a recycling list with leaderboard scores, one page at a time. Update watches how near the
 * visible rows are to either end of the data and starts a fetch routine, which sends a request and
 * then waits frame by frame. The answer arrives through the LeaderboardLoaded subscription, which
 * stores the rows and clears the flag the routine waits on. The routine then turns the rows into
 * models and adds them at the start or end of the bound data. A fetch can be cut short at each
 * wait, so unanswered requests are counted apart from the fetch's own state.
 */
#include "frontend/LeaderboardListAdapter.h"

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/text/RichText.h"
#include "frontend/FrontendText.h"

using engine::Log;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A child found by a path of names ("Row/TitleText"), or null.
engine::GameObject* FindPath(engine::GameObject& root, std::string_view path) {
    // For "Row/TitleText" the first pass finds "Row" and leaves "TitleText"; the second finds that
    // and leaves nothing. A missing child ends the walk with null, and an empty path gives the
    // root itself.
    engine::GameObject* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Null when either the child or the component is missing, so a row template may leave out views.
template <class T>
T* ViewAt(engine::GameObject& row, std::string_view path) {
    engine::GameObject* object = FindPath(row, path);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

void LeaderboardListAdapter::Awake() {
    // Kept for the adapter's whole life, not only while enabled: every request is answered once, and an
    // answer that came while the list was hidden must still be taken off the books.
    _loaded = MobileServices::LeaderboardLoaded.Subscribe(
        [this](const std::string& id, bool success, Page page,
               const std::optional<MobileServices::Scores>& rows) {
            OnLeaderboardLoaded(id, success, page, rows);
        });
}

void LeaderboardListAdapter::Start() {
    engine::ui::RecyclingListView* list = List();
    if (!list) {
        Log::Error("[LeaderboardListAdapter] No list view to show the scores in");
        return;
    }
    // Both callbacks are set before Bind, so that rows made once the list is bound can be created
    // and filled.
    list->createRow = [this](engine::ui::RectTransform& content) -> engine::GameObject* {
        return &engine::Instantiate(rowTemplate, &content.gameObject());
    };
    list->updateRow = [this](engine::GameObject& row, int itemIndex) {
        if (_data.Contains(itemIndex)) UpdateRow(row, _data.At(itemIndex));
    };
    list->Bind(_data);
}

// A failed central page marks neither end as reached, so this lets an empty list try once more
// each time it is shown.
void LeaderboardListAdapter::OnEnable() { _initialFetchTriesCount = 0; }

void LeaderboardListAdapter::OnDisable() {
    // The routine is stopped before its state is cleared, so it cannot resume on cleared state.
    // The unanswered counts stay, as a request already sent can still be answered.
    _fetchRoutine.Stop();
    _fetchRoutine = {};
    AbandonFetch();
}

// The subscribed callback holds this adapter's pointer, so it must not outlive it.
void LeaderboardListAdapter::OnDestroy() { _loaded.Reset(); }

engine::ui::RecyclingListView* LeaderboardListAdapter::List() const {
    if (engine::ui::RecyclingListView* list = listView.Get()) return list;
    return gameObject().GetComponent<engine::ui::RecyclingListView>();
}

bool LeaderboardListAdapter::IsInitialized() const {
    const engine::ui::RecyclingListView* list = List();
    return list && list->IsInitialized();
}

void LeaderboardListAdapter::SetTargetLeaderboardId(const std::string& leaderboardId, bool forceUpdate) {
    _leaderboardId = leaderboardId;
    // Without a forced update, or before the list is initialized, only the id changes: rows
    // already loaded stay, and the next fetch uses the new id.
    if (forceUpdate && IsInitialized()) ResetList();
}

void LeaderboardListAdapter::FriendsOnlyToggled(bool friendsOnlyOn) {
    _friendsOnly = friendsOnlyOn;
    if (IsInitialized()) ResetList();
}

// Starts over with the central page. As the try count is back at 0, Update may send one more
// central request if this one fails, and then stops. A running fetch is replaced, so listeners can
// get StartedFetching twice with no EndedFetching between.
void LeaderboardListAdapter::ResetList() {
    _data.Reset({});
    _loadedAllAtBottom = false;
    _fetching = false;
    _loadedAllAtTop = false;
    _initialFetchTriesCount = 0;
    StartPreFetching(_leaderboardId, PAGE_SIZE, true, false);
}

void LeaderboardListAdapter::Update() {
    if (!IsInitialized() || _fetching || (_loadedAllAtTop && _loadedAllAtBottom)) return;
    const engine::ui::RecyclingListView& list = *List();
    const int count = _data.Count();
    // With no visible rows, the list counts as near the top with all its items below.
    bool nearTop = true;
    int itemsBelow = count;
    if (const int visible = list.VisibleCount(); visible > 0) {
        nearTop = list.GetVisible(0)->itemIndex <= PAGE_SIZE - 1;
        // With 40 items and 24 as the last visible index, 15 are below, which is near enough to
        // fetch the next page; at index 23 there are 16, and it waits.
        itemsBelow = count - 1 - list.GetVisible(visible - 1)->itemIndex;
    }
    if (!MobileServices::GameServicesAvailable() || MobileServices::PlayerAlias().empty()) {
        // Marking both ends makes Update return early from now on; only ResetList clears the
        // marks.
        _loadedAllAtTop = true;
        _loadedAllAtBottom = true;
        return;
    }
    if (count > 0) {
        // The top goes first when both ends are near. The bottom gets its turn once that fetch has
        // ended, as only one runs at a time.
        if (nearTop && !_loadedAllAtTop) {
            StartPreFetching(_leaderboardId, PAGE_SIZE, false, true);
        } else if (itemsBelow <= PAGE_SIZE - 1 && !_loadedAllAtBottom) {
            StartPreFetching(_leaderboardId, PAGE_SIZE, false, false);
        }
        return;
    }
    if (_initialFetchTriesCount <= 0) {
        ++_initialFetchTriesCount;
        StartPreFetching(_leaderboardId, PAGE_SIZE, true, false);
    }
}

void LeaderboardListAdapter::StartPreFetching(const std::string& leaderboardId, int count, bool initialFetch,
                                              bool fetchPrevious) {
    // Set before the event, so a listener that asks IsFetching gets true, and before the routine
    // starts, so that a routine which finishes at once can clear it.
    _fetching = true;
    _fetchingLeaderbordId = leaderboardId;
    StartedFetching.Raise();
    _fetchRoutine.Stop();
    // A stopped fetch may have been waiting for an answer; that answer is no longer this list's.
    _requestInProgress = false;
    _awaited.reset();
    _fetchRoutine = StartRoutine([this, leaderboardId, count, initialFetch, fetchPrevious] {
        return FetchItemModelsFromServer(leaderboardId, count, initialFetch, fetchPrevious);
    });
    // Nothing starts on a hidden object: the fetch must not stay "under way" for ever.
    if (_fetching && !_fetchRoutine.IsRunning()) AbandonFetch();
}

// The id is taken by value because the coroutine outlives the call that starts it: a reference
// could dangle after the first wait. The count is only logged and does not limit the request.
engine::Task<> LeaderboardListAdapter::FetchItemModelsFromServer(std::string leaderboardId, int count,
                                                                 bool initialFetch, bool fetchPrevious) {
    Log::Info(std::string("Fetching page (initial=") + TrueFalse(initialFetch) +
              ", leaderboardId=" + leaderboardId + ", prev=" + TrueFalse(fetchPrevious) +
              ") count=" + std::to_string(count) + ", friendsOnly=" + TrueFalse(_friendsOnly));
    const Page page = initialFetch ? Page::Central : fetchPrevious ? Page::PreviousPage : Page::NextPage;
    // The key does not hold the player scope, and neither does the answer. After a switch to
    // friends only, a late global answer for the same board and page would look like the new one,
    // hence the wait below.
    const std::pair<std::string, Page> key{leaderboardId, page};
    // An earlier request of this board and page is still out: its answer must not be taken for ours.
    while (_unanswered[key] > 0) co_await engine::NextFrame();

    // All of this is set before the request goes out, because the answer might come during the
    // call itself. Without the count it would be ignored as foreign, and the routine would wait
    // on.
    _requestInProgress = true;
    _lastRequestScores.clear();
    _lastRequestSuccess = false;
    _awaited = key;
    ++_unanswered[key];
    ++_requestsSent;
    MobileServices::LoadSpecificLeaderboard(leaderboardId, page,
                                            _friendsOnly ? MobileServices::LeaderboardPlayerScope::FriendsOnly
                                                         : MobileServices::LeaderboardPlayerScope::Global,
                                            MobileServices::LeaderboardTimeScope::AllTime);
    while (_requestInProgress) co_await engine::NextFrame();
    Log::Info("Request from server finished, continue setting up [" + leaderboardId + "]");

    std::vector<MyListItemModel> models;
    if (_lastRequestSuccess) {
        const int rows = static_cast<int>(_lastRequestScores.size());
        if (page == Page::Central || page == Page::PreviousPage) {
            bool holdsFirst = false;
            for (const MobileServices::LeaderboardScore& score : _lastRequestScores) {
                // A rank below 2 means the page reaches the top of the board. Sixteen rows ranked
                // 5 to 20 leave the top open; ranks 1 to 16, or just 9 rows, close it.
                holdsFirst = holdsFirst || score.scoreRank < 2;
            }
            if (rows < PAGE_SIZE || holdsFirst) _loadedAllAtTop = true;
        }
        // Only a full page leaves the bottom open: 16 rows may have more after them, 15 do not. An
        // empty central page closes both ends.
        if ((page == Page::Central || page == Page::NextPage) && rows <= PAGE_SIZE - 1)
            _loadedAllAtBottom = true;
        models.reserve(_lastRequestScores.size());
        for (const MobileServices::LeaderboardScore& score : _lastRequestScores)
            models.push_back(ModelFor(score));
    } else {
        Log::Error("Failed to load leaderboard scores.");
        // Only the central page is served: a page beyond it that fails will fail again.
        if (page == Page::PreviousPage) _loadedAllAtTop = true;
        if (page == Page::NextPage) _loadedAllAtBottom = true;
    }
    // The end marks are already set here, so listeners to EndedFetching see the final state.
    OnPreFetchingFinished(std::move(models), fetchPrevious);
}

void LeaderboardListAdapter::OnLeaderboardLoaded(const std::string& leaderboardId, bool success, Page page,
                                                 const std::optional<MobileServices::Scores>& scores) {
    const std::pair<std::string, Page> key{leaderboardId, page};
    auto unanswered = _unanswered.find(key);
    if (unanswered == _unanswered.end() || unanswered->second <= 0) return;  // not a request of this list
    // Counted down even if the answer is dropped below; otherwise a later fetch of this board and
    // page would wait for ever. After a switch from board A to B, A's answer lowers its count but
    // does not match the awaited key.
    --unanswered->second;
    if (!_requestInProgress || _awaited != key) return;  // a request the list has moved past
    Log::Info("Leaderboard Loaded [" + leaderboardId + "], _fetchingLeaderbordId [" +
              _fetchingLeaderbordId.value_or("") + "]");
    _lastRequestSuccess = success;
    // A success that brings no rows is treated as an empty page.
    _lastRequestScores = scores.value_or(MobileServices::Scores{});
    _awaited.reset();
    _requestInProgress = false;
}

void LeaderboardListAdapter::OnPreFetchingFinished(std::vector<MyListItemModel> models, bool fetchPrevious) {
    // Read before the models are moved away.
    const int inserted = static_cast<int>(models.size());
    if (!models.empty()) {
        if (fetchPrevious) {
            _data.InsertAtStart(std::move(models));
        } else {
            _data.InsertAtEnd(std::move(models));
        }
    }
    Log::Info("OnPreFetchingFinished => inserted " + std::to_string(inserted) + " items; total now " +
              std::to_string(_data.Count()) + ". Top:" + TrueFalse(_loadedAllAtTop) +
              ", Bottom:" + TrueFalse(_loadedAllAtBottom));
    // The state is cleared before the event, so that a fetch started by a listener is not wiped
    // out afterwards.
    _fetching = false;
    _fetchingLeaderbordId.reset();
    EndedFetching.Raise();
}

void LeaderboardListAdapter::AbandonFetch() {
    _requestInProgress = false;
    _awaited.reset();
    // The request state is cleared in any case, but the event is raised only if a fetch was under
    // way, so a second call is silent.
    if (!_fetching) return;
    _fetching = false;
    _fetchingLeaderbordId.reset();
    EndedFetching.Raise();
}

LeaderboardListAdapter::MyListItemModel LeaderboardListAdapter::ModelFor(
    const MobileServices::LeaderboardScore& score) const {
    MyListItemModel model;
    model.title = score.playerAlias;
    model.rank = "#" + std::to_string(score.scoreRank);
    model.score = std::to_string(score.scoreValue);
    // A score without a player id is never the player's own, even if the current player id is
    // empty too.
    const bool mine = !score.playerId.empty() && score.playerId == MobileServices::PlayerId();
    model.color = mine ? parameters.leaderboardPlayerColor : parameters.leaderboardEntryColor;
    return model;
}

void LeaderboardListAdapter::UpdateRow(engine::GameObject& row, const MyListItemModel& model) const {
    // An alias is the player's own text: it must show as typed, never as markup.
    if (auto* title = ViewAt<engine::ui::Label>(row, "TitleText")) {
        // Rows are reused, so fitting starts from the full size each time; a row shrunk for a long
        // alias grows back for a short one.
        FrontendText::SetFitted(*title, engine::ui::RichText::Escape(model.title), titleTextSize,
                                titleTextSize - 8);
    }
    if (auto* rank = ViewAt<engine::ui::Label>(row, "RankText")) rank->SetText(model.rank);
    if (auto* score = ViewAt<engine::ui::Label>(row, "ScoreText")) score->SetText(model.score);
    // The row's colour; how strongly it shows (the image's own alpha) is the row template's.
    if (auto* background = ViewAt<engine::ui::Image>(row, "BackgroundImage")) {
        background->color = {model.color.r, model.color.g, model.color.b, background->color.a};
    }
}
