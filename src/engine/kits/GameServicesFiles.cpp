/*
 * Keeps the local game services' state as JSON files, each read and replaced as a whole. Reads go
 * through Load, which tells a missing file from a damaged one, and then check the content item by
 * item; one bad item makes the read answer none, not a partial result. Writes build the same shape
 * back and end in Write. To change one entry a caller reads the table, edits it and writes all of
 * it back. The defaults count only while their file is missing, so they have to be set before the
 * first read.
 */
#include "engine/kits/GameServicesFiles.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/random/Guid.h"

namespace engine {

namespace {

constexpr const char* PLAYERS = "players.json";
constexpr const char* BOARDS = "leaderboards.json";
constexpr const char* SCORES = "scores.json";
constexpr const char* FRIENDS = "friends.json";
constexpr const char* CONSENT = "consent.json";

// A state file's JSON: an empty object when the file is missing, none (logged) when it is damaged.
struct Loaded {
    // True goes with an empty object in value, so a caller can test value first and still tell a
    // missing file from an existing one that holds {}.
    bool missing = false;
    std::optional<Json::Value> value;
};

// An unreadable file, text that does not parse and JSON whose top level is not an object all end
// as damaged. "[]" parses, for instance, but is refused, because the callers look the value up by
// key.
Loaded Load(const std::filesystem::path& folder, const char* name) {
    const std::filesystem::path path = folder / name;
    if (!Files::Exists(path)) return {true, Json::Value::object()};
    std::optional<std::string> text = Files::ReadFile(path);
    std::optional<Json::Value> value = text ? Json::Parse(*text, name) : std::nullopt;
    if (!value || !value->is_object()) {
        Log::Error(std::string("[GameServices] ") + name + " is damaged; it is left as it is");
        return {false, std::nullopt};
    }
    return {false, std::move(value)};
}

// Relies on WriteAtomic to put the new file in place in one step: another instance may read the
// folder at the same time, and half a file would count as damaged.
bool Write(const std::filesystem::path& folder, const char* name, const Json::Value& value) {
    return Files::WriteAtomic(folder / name, Json::Dump(value, 2));
}

// For files that parse but hold the wrong shape; Load has already logged the other kinds of
// damage.
void Damaged(const char* name, const std::string& why) {
    Log::Error(std::string("[GameServices] ") + name + " is damaged (" + why + "); it is left as it is");
}

}  // namespace

GameServicesFiles::GameServicesFiles(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::optional<std::vector<GameServicesFiles::PlayerEntry>> GameServicesFiles::Players() const {
    Loaded loaded = Load(_folder, PLAYERS);
    if (!loaded.value) return std::nullopt;
    if (loaded.missing) {
        std::vector<PlayerEntry> players = _defaultPlayers;
        // With no defaults set, the made-up id is "player-" and the first 8 characters of a new
        // GUID.
        if (players.empty()) players.push_back({"player-" + Guid::New().ToString().substr(0, 8), "Player"});
        // Writing the list out lets the next read find the same id; otherwise each call would make
        // up another player.
        WritePlayers(players);
        return players;
    }
    // An object without this key gives a null here, so the array check below also covers an absent
    // list.
    const Json::Value& list = (*loaded.value)["players"];
    if (!list.is_array()) {
        Damaged(PLAYERS, "no players list");
        return std::nullopt;
    }
    std::vector<PlayerEntry> players;
    for (const Json::Value& item : list) {
        PlayerEntry entry{Json::Get<std::string>(item, "id", ""), Json::Get<std::string>(item, "alias", "")};
        // The id is what scores, friends and consent are keyed by, so a player without one spoils
        // the whole read. An empty alias is accepted.
        if (entry.id.empty()) {
            Damaged(PLAYERS, "a player without an id");
            return std::nullopt;
        }
        players.push_back(std::move(entry));
    }
    return players;
}

std::optional<std::vector<GameServices::Leaderboard>> GameServicesFiles::Leaderboards() const {
    Loaded loaded = Load(_folder, BOARDS);
    if (!loaded.value) return std::nullopt;
    if (loaded.missing) {
        // This fixes the defaults of this moment in the file, an empty list included; defaults set
        // later no longer count once the file exists.
        WriteLeaderboards(_defaultBoards);
        return _defaultBoards;
    }
    const Json::Value& list = (*loaded.value)["leaderboards"];
    if (!list.is_array()) {
        Damaged(BOARDS, "no leaderboards list");
        return std::nullopt;
    }
    std::vector<GameServices::Leaderboard> boards;
    for (const Json::Value& item : list) {
        GameServices::Leaderboard board{Json::Get<std::string>(item, "id", ""),
                                        Json::Get<std::string>(item, "title", "")};
        if (board.id.empty()) {
            Damaged(BOARDS, "a leaderboard without an id");
            return std::nullopt;
        }
        boards.push_back(std::move(board));
    }
    return boards;
}

// A missing file gives an empty table and, unlike players and leaderboards, is not created here.
std::optional<GameServicesFiles::ScoreTable> GameServicesFiles::Scores() const {
    Loaded loaded = Load(_folder, SCORES);
    if (!loaded.value) return std::nullopt;
    ScoreTable table;
    // The file nests like the table: {"b1": {"p1": {"value": 120, "time": 5}}} becomes
    // table["b1"]["p1"] = {120, 5}. A board with no entries leaves no key in the table.
    for (const auto& [board, players] : loaded.value->items()) {
        if (!players.is_object()) {
            Damaged(SCORES, "board " + board + " is not an object");
            return std::nullopt;
        }
        for (const auto& [player, entry] : players.items()) {
            // A value of 12.5 or "120" fails this test and the whole read answers none. The time
            // is not required; its fallback is 0.
            if (!entry.is_object() || !entry.contains("value") || !entry["value"].is_number_integer()) {
                Damaged(SCORES, "an entry of board " + board + " has no whole value");
                return std::nullopt;
            }
            table[board][player] = ScoreEntry{Json::Get<std::int64_t>(entry, "value", 0),
                                              Json::Get<std::int64_t>(entry, "time", 0)};
        }
    }
    return table;
}

std::optional<std::map<std::string, std::vector<std::string>>> GameServicesFiles::Friends() const {
    Loaded loaded = Load(_folder, FRIENDS);
    if (!loaded.value) return std::nullopt;
    std::map<std::string, std::vector<std::string>> friends;
    for (const auto& [player, list] : loaded.value->items()) {
        if (!list.is_array()) {
            Damaged(FRIENDS, "the friends of a player are not a list");
            return std::nullopt;
        }
        for (const Json::Value& id : list) {
            if (!id.is_string()) {
                Damaged(FRIENDS, "a friend is not an id");
                return std::nullopt;
            }
            // The map entry is made by the first id, so a player whose list is empty in the file
            // has no entry in the result.
            friends[player].push_back(id.get<std::string>());
        }
    }
    return friends;
}

std::optional<std::map<std::string, bool>> GameServicesFiles::Consent() const {
    Loaded loaded = Load(_folder, CONSENT);
    if (!loaded.value) return std::nullopt;
    std::map<std::string, bool> consent;
    for (const auto& [player, granted] : loaded.value->items()) {
        // Only JSON true and false pass; 0, 1 or "true" would make the read answer none.
        if (!granted.is_boolean()) {
            Damaged(CONSENT, "a consent is not true or false");
            return std::nullopt;
        }
        consent[player] = granted.get<bool>();
    }
    return consent;
}

bool GameServicesFiles::WritePlayers(const std::vector<PlayerEntry>& players) const {
    Json::Value list = Json::Value::array();
    for (const PlayerEntry& player : players) list.push_back({{"id", player.id}, {"alias", player.alias}});
    // The list is wrapped in an object because Load refuses a file whose top level is an array.
    return Write(_folder, PLAYERS, Json::Value{{"players", std::move(list)}});
}

bool GameServicesFiles::WriteLeaderboards(const std::vector<GameServices::Leaderboard>& boards) const {
    Json::Value list = Json::Value::array();
    for (const auto& board : boards) list.push_back({{"id", board.id}, {"title", board.title}});
    return Write(_folder, BOARDS, Json::Value{{"leaderboards", std::move(list)}});
}

// Replaces the whole file, so a board or player left out of the table is gone from it afterwards.
bool GameServicesFiles::WriteScores(const ScoreTable& scores) const {
    Json::Value object = Json::Value::object();
    for (const auto& [board, players] : scores) {
        // Starting from an object makes a board without players come out as {}; a null would be
        // refused by Scores.
        Json::Value entries = Json::Value::object();
        for (const auto& [player, entry] : players) {
            entries[player] = {{"value", entry.value}, {"time", entry.time}};
        }
        object[board] = std::move(entries);
    }
    return Write(_folder, SCORES, object);
}

bool GameServicesFiles::WriteFriends(const std::map<std::string, std::vector<std::string>>& friends) const {
    Json::Value object = Json::Value::object();
    for (const auto& [player, list] : friends) object[player] = list;
    return Write(_folder, FRIENDS, object);
}

bool GameServicesFiles::WriteConsent(const std::map<std::string, bool>& consent) const {
    Json::Value object = Json::Value::object();
    for (const auto& [player, granted] : consent) object[player] = granted;
    return Write(_folder, CONSENT, object);
}

}  // namespace engine
