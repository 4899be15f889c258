#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The platform's cloud key-value store: byte values by text key, kept in a local cache on the device
// and brought in line with the server by Synchronize. Everything here is main-thread only; answers
// and events arrive on the main thread.
class CloudKeyValueStore {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class AccountStatus : std::int32_t {
        Available = 0,
        NoAccount = 1,
        Restricted = 2,
        CouldNotDetermine = 3
    };
    enum class ChangeReason : std::int32_t {
        ServerChange = 0,
        InitialSyncChange = 1,
        QuotaViolationChange = 2,
        AccountChange = 3,
    };

    struct User {
        std::string userId;
        AccountStatus accountStatus = AccountStatus::Available;
    };

    // A read: ok with or without a value, or failed with why.
    struct Read {
        bool ok = false;
        std::optional<Bytes> value;
        std::string error;
    };

    // A write or a synchronisation: ok, or failed with why.
    struct Status {
        bool ok = false;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    // The two copies of one key: the server's and this device's cache; either may be missing.
    struct Snapshot {
        std::optional<Bytes> cloud;
        std::optional<Bytes> local;
    };

    struct DataChange {
        ChangeReason reason = ChangeReason::ServerChange;
        std::vector<std::string> changedKeys;
    };

    virtual ~CloudKeyValueStore() = default;

    // Switched on and usable on this device.
    virtual bool IsAvailable() const = 0;
    virtual std::optional<User> ActiveUser() const = 0;

    // The value this device holds for the key (its cache). Never raises SavedDataChanged.
    virtual Read GetBytes(std::string_view key) const = 0;
    virtual Status SetBytes(std::string_view key, const Bytes& value) = 0;
    // The server and cache values of the key; nullopt when the store cannot give them.
    virtual std::optional<Snapshot> GetSnapshot(std::string_view key) const = 0;

    // Asks for a synchronisation; answered on a later frame, first to onFinished (may be empty), then
    // through SynchronizeCompleted.
    virtual void Synchronize(std::function<void(const Status&)> onFinished) = 0;

    Event<const Status&> SynchronizeCompleted;
    // The active user changed; carries the new user (none when there is none) and an error text.
    Event<const std::optional<User>&, const std::string&> UserChanged;
    // Values of this device's cache were found changed by the server.
    Event<const DataChange&> SavedDataChanged;

    static std::string_view Name(AccountStatus status);
    static std::string_view Name(ChangeReason reason);
};

}  // namespace engine
