#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/GameServices.h"

namespace engine {

// The local game services' state on disk, one JSON file each in one folder that several instances
// (devices of one account) may share: the players ("players.json"), the leaderboards
// ("leaderboards.json"), the best score of each player per board ("scores.json"), each player's
// friends ("friends.json") and friends-list consent ("consent.json"). Files are read on every use,
// so what one instance writes the other sees. A missing players or leaderboards file is written with
// the defaults; a damaged file is logged and left as it is, and the read answers none.
class GameServicesFiles {
public:
    struct PlayerEntry {
        std::string id;
        std::string alias;
    };
    struct ScoreEntry {
        std::int64_t value = 0;
        // Unix seconds of the report.
        std::int64_t time = 0;
    };
    // Board id -> player id -> best entry.
    using ScoreTable = std::map<std::string, std::map<std::string, ScoreEntry>>;

    explicit GameServicesFiles(std::filesystem::path folder);

    // What a missing file starts as. Without default players one is made up ("Player").
    void SetDefaultPlayers(std::vector<PlayerEntry> players) { _defaultPlayers = std::move(players); }
    void SetDefaultLeaderboards(std::vector<GameServices::Leaderboard> boards) {
        _defaultBoards = std::move(boards);
    }

    std::optional<std::vector<PlayerEntry>> Players() const;
    std::optional<std::vector<GameServices::Leaderboard>> Leaderboards() const;
    std::optional<ScoreTable> Scores() const;
    // Player id -> friends' ids.
    std::optional<std::map<std::string, std::vector<std::string>>> Friends() const;
    // Player id -> granted; a player without an entry has not been asked (counts as granted).
    std::optional<std::map<std::string, bool>> Consent() const;

    bool WritePlayers(const std::vector<PlayerEntry>& players) const;
    bool WriteLeaderboards(const std::vector<GameServices::Leaderboard>& boards) const;
    bool WriteScores(const ScoreTable& scores) const;
    bool WriteFriends(const std::map<std::string, std::vector<std::string>>& friends) const;
    bool WriteConsent(const std::map<std::string, bool>& consent) const;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
    std::vector<PlayerEntry> _defaultPlayers;
    std::vector<GameServices::Leaderboard> _defaultBoards;
};

}  // namespace engine
