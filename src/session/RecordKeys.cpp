/*
 * Supplies the key rings of the three kinds of record from a cache filled on first use and guarded
 * by one mutex. The getters and Available go through Keys, which calls ReadKeys when the cache is
 * empty: the product's pairs come from the environment or the key file, then the older pairs from
 * the settings. Reload empties the cache and Install fills it directly. The getters return
 * references into the cache, so none should be held across either call.
 */
#include "session/RecordKeys.h"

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
#include "engine/io/Settings.h"

namespace {

using engine::Json;
using engine::Log;

// The order of the members matches the order of the pairs in the key text, and the brace
// initialisations below rely on it.
struct KeySet {
    RecordKeyRing player;
    RecordKeyRing state;
    RecordKeyRing settings;
};

constexpr const char* LEGACY_MEMBER = "recordKeys";
// A key file holds one line of about 290 characters; anything far larger is not one.
constexpr std::size_t KEY_FILE_LIMIT = 4096;

std::mutex& KeysMutex() {
    static std::mutex mutex;
    return mutex;
}

// Empty means not read yet; hold KeysMutex while using it. A set whose product pairs could not be
// read still counts as loaded, so the failure is not retried until Reload.
std::optional<KeySet>& Loaded() {
    static std::optional<KeySet> keys;
    return keys;
}

// Lets a key file end with a newline. For " ab\n" the first kept position is 1 and the last is 2,
// so the length is 2 - 1 + 1 = 2. The result is a view into the caller's text.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A 32-byte key takes 64 hexadecimal digits and a 16-byte vector 32, so a pair with its colon is
// 97 characters, and three pairs with two semicolons are 293. On false the key may already have
// been written, so the caller must discard the pair.
bool PairFromText(std::string_view text, RecordKeyPair& pair) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    return engine::Hex::Decode(text.substr(0, colon), pair.key) &&
           engine::Hex::Decode(text.substr(colon + 1), pair.iv);
}

// The three pairs of "key:iv;key:iv;key:iv", or none.
std::optional<KeySet> PairsFromText(std::string_view text) {
    text = Trimmed(text);
    std::vector<std::string_view> parts;
    // Empty parts are kept, so a trailing semicolon after the third pair makes four parts and the
    // count test below rejects the text.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    RecordKeyPair player, state, settings;
    if (parts.size() != 3 || !PairFromText(parts[0], player) || !PairFromText(parts[1], state) ||
        !PairFromText(parts[2], settings)) {
        return std::nullopt;
    }
    // Each pair converts to a ring that has a product pair and no legacy one.
    return KeySet{player, state, settings};
}

// The product's pairs; none (logged) when they cannot be read. A variable that is set but malformed is
// an error too: falling back to other keys would write records that the intended keys cannot read.
std::optional<KeySet> ProductKeys() {
    // A variable that is set but empty counts as not set and leads on to the key file.
    if (const char* value = std::getenv(RecordKeys::ENVIRONMENT); value && *value) {
        if (std::optional<KeySet> keys = PairsFromText(value)) return keys;
        Log::Error(std::string("[Security] ") + RecordKeys::ENVIRONMENT +
                   " is not three key:iv pairs in hexadecimal; nothing will be saved");
        return std::nullopt;
    }
    const std::filesystem::path file = RecordKeys::KeyFile();
    const engine::Files::ReadResult read = engine::Files::ReadAtMost(file, KEY_FILE_LIMIT);
    switch (read.status) {
        case engine::Files::ReadResult::Status::Read:
            if (std::optional<KeySet> keys = PairsFromText(read.bytes)) return keys;
            Log::Error(std::string("[Security] ") + RecordKeys::KEY_FILE +
                       " is not three key:iv pairs in hexadecimal; nothing will be saved");
            return std::nullopt;
        case engine::Files::ReadResult::Status::Missing:
            Log::Error(std::string("[Security] No record keys: neither ") + RecordKeys::ENVIRONMENT +
                       " nor " + file.string() + "; nothing will be saved");
            return std::nullopt;
        case engine::Files::ReadResult::Status::TooLarge:
        case engine::Files::ReadResult::Status::Failed:
            Log::Error(std::string("[Security] ") + file.string() + " cannot be read (" + read.error +
                       "); nothing will be saved");
            return std::nullopt;
    }
    return std::nullopt;
}

// An absent entry is normal and gives none quietly; a malformed one is logged by name, without its
// contents.
std::optional<RecordKeyPair> LegacyPair(const Json::Value& member, const char* name) {
    if (!member.is_object() || !member.contains(name)) return std::nullopt;
    const Json::Value& entry = member.at(name);
    RecordKeyPair pair;
    if (engine::Hex::Decode(Json::Get<std::string>(entry, "key", ""), pair.key) &&
        engine::Hex::Decode(Json::Get<std::string>(entry, "iv", ""), pair.iv)) {
        return pair;
    }
    Log::Warning(std::string("[Security] The earlier record keys \"") + name +
                 "\" in settings.json are malformed; records saved with them cannot be read");
    return std::nullopt;
}

KeySet ReadKeys() {
    KeySet keys;
    // This replaces the whole set, so it has to come before the legacy pairs are filled in. Those
    // are read even when the product's pairs are not available.
    if (std::optional<KeySet> product = ProductKeys()) keys = *product;
    if (std::optional<Json::Value> legacy = engine::Settings::Member(LEGACY_MEMBER)) {
        keys.player.legacy = LegacyPair(*legacy, "player");
        keys.state.legacy = LegacyPair(*legacy, "state");
        keys.settings.legacy = LegacyPair(*legacy, "settings");
    }
    return keys;
}

const KeySet& Keys() {
    // The lock covers both the test and the reading, so two threads cannot both load the keys.
    // ReadKeys runs under it and must not call the getters or Available, which would lock the same
    // mutex again.
    std::lock_guard<std::mutex> lock(KeysMutex());
    std::optional<KeySet>& keys = Loaded();
    if (!keys) keys = ReadKeys();
    return *keys;
}

}  // namespace

const RecordKeyRing& RecordKeys::Player() { return Keys().player; }
const RecordKeyRing& RecordKeys::GamesInProgress() { return Keys().state; }
const RecordKeyRing& RecordKeys::ModeSettings() { return Keys().settings; }

// Legacy pairs do not count. All three product pairs are tested because Install can supply rings
// that lack one.
bool RecordKeys::Available() {
    const KeySet& keys = Keys();
    return keys.player.product && keys.state.product && keys.settings.product;
}

void RecordKeys::Reload() {
    // The settings are reloaded before the cache is emptied; in the other order, another thread
    // could refill the cache from the old settings in between.
    engine::Settings::Reload();
    std::lock_guard<std::mutex> lock(KeysMutex());
    Loaded().reset();
}

void RecordKeys::Install(const RecordKeyRing& player, const RecordKeyRing& state,
                         const RecordKeyRing& settings) {
    std::lock_guard<std::mutex> lock(KeysMutex());
    Loaded() = KeySet{player, state, settings};
}

std::filesystem::path RecordKeys::KeyFile() {
    std::filesystem::path content = engine::Files::ContentPath().lexically_normal();
    // "/game/content/" has an empty last part, and its parent is "/game/content", so the result is
    // "/game/record-keys.txt". Without this step the file would be looked for inside the content
    // folder.
    if (content.filename().empty()) content = content.parent_path();  // written with a trailing "/"
    return content.parent_path() / KEY_FILE;
}
