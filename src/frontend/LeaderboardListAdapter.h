#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ItemStore.h"
#include "engine/ui/UiTypes.h"
#include "mobile/MobileServices.h"

namespace engine {
class GameObject;
namespace ui {
class RecyclingListView;
class RectTransform;
}  // namespace ui
}  // namespace engine

// The scores of one leaderboard in a scrolling list of the mode panels: pages of 16 around the signed-in
// player, the player's own row in its own colour. It tells its panel when a fetch starts and ends. The
// recycling list view on the same object owns the rows and the scrolling; this supplies the models, the
// row views and the fetching rules.
//
// Pages that cannot come are not asked for again: a failed previous or next page ends the list on that
// side. At most one request per board and page is out at a time, so an answer always belongs to the one
// request of its board and page; an answer for a request the list has moved past (another board, a
// scope changed meanwhile) is taken off the books and dropped.
class LeaderboardListAdapter : public engine::Component {
public:
    static constexpr int PAGE_SIZE = 16;

    // One row's data.
    struct MyListItemModel {
        std::string title;  // the player's alias, as the platform gives it (plain text)
        std::string rank;   // "#12"
        std::string score;
        engine::ui::Color color;
    };
    struct MyParams {
        engine::ui::Color leaderboardEntryColor{1, 1, 1, 1};
        engine::ui::Color leaderboardPlayerColor{1, 0.92156863f, 0.015686275f, 1};
    };

    engine::Event<> StartedFetching;
    engine::Event<> EndedFetching;
    MyParams parameters;
    // The object template of one row (children "TitleText", "RankText", "ScoreText", "BackgroundImage").
    std::string rowTemplate;
    // The alias's size in a row; a long alias steps down to 8 less, then wraps.
    float titleTextSize = 24;
    // Defaults to the list view on the same object.
    engine::Ref<engine::ui::RecyclingListView> listView;

    void SetTargetLeaderboardId(const std::string& leaderboardId, bool forceUpdate);
    void FriendsOnlyToggled(bool friendsOnlyOn);

    const std::vector<MyListItemModel>& Data() const { return _data.Items(); }
    bool IsFetching() const { return _fetching; }
    bool LoadedAllAtTop() const { return _loadedAllAtTop; }
    bool LoadedAllAtBottom() const { return _loadedAllAtBottom; }
    const std::string& LeaderboardId() const { return _leaderboardId; }
    bool FriendsOnly() const { return _friendsOnly; }
    // Page requests this list has sent (tests, diagnostics).
    int RequestsSent() const { return _requestsSent; }

    // The model of one score row.
    MyListItemModel ModelFor(const MobileServices::LeaderboardScore& score) const;
    // Copies a model into a row made from rowTemplate.
    void UpdateRow(engine::GameObject& row, const MyListItemModel& model) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    using Page = MobileServices::LeaderboardPage;

    engine::ui::RecyclingListView* List() const;
    bool IsInitialized() const;
    void ResetList();
    void StartPreFetching(const std::string& leaderboardId, int count, bool initialFetch, bool fetchPrevious);
    engine::Task<> FetchItemModelsFromServer(std::string leaderboardId, int count, bool initialFetch,
                                             bool fetchPrevious);
    void OnPreFetchingFinished(std::vector<MyListItemModel> models, bool fetchPrevious);
    void OnLeaderboardLoaded(const std::string& leaderboardId, bool success, Page page,
                             const std::optional<MobileServices::Scores>& scores);
    // Ends a fetch cut short, so the panel's spinner and switch do not stay locked.
    void AbandonFetch();

    engine::ui::ItemStore<MyListItemModel> _data;
    bool _fetching = false;
    bool _loadedAllAtTop = false;
    bool _loadedAllAtBottom = false;
    bool _requestInProgress = false;
    bool _lastRequestSuccess = false;
    MobileServices::Scores _lastRequestScores;
    bool _friendsOnly = false;
    int _initialFetchTriesCount = 0;
    std::string _leaderboardId;
    std::optional<std::string> _fetchingLeaderbordId;
    engine::RoutineHandle _fetchRoutine;
    // The request this list waits for, and how many requests of each board and page are unanswered.
    std::optional<std::pair<std::string, Page>> _awaited;
    std::map<std::pair<std::string, Page>, int> _unanswered;
    int _requestsSent = 0;
    engine::Subscription _loaded;
};
