#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kits/CloudKeyValueStore.h"

namespace engine {

// A cloud key-value store that lives in two folders: a "server" folder, which two instances may share
// to act as two devices of one account, and this device's cache folder. Each key is one file whose
// name is the encoded key. Synchronisation answers on a later frame: keys whose server value changed
// since this device last looked are taken into the cache (or left as a conflict when the cache changed
// too), SavedDataChanged is raised for them, and then every cache value that differs from the server
// is pushed. Switches make it unavailable, failing or silent, for tests and manual play.
class KitScript;

class LocalCloudKeyValueStore final : public CloudKeyValueStore {
public:
    // Folders default to <user data>/cloud/server and <user data>/cloud/local.
    LocalCloudKeyValueStore();
    LocalCloudKeyValueStore(std::filesystem::path serverFolder, std::filesystem::path cacheFolder);
    ~LocalCloudKeyValueStore() override;

    bool IsAvailable() const override;
    std::optional<User> ActiveUser() const override { return _user; }
    Read GetBytes(std::string_view key) const override;
    Status SetBytes(std::string_view key, const Bytes& value) override;
    std::optional<Snapshot> GetSnapshot(std::string_view key) const override;
    void Synchronize(std::function<void(const Status&)> onFinished) override;

    // Entries "cloud" (available | unavailable | fail | hang: synchronisations never answer) and
    // "cloudUser" (available | none | noAccount | restricted | couldNotDetermine).
    void ApplyScript(const KitScript& script);
    // Raises UserChanged at once.
    void SetActiveUser(std::optional<User> user);
    void SetAvailable(bool available) { _available = available; }
    // Every operation fails (reads, writes, snapshots and synchronisations).
    void SetFailing(bool failing) { _failing = failing; }
    // Synchronisations are never answered.
    void SetNeverAnswer(bool silent) { _neverAnswer = silent; }

    const std::filesystem::path& ServerFolder() const { return _server; }
    const std::filesystem::path& CacheFolder() const { return _cache; }

private:
    Status RunSynchronization();
    std::optional<std::string> Refusal() const;
    std::filesystem::path ServerFile(std::string_view key) const;
    std::filesystem::path CacheFile(std::string_view key) const;
    std::filesystem::path SyncedFile(std::string_view key) const;
    static std::vector<std::string> KeysIn(const std::filesystem::path& folder);

    std::filesystem::path _server;
    std::filesystem::path _cache;
    std::optional<User> _user = User{"local-user", AccountStatus::Available};
    bool _available = true;
    bool _failing = false;
    bool _neverAnswer = false;
    bool _synchronizedOnce = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
