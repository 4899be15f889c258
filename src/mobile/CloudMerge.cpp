#include "mobile/CloudMerge.h"

#include <cstdint>
#include <optional>

#include "engine/core/Log.h"
#include "engine/crypto/Sha256.h"
#include "engine/io/Files.h"
#include "mobile/CloudRecordKey.h"
#include "session/ModeState.h"
#include "session/PlayerState.h"
#include "session/SaveOrder.h"
#include "session/Saver.h"
#include "session/SessionStateStore.h"

using engine::CloudKeyValueStore;
using engine::Log;

namespace {

using Bytes = CloudKeyValueStore::Bytes;

std::string_view AsText(const Bytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The timestamp of the record the bytes hold, or none when they hold no readable record.
std::optional<std::int64_t> TimestampOf(CloudRecordKey::Kind kind, const Bytes& bytes) {
    switch (kind) {
        case CloudRecordKey::Kind::Player:
            if (auto record = PlayerState::Decrypt(AsText(bytes))) return record->timestamp;
            return std::nullopt;
        case CloudRecordKey::Kind::GameInProgress:
            if (auto record = SessionStateStore::Decrypt(AsText(bytes))) return record->timestamp;
            return std::nullopt;
        case CloudRecordKey::Kind::SandboxSettings:
        case CloudRecordKey::Kind::SurvivorSettings:
            if (auto record = ModeState::Decrypt(AsText(bytes))) return record->timestamp;
            return std::nullopt;
    }
    return std::nullopt;
}

void Info(const std::string& text) { Log::Info("[MobileServices] " + text); }

}  // namespace

std::vector<std::string> CloudMerge::Run(CloudKeyValueStore& store,
                                         const CloudKeyValueStore::DataChange& change,
                                         const std::vector<std::string>& knownOwners) {
    Info("Saved data change reason: " + std::string(CloudKeyValueStore::Name(change.reason)));
    std::vector<std::string> replaced;
    for (const std::string& key : change.changedKeys) {
        if (MergeKey(store, key, knownOwners)) replaced.push_back(key);
    }
    return replaced;
}

bool CloudMerge::MergeKey(CloudKeyValueStore& store, const std::string& key,
                          const std::vector<std::string>& knownOwners) {
    Info("Changed key [" + CloudRecordKey::ForLog(key, knownOwners) + "]");
    const std::optional<CloudKeyValueStore::Snapshot> snapshot = store.GetSnapshot(key);
    if (!snapshot) return false;
    const std::optional<Bytes>& cloud = snapshot->cloud;
    const std::optional<Bytes>& local = snapshot->local;
    // An emptied cloud value is a record deleted on another device. The device copy of it goes too:
    // loads fall back to the device file when the cloud value is empty, which would bring it back.
    if (cloud && cloud->empty()) DropDeviceCopy(key, local && !local->empty());

    auto useLocal = [&](const char* line) {
        Info(line);
        store.SetBytes(key, *local);
        return false;
    };
    auto useCloud = [&](const char* line) {
        Info(line);
        store.SetBytes(key, *cloud);
        return true;
    };

    // Taking the cached copy instead would bring the deleted record back everywhere at the next
    // synchronisation.
    if (cloud && cloud->empty() && local && !local->empty())
        return useCloud("10: deleted in CLOUD, kept deleted");
    if (!cloud && local) return useLocal("01: used LOCAL");
    if (cloud && !local) return useCloud("02: used CLOUD");
    if (!cloud && !local) {
        Info("09: both cloud and local are null");
        return true;
    }

    const std::optional<CloudRecordKey::Kind> kind = CloudRecordKey::KindOf(key, knownOwners);
    if (!kind) {
        Info("08: key not recognized");
        return true;
    }
    const std::optional<std::int64_t> cloudTime = TimestampOf(*kind, *cloud);
    const std::optional<std::int64_t> localTime = TimestampOf(*kind, *local);
    if (!cloudTime && localTime) return useLocal("03: used LOCAL");
    if (cloudTime && !localTime) return useCloud("04: used CLOUD");
    if (!cloudTime && !localTime) {
        Info("07: seems like both are null");
        return true;
    }
    if (*localTime > *cloudTime) return useLocal("05: used LOCAL");
    if (*cloudTime > *localTime) return useCloud("06: used CLOUD");
    Info("06: seems like they similar");
    return true;
}

void CloudMerge::DropDeviceCopy(const std::string& key, bool keepAside) {
    const std::filesystem::path path = Saver::DevicePath(key);
    if (!engine::Files::Exists(path)) return;
    // Ordered with the saves of the key, so no save asked before lands after the removal.
    const SaveOrder::Outcome outcome = SaveOrder::CarryOut(key, SaveOrder::Reserve(key), [&] {
        if (keepAside) {
            // This device had changed the record too: its copy is kept, named after what it holds.
            if (std::optional<std::string> bytes = engine::Files::ReadFile(path)) {
                std::filesystem::path aside = path;
                aside += ".deleted-" + engine::Sha256::HexDigest(*bytes).substr(0, 16);
                if (!engine::Files::WriteAtomic(aside, *bytes)) return false;
                Log::Warning("[MobileServices] A record changed here was deleted elsewhere; kept aside: " +
                             aside.filename().string());
            }
        }
        return engine::Files::Remove(path);
    });
    if (outcome == SaveOrder::Outcome::Done) {
        Info("Device copy removed: the record was deleted on another device");
    } else {
        Log::Error(
            "[MobileServices] The device copy of a record deleted on another device could not be removed");
    }
}
