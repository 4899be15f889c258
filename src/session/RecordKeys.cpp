#include "session/RecordKeys.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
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

template <std::size_t N>
bool FromHex(std::string_view hex, std::array<std::uint8_t, N>& out) {
    if (hex.size() != N * 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < N; ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        out[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

template <std::size_t N>
std::string ToHex(const std::array<std::uint8_t, N>& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0F]);
    }
    return hex;
}

bool PairFromText(std::string_view text, RecordKeyPair& pair) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    return FromHex(text.substr(0, colon), pair.key) && FromHex(text.substr(colon + 1), pair.iv);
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
    return FromHex(Json::Get<std::string>(entry, "key", ""), pair.key) &&
           FromHex(Json::Get<std::string>(entry, "iv", ""), pair.iv);
}

Json::Value PairToJson(const RecordKeyPair& pair) {
    Json::Value entry = Json::Value::object();
    entry["key"] = ToHex(pair.key);
    entry["iv"] = ToHex(pair.iv);
    return entry;
}

bool Draw(RecordKeyPair& pair) {
    return RAND_bytes(pair.key.data(), static_cast<int>(pair.key.size())) == 1 &&
           RAND_bytes(pair.iv.data(), static_cast<int>(pair.iv.size())) == 1;
}

// Like Files::WriteAtomic, but the file never exists with wider permissions than owner read/write.
bool WritePrivate(const std::filesystem::path& path, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string temp = path.string() + ".tmp-keys";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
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
    if (WritePrivate(path, Json::Dump(settings, 2))) {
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
