#include "session/RecordKeys.h"

#include <openssl/rand.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Hex.h"
#include "engine/io/Json.h"

namespace {

using engine::Json;
using engine::Log;

struct KeySet {
    RecordKeyPair player;
    RecordKeyPair state;
    RecordKeyPair settings;
};

constexpr const char* MEMBER = "recordKeys";
constexpr const char* ENVIRONMENT = "COLONY_RECORD_KEYS";

std::mutex& KeysMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<KeySet>& Loaded() {
    static std::optional<KeySet> keys;
    return keys;
}

bool PairFromText(std::string_view text, RecordKeyPair& pair) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    return engine::Hex::Decode(text.substr(0, colon), pair.key) &&
           engine::Hex::Decode(text.substr(colon + 1), pair.iv);
}

std::optional<KeySet> FromEnvironment() {
    const char* value = std::getenv(ENVIRONMENT);
    if (!value || !*value) return std::nullopt;
    std::string_view text(value);
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    KeySet keys;
    if (parts.size() != 3 || !PairFromText(parts[0], keys.player) || !PairFromText(parts[1], keys.state) ||
        !PairFromText(parts[2], keys.settings)) {
        Log::Error(std::string("[Security] ") + ENVIRONMENT +
                   " is not three key:iv pairs in hexadecimal; ignored");
        return std::nullopt;
    }
    Log::Info("[Security] Record keys taken from the environment");
    return keys;
}

bool PairFromJson(const Json::Value& object, const char* name, RecordKeyPair& pair) {
    const Json::Value entry = object.contains(name) ? object.at(name) : Json::Value();
    return engine::Hex::Decode(Json::Get<std::string>(entry, "key", ""), pair.key) &&
           engine::Hex::Decode(Json::Get<std::string>(entry, "iv", ""), pair.iv);
}

Json::Value PairToJson(const RecordKeyPair& pair) {
    Json::Value entry = Json::Value::object();
    entry["key"] = engine::Hex::Encode(pair.key);
    entry["iv"] = engine::Hex::Encode(pair.iv);
    return entry;
}

bool Draw(RecordKeyPair& pair) {
    return RAND_bytes(pair.key.data(), static_cast<int>(pair.key.size())) == 1 &&
           RAND_bytes(pair.iv.data(), static_cast<int>(pair.iv.size())) == 1;
}

KeySet FromSettingsFile() {
    const std::filesystem::path path = RecordKeys::SettingsFile();
    Json::Value settings = Json::Value::object();
    if (std::optional<std::string> text = engine::Files::ReadFile(path)) {
        // Parsed without the usual parse log: its message could quote a piece of a key.
        Json::Value parsed = Json::Value::parse(*text, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object()) {
            settings = std::move(parsed);
        } else {
            // The file may hold other settings by hand: keep it for whoever wants them back.
            Log::Error("[Security] settings.json is damaged; kept aside as settings.json.bad");
            std::error_code ec;
            std::filesystem::rename(path, path.string() + ".bad", ec);
        }
    }
    KeySet keys;
    if (settings.contains(MEMBER)) {
        const Json::Value& member = settings.at(MEMBER);
        if (PairFromJson(member, "player", keys.player) && PairFromJson(member, "state", keys.state) &&
            PairFromJson(member, "settings", keys.settings)) {
            return keys;
        }
        Log::Error("[Security] The record keys in settings.json are incomplete; new keys are drawn");
    }
    if (!Draw(keys.player) || !Draw(keys.state) || !Draw(keys.settings)) {
        Log::Error("[Security] The system cannot give random bytes for the record keys");
    }
    Json::Value member = Json::Value::object();
    member["player"] = PairToJson(keys.player);
    member["state"] = PairToJson(keys.state);
    member["settings"] = PairToJson(keys.settings);
    settings[MEMBER] = std::move(member);
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    if (engine::Files::WriteAtomic(path, Json::Dump(settings, 2), ownerOnly)) {
        Log::Info("[Security] New record keys kept in settings.json");
    } else {
        Log::Error("[Security] New record keys could not be kept; saves of this run will not read next time");
    }
    return keys;
}

const KeySet& Keys() {
    std::lock_guard<std::mutex> lock(KeysMutex());
    std::optional<KeySet>& keys = Loaded();
    if (!keys) {
        keys = FromEnvironment();
        if (!keys) keys = FromSettingsFile();
    }
    return *keys;
}

}  // namespace

const RecordKeyPair& RecordKeys::Player() { return Keys().player; }
const RecordKeyPair& RecordKeys::GamesInProgress() { return Keys().state; }
const RecordKeyPair& RecordKeys::ModeSettings() { return Keys().settings; }

void RecordKeys::Reload() {
    std::lock_guard<std::mutex> lock(KeysMutex());
    Loaded().reset();
}

void RecordKeys::Install(const RecordKeyPair& player, const RecordKeyPair& state,
                         const RecordKeyPair& settings) {
    std::lock_guard<std::mutex> lock(KeysMutex());
    Loaded() = KeySet{player, state, settings};
}

std::filesystem::path RecordKeys::SettingsFile() { return engine::Files::UserDataPath() / "settings.json"; }
