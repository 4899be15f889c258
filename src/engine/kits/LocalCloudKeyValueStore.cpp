/*
 * Plays a cloud key-value store with folders on disk. A key has up to three files: the server's
 * value, this device's cache value, and the synced copy, which is the server value this device
 * last took note of. Reads and writes touch the cache only; Synchronize carries values between
 * cache and server. Comparing server and cache with the synced copy shows which side has changed.
 * Event handlers may destroy the store, so code that runs after one checks the alive flag before
 * it touches a member.
 */
#include "engine/kits/LocalCloudKeyValueStore.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/SafeFileName.h"
#include "engine/kits/KitScript.h"
#include "engine/kits/LaterFrame.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* EXTENSION = ".bin";

// None stands for a file that could not be read, a missing one included. An empty text gives an
// empty value, which is not equal to none when copies are compared.
std::optional<CloudKeyValueStore::Bytes> ReadValue(const fs::path& path) {
    std::optional<std::string> text = Files::ReadFile(path);
    if (!text) return std::nullopt;
    return CloudKeyValueStore::Bytes(text->begin(), text->end());
}

bool WriteValue(const fs::path& path, const CloudKeyValueStore::Bytes& value) {
    // The size is passed along, so zero bytes inside a value do not cut it short.
    return Files::WriteAtomic(path,
                              std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
}

}  // namespace

LocalCloudKeyValueStore::LocalCloudKeyValueStore()
    : LocalCloudKeyValueStore(Files::UserDataPath() / "cloud" / "server",
                              Files::UserDataPath() / "cloud" / "local") {}

LocalCloudKeyValueStore::LocalCloudKeyValueStore(fs::path serverFolder, fs::path cacheFolder)
    : _server(std::move(serverFolder)), _cache(std::move(cacheFolder)) {}

LocalCloudKeyValueStore::~LocalCloudKeyValueStore() { *_alive = false; }

bool LocalCloudKeyValueStore::IsAvailable() const { return _available; }

// Being unavailable comes before failing, and a failing store still reports IsAvailable. The
// account is not checked here: the cache works without one, only synchronising needs it.
std::optional<std::string> LocalCloudKeyValueStore::Refusal() const {
    if (!_available) return "the cloud store is not available";
    if (_failing) return "the cloud store failed";
    return std::nullopt;
}

fs::path LocalCloudKeyValueStore::ServerFile(std::string_view key) const {
    return _server / (SafeFileName::Encode(key) + EXTENSION);
}

fs::path LocalCloudKeyValueStore::CacheFile(std::string_view key) const {
    return _cache / "values" / (SafeFileName::Encode(key) + EXTENSION);
}

fs::path LocalCloudKeyValueStore::SyncedFile(std::string_view key) const {
    return _cache / "synced" / (SafeFileName::Encode(key) + EXTENSION);
}

CloudKeyValueStore::Read LocalCloudKeyValueStore::GetBytes(std::string_view key) const {
    if (auto why = Refusal()) return Read{false, std::nullopt, *why};
    if (key.empty()) return Read{false, std::nullopt, "empty key"};
    // A key without a cache file is a successful read with no value. What another device wrote
    // shows up only after a synchronisation.
    return Read{true, ReadValue(CacheFile(key)), {}};
}

CloudKeyValueStore::Status LocalCloudKeyValueStore::SetBytes(std::string_view key, const Bytes& value) {
    if (auto why = Refusal()) return Status{false, *why};
    if (key.empty()) return Status{false, "empty key"};
    if (!WriteValue(CacheFile(key), value)) return Status{false, "cannot write the cache file"};
    return Status{true, {}};
}

// Shows both sides of a conflict, so a change handler can compare them and store its choice with
// SetBytes.
std::optional<CloudKeyValueStore::Snapshot> LocalCloudKeyValueStore::GetSnapshot(std::string_view key) const {
    if (Refusal() || key.empty()) return std::nullopt;
    return Snapshot{ReadValue(ServerFile(key)), ReadValue(CacheFile(key))};
}

void LocalCloudKeyValueStore::ApplyScript(const KitScript& script) {
    const std::string cloud =
        script.Choose("cloud", {"available", "unavailable", "fail", "hang"}, "available");
    _available = cloud != "unavailable";
    _failing = cloud == "fail";
    _neverAnswer = cloud == "hang";
    const std::string user = script.Choose(
        "cloudUser", {"available", "none", "noAccount", "restricted", "couldNotDetermine"}, "available");
    if (user == "none") {
        // The script sets the user without raising UserChanged; SetActiveUser is the way that
        // tells listeners.
        _user.reset();
    } else {
        AccountStatus status = AccountStatus::Available;
        if (user == "noAccount") status = AccountStatus::NoAccount;
        if (user == "restricted") status = AccountStatus::Restricted;
        if (user == "couldNotDetermine") status = AccountStatus::CouldNotDetermine;
        _user = User{"local-user", status};
    }
}

