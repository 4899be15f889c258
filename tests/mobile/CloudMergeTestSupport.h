/*
 * Supplies the merge tests with a scripted cloud store and with encrypted records to put into it.
 * A test fills snapshots and unreadable, runs the merge, then reads sets to see what was written.
 * Record builds its values from fixture files, so a merge has to decrypt them before it can
 * compare timestamps.
 */
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/kits/CloudKeyValueStore.h"
#include "mobile/CloudRecordKey.h"
#include "session/RecordKeys.h"
#include "session/Security.h"

namespace mobile_test {

using Bytes = engine::CloudKeyValueStore::Bytes;

// A cloud store that gives whatever snapshots the test sets and records what is set in it.
class FakeCloud final : public engine::CloudKeyValueStore {
public:
    bool IsAvailable() const override { return true; }
    std::optional<User> ActiveUser() const override { return User{"u", AccountStatus::Available}; }
    Read GetBytes(std::string_view key) const override {
        const auto found = snapshots.find(std::string(key));
        return Read{true, found == snapshots.end() ? std::nullopt : found->second.local, {}};
    }
    // The value goes to sets alone and snapshots stays as it was, so a test can still compare what
    // was written with what was read.
    Status SetBytes(std::string_view key, const Bytes& value) override {
        sets.emplace_back(std::string(key), value);
        return Status{true, {}};
    }
    std::optional<Snapshot> GetSnapshot(std::string_view key) const override {
        // Returning nothing stands for a key that cannot be read; a key without an entry gives a
        // Snapshot with neither side, which is readable but holds no value.
        if (unreadable.count(std::string(key))) return std::nullopt;
        const auto found = snapshots.find(std::string(key));
        return found == snapshots.end() ? Snapshot{} : found->second;
    }
    void Synchronize(std::function<void(const Status&)>) override {}

    std::map<std::string, Snapshot> snapshots;
    std::set<std::string> unreadable;
    std::vector<std::pair<std::string, Bytes>> sets;
};

// The approved record of a kind with its timestamp replaced, encrypted with the kind's key pair, as the
// save store writes it.
inline Bytes Record(CloudRecordKey::Kind kind, std::int64_t timestamp) {
    // SurvivorSettings has no branch of its own: it shares the sandbox file and the mode settings
    // keys.
    const char* fixture = kind == CloudRecordKey::Kind::Player           ? "player.json"
                          : kind == CloudRecordKey::Kind::GameInProgress ? "session_state.json"
                                                                         : "sandbox.json";
    const RecordKeyRing& pair = kind == CloudRecordKey::Kind::Player           ? RecordKeys::Player()
                                : kind == CloudRecordKey::Kind::GameInProgress ? RecordKeys::GamesInProgress()
                                                                               : RecordKeys::ModeSettings();
    // A missing or unparsable fixture raises no error here; the record then carries its timestamp
    // alone.
    const std::string text =
        engine::Files::ReadFile(std::filesystem::path(COLONY_FIXTURES_DIR) / "records" / fixture)
            .value_or("");
    engine::Json::Value record = engine::Json::Parse(text).value_or(engine::Json::Value::object());
    record["timestamp"] = timestamp;
    const Security::Result cipher = Security::EncryptData(engine::Json::Dump(record), pair);
    return cipher.bytes;
}

// Bytes that decrypt with no key pair.
inline Bytes Garbage() { return Bytes(32, 0x5a); }

}  // namespace mobile_test
