#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/GameServices.h"
#include "mobile/MobileServices.h"

namespace engine {
class RoutineOwner;
}

// The mobile services' leaderboards: the list the game services know, the player's best on each, the
// page requests of the leaderboard lists and score reports. Answers go out through the services'
// events (LeaderboardLoaded, LeaderboardsLoadComplete). Main thread only.
class LeaderboardBook {
public:
    explicit LeaderboardBook(engine::RoutineOwner& timers) : _timers(timers) {}
    ~LeaderboardBook() { *_alive = false; }
    LeaderboardBook(const LeaderboardBook&) = delete;
    LeaderboardBook& operator=(const LeaderboardBook&) = delete;

    // The list, then each board's personal best. A later load makes the answers of an earlier one moot.
    void Load(engine::GameServices& kit);
    // Answers through LeaderboardLoaded exactly once (a failure when the kit gives no answer in time).
    void LoadPage(engine::GameServices& kit, const std::string& leaderboardId,
                  MobileServices::LeaderboardPage page, MobileServices::LeaderboardPlayerScope playerScope,
                  MobileServices::LeaderboardTimeScope timeScope);
    void Submit(engine::GameServices& kit, const std::string& leaderboardId, std::int64_t score);

    bool Loaded() const { return _boards.has_value(); }
    bool Has(const std::string& leaderboardId) const { return _boards && _boards->count(leaderboardId) > 0; }
    // Found only for a board whose personal-best query answered (or that took a report) since the last load.
    MobileServices::PersonalScore PersonalBest(const std::string& leaderboardId) const;
    std::optional<std::vector<std::string>> Ids() const;
    const std::map<std::string, std::int64_t>& Bests() const { return _bests; }

    // Forgets everything; answers still on their way are dropped.
    void Clear();

private:
    void QueryPersonalBest(engine::GameServices& kit, const std::string& leaderboardId);
    void TakePersonalBest(const std::string& leaderboardId, const engine::GameServices::ScoresAnswer& answer);
    void CountAnswer();

    engine::RoutineOwner& _timers;
    std::optional<std::map<std::string, engine::GameServices::Leaderboard>> _boards;
    std::vector<std::string> _order;
    std::map<std::string, std::int64_t> _bests;
    int _expected = 0;
    int _fetched = 0;
    // Each list request and each applied list gets a number; answers of older ones are dropped.
    std::uint64_t _listRequest = 0;
    std::uint64_t _generation = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