void LocalCloudKeyValueStore::SetActiveUser(std::optional<User> user) {
    _user = std::move(user);
    UserChanged.Raise(_user, std::string());
}

void LocalCloudKeyValueStore::Synchronize(std::function<void(const Status&)> onFinished) {
    // The scripted hang: no synchronisation runs, and neither the callback nor the event follows.
    if (_neverAnswer) return;
    // A synchronisation is never part of whoever asked: it answers even when the asker is gone.
    LaterFrame::Run(_alive, [this, alive = _alive, onFinished = std::move(onFinished)] {
        const Status status = RunSynchronization();
        if (!*alive) return;  // a change handler may have destroyed the store
        if (onFinished) onFinished(status);
        // The callback may have destroyed the store too, and SynchronizeCompleted is its member.
        if (!*alive) return;
        SynchronizeCompleted.Raise(status);
    });
}

std::vector<std::string> LocalCloudKeyValueStore::KeysIn(const fs::path& folder) {
    std::vector<std::string> keys;
    std::error_code ec;
    // The error code keeps a missing folder from throwing; it simply yields no keys.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != EXTENSION) continue;
        if (auto key = SafeFileName::Decode(path.stem().string())) keys.push_back(*key);
    }
    // Directory order is unspecified; sorting gives change handlers a stable order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

CloudKeyValueStore::Status LocalCloudKeyValueStore::RunSynchronization() {
    if (auto why = Refusal()) return Status{false, *why};
    if (!_user || _user->userId.empty() || _user->accountStatus != AccountStatus::Available) {
        return Status{false, "no cloud account"};
    }

    // Pull: what the server holds that this device has not seen yet.
    std::vector<std::string> changed;
    for (const std::string& key : KeysIn(_server)) {
        const std::optional<Bytes> server = ReadValue(ServerFile(key));
        const std::optional<Bytes> synced = ReadValue(SyncedFile(key));
        // Equal copies mean the server has nothing new, whatever the cache holds. With synced A,
        // server B and cache A, the cache takes B; with cache C it stays C and the key is only
        // reported.
        if (server == synced) continue;
        const std::optional<Bytes> local = ReadValue(CacheFile(key));
        // A cache value changed here too is a conflict: both stay for the change handler to settle.
        if (local == synced && server && !WriteValue(CacheFile(key), *server)) {
            return Status{false, "cannot write the cache file"};
        }
        changed.push_back(key);
    }
    if (!changed.empty()) {
        const bool initial = !_synchronizedOnce;
        // Set before the event, because the handler may destroy the store.
        _synchronizedOnce = true;
        // A local copy of the pointer keeps the flag readable after the store and its _alive are
        // gone.
        const std::shared_ptr<bool> alive = _alive;
        SavedDataChanged.Raise(
            DataChange{initial ? ChangeReason::InitialSyncChange : ChangeReason::ServerChange, changed});
        if (!*alive) return Status{false, "the cloud store was closed"};
    }
    // A first run that finds no changes also counts, so changes found later are reported as
    // ServerChange.
    _synchronizedOnce = true;

    // Push: the cache is what this device means the value to be, settled conflicts included.
    std::set<std::string> keys;
    // Keys from both folders are needed: the cache adds those the server has never had.
    for (const std::string& key : KeysIn(_cache / "values")) keys.insert(key);
    for (const std::string& key : KeysIn(_server)) keys.insert(key);
    for (const std::string& key : keys) {
        const std::optional<Bytes> local = ReadValue(CacheFile(key));
        std::optional<Bytes> server = ReadValue(ServerFile(key));
        // An unsettled conflict ends here with the cache value winning. A key with no cache value
        // is not removed from the server.
        if (local && local != server) {
            if (!WriteValue(ServerFile(key), *local)) return Status{false, "cannot reach the server folder"};
            server = local;
        }
        // The synced copy must come after the server write. If C were noted first and the server
        // then kept B, the next pull would find cache and synced equal and overwrite C with B.
        if (server && ReadValue(SyncedFile(key)) != server && !WriteValue(SyncedFile(key), *server)) {
            return Status{false, "cannot write the cache file"};
        }
    }
    return Status{true, {}};
}

}  // namespace engine
