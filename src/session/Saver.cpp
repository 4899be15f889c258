/*
 * Encrypts a save's text, stores it as a cloud value and a device file, and reads it back with the
 * cloud value tried first. An asynchronous save finds its key, makes its cloud call and takes its
 * ticket on the main thread, encrypts and writes the device file in the background, then returns
 * to the main thread to report. Both kinds of save share DeviceWrite, which goes through SaveOrder
 * as Delete does, so tickets decide which of them stands. Loads look for the file through
 * FoundDevicePath and may rewrite a record that was read with the earlier keys.
 */
#include "session/Saver.h"

#include <system_error>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/crypto/Sha256.h"
#include "engine/io/Files.h"
#include "engine/io/SafeFileName.h"
#include "engine/kits/CloudKeyValueStore.h"
#include "session/SaveContext.h"
#include "session/SaveOrder.h"
#include "session/Security.h"

namespace fs = std::filesystem;
using engine::CloudKeyValueStore;
using engine::Files;
using engine::Log;

namespace {

// The view borrows the buffer, so the bytes must outlive every use of it.
std::string_view AsText(const engine::Aes256Cbc::Bytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string Quoted(const std::string& key) { return "\xE2\x80\x9C" + key + "\xE2\x80\x9D"; }

// How a key appears in the log: a signed-in player's alias stands for a person and reaches bug
// reports, so it is written as "<player>". Main thread (it reads who is signed in).
std::string ShownKey(const std::string& fileName, bool forceLocalPlayer) {
    // With nobody signed in, PlayerId itself falls back to LOCAL_PLAYER, so the placeholder
    // appears only for a real alias.
    const bool local = forceLocalPlayer || Saver::PlayerId() == Saver::LOCAL_PLAYER;
    return (local ? std::string(Saver::LOCAL_PLAYER) : std::string("<player>")) + "_" + fileName;
}

// How a file of the key appears in the log: its folder and the shown key.
std::string ShownFile(const std::string& fileName, bool forceLocalPlayer, const char* extension) {
    return (Files::UserDataPath() / (ShownKey(fileName, forceLocalPlayer) + extension)).string();
}

// Encrypts and sets the cloud value, then asks for a synchronisation when a player is signed in.
Saver::Result CloudWrite(SaveContext& context, const std::string& key, std::string_view content,
                         const RecordKeyRing& keys) {
    CloudKeyValueStore* store = context.CloudStore();
    if (!store) return {false, "no cloud store"};
    Security::Result cipher = Security::EncryptData(content, keys);
    if (!cipher) return {false, cipher.error};
    CloudKeyValueStore::Status status = store->SetBytes(key, cipher.bytes);
    if (!status) return {false, status.error};
    if (context.GameServicesAuthenticated()) context.TrySynchronize();
    return {};
}

// Encrypts and writes the device file in its place in the key's order (any thread).
Saver::Result DeviceWrite(const std::string& key, SaveOrder::Ticket ticket, const fs::path& path,
                          std::string_view content, const RecordKeyRing& keys, bool* superseded) {
    // Encryption happens before CarryOut takes the process-wide lock, so other saves wait only for
    // the file write.
    Security::Result cipher = Security::EncryptData(content, keys);
    if (!cipher) return {false, cipher.error};
    std::string why;
    const SaveOrder::Outcome outcome = SaveOrder::CarryOut(key, ticket, [&] {
        return Files::WriteAtomic(path, AsText(cipher.bytes), Files::DEFAULT_FILE_MODE, &why);
    });
    // A superseded write is not an error: the result is still ok, and only a caller that passes
    // the flag can tell it from a write that landed.
    if (superseded) *superseded = outcome == SaveOrder::Outcome::Superseded;
    if (outcome == SaveOrder::Outcome::Failed) return {false, "the device file cannot be written: " + why};
    return {};
}

engine::Task<> SaveRoutine(std::string content, std::string fileName, RecordKeyRing keys,
                           bool forceIntoLocalFile, bool forceLocalPlayer) {
    // The signed-in player, the save context and the cloud store are used on the main thread, so
    // everything that depends on them is settled before the hop to the background.
    co_await engine::MainThread();
    const std::string key = Saver::GetKey(fileName, forceLocalPlayer);
    const std::string shownFile = ShownFile(fileName, forceLocalPlayer, ".bin");
    SaveContext& context = SaveContext::Current();
    bool failed = false;
    if (context.CloudServicesAvailable() && !forceIntoLocalFile) {
        if (Saver::Result cloud = CloudWrite(context, key, content, keys)) {
            Log::Info("[Cloud] Save successful for key " + Quoted(ShownKey(fileName, forceLocalPlayer)));
        } else {
            // The device copy is still written: losing both copies of a save to a cloud hiccup is worse.
            Log::Error("[Cloud] Encrypted save failed: " + cloud.error);
            failed = true;
        }
    }
    // Path and ticket are fixed before leaving the main thread, so a change of player during the
    // write cannot redirect it, and tickets follow the order of the requests. If two saves of a
    // key hold tickets 5 and 6 and the second reaches the lock first, the first is dropped.
    const fs::path path = Saver::DevicePath(key);
    const SaveOrder::Ticket ticket = SaveOrder::Reserve(key);
    co_await engine::Background();
    bool superseded = false;
    const Saver::Result device = DeviceWrite(key, ticket, path, content, keys, &superseded);
    // Must come before the hop back, while this is still the background thread that ran the
    // encryption.
    Security::ReleaseThreadState();
    if (!device) {
        Log::Error("[Local] Encrypted save failed: " + device.error);
        failed = true;
    } else if (superseded) {
        Log::Info("[Local] Save dropped, a later save of the key was written first: " + shownFile);
    } else {
        Log::Info("[Local] Save successful: " + shownFile);
    }
    co_await engine::MainThread();
    // Raised once even when both the cloud and the device write failed. A superseded save does not
    // raise it, because a later request for the same key has taken its place.
    if (failed) Saver::SaveFailed.Raise(key);
}

engine::Task<std::string> JsonRoutine(std::string content, std::string fileName) {
    co_await engine::MainThread();
    const fs::path path = Saver::JsonPath(Saver::GetKey(fileName, false));
    const std::string shownFile = ShownFile(fileName, false, ".json");
    co_await engine::Background();
    bool ok = false;
    std::string why;
    {
        // Shares the lock of the encrypted saves but takes no ticket. The inner scope releases it
        // before the co_await, since a mutex must be unlocked by the thread that locked it.
        std::lock_guard<std::mutex> lock(SaveOrder::SaveLock());
        ok = Files::WriteAtomic(path, content, Files::DEFAULT_FILE_MODE, &why);
    }
    co_await engine::MainThread();
    if (!ok) {
        Log::Error("[JSON] Save failed: cannot write " + shownFile + ": " + why);
        co_return std::string();
    }
    // The caller gets the real path, while the log line above shows only the placeholder name.
    co_return path.string();
}

// The device file of a key under the name older builds gave it: the whole encoded key, however long.
fs::path EarlierDevicePath(const std::string& key) {
    return Files::UserDataPath() / (engine::SafeFileName::Encode(key) + ".bin");
}

// The device file of a key as it lies: a record that an older build wrote under its longer name is
// moved to the short one first, unless a save has written the short one meanwhile.
fs::path FoundDevicePath(const std::string& key) {
    const fs::path path = Saver::DevicePath(key);
    const fs::path earlier = EarlierDevicePath(key);
    // Nothing is moved when both schemes give the same name, when the short file already exists,
    // or when there is no earlier file. In the last case the returned path may not exist, and
    // callers treat that as a missing record.
    if (earlier == path || Files::Exists(path) || !Files::Exists(earlier)) return path;
    // The mutex is not recursive, so this function must not be called with SaveLock held.
    std::lock_guard<std::mutex> lock(SaveOrder::SaveLock());
    std::error_code ec;
    // Checked again under the lock, because a background save may have created the short file
    // since the first check and the rename could put the older record over it. If the rename
    // fails, the earlier path is returned so that the record can still be read.
    if (!Files::Exists(path)) fs::rename(earlier, path, ec);
    return ec ? earlier : path;
}

// Encrypts a device file that only the earlier pair read again with the product's pair, unless a save
// replaced it since it was read.
void Rekey(const fs::path& path, const std::string& read, const std::string& plain, const RecordKeyRing& keys,
           const std::string& shownFile) {
    Security::Result cipher = Security::EncryptData(plain, keys);
    // Giving up here loses nothing: the file stays as it was and the caller already has the plain
    // text.
    if (!cipher) return;
    std::lock_guard<std::mutex> lock(SaveOrder::SaveLock());
    // Comparing and writing under one lock keeps a save from slipping in between. No ticket is
    // taken, so a save that is already waiting with its own ticket still lands afterwards.
    const Files::ReadResult now = Files::ReadAtMost(path, read.size());
    if (now.status != Files::ReadResult::Status::Read || now.bytes != read) return;
    std::string why;
    if (Files::WriteAtomic(path, AsText(cipher.bytes), Files::DEFAULT_FILE_MODE, &why)) {
        Log::Info("[Local] Record encrypted again with the product keys: " + shownFile);
    } else {
        Log::Error("[Local] Record not encrypted again (" + why + "): " + shownFile);
    }
}

}  // namespace

engine::Event<const std::string&> Saver::SaveFailed;

std::string Saver::PlayerId() {
    std::string alias = SaveContext::Current().PlayerAlias();
    return alias.empty() ? std::string(LOCAL_PLAYER) : alias;
}

std::string Saver::GetKey(const std::string& fileName, bool forceLocalPlayer) {
    // For example, "sandbox" becomes "LocalPlayer_sandbox" when the local player is forced or
    // nobody is signed in.
    return (forceLocalPlayer ? std::string(LOCAL_PLAYER) : PlayerId()) + "_" + fileName;
}

fs::path Saver::DevicePath(const std::string& key) {
    return Files::UserDataPath() / (engine::SafeFileName::Short(key, MAX_FILE_STEM) + ".bin");
}

fs::path Saver::JsonPath(const std::string& key) {
    return Files::UserDataPath() / (engine::SafeFileName::Short(key, MAX_FILE_STEM) + ".json");
}

engine::Task<> Saver::SaveEncryptedAsync(std::string content, std::string fileName, RecordKeyRing keys,
                                         bool forceIntoLocalFile, bool forceLocalPlayer) {
    // SaveRoutine takes its parameters by value, so its coroutine frame owns the text and the keys
    // and does not depend on the caller's strings.
    return engine::RunDetached([&] {
        return SaveRoutine(std::move(content), std::move(fileName), std::move(keys), forceIntoLocalFile,
                           forceLocalPlayer);
    });
}

Saver::Result Saver::ForceSaveAll(const std::string& content, const std::string& fileName,
                                  const RecordKeyRing& keys, bool forceLocalPlayer) {
    const std::string key = GetKey(fileName, forceLocalPlayer);
    SaveContext& context = SaveContext::Current();
    // A default Result is ok, so without cloud services the cloud part counts as succeeded.
    Result cloud;
    if (context.CloudServicesAvailable()) cloud = CloudWrite(context, key, content, keys);
    // The ticket is taken now, so it is later than those of background saves still waiting for the
    // lock; they are dropped when their turn comes.
    const Result device = DeviceWrite(key, SaveOrder::Reserve(key), DevicePath(key), content, keys, nullptr);
    // When both writes fail, the device error is the one returned.
    if (!device) return device;
    if (!cloud) return {false, "cloud: " + cloud.error};
    return {};
}

engine::Task<std::string> Saver::SaveToJsonAsync(std::string content, std::string fileName) {
    return engine::RunDetached([&] { return JsonRoutine(std::move(content), std::move(fileName)); });
}

bool Saver::Exist(const std::string& fileName) {
    const std::string key = GetKey(fileName, false);
    SaveContext& context = SaveContext::Current();
    if (context.CloudServicesAvailable() && context.CloudStore()) {
        CloudKeyValueStore::Read read = context.CloudStore()->GetBytes(key);
        if (read.ok && read.value && !read.value->empty()) return true;
    }
    // This check can change the disk: a record under its earlier name is moved to the short one on
    // the way.
    return Files::Exists(FoundDevicePath(key));
}

std::optional<std::string> Saver::LoadDecrypted(const std::string& fileName, const RecordKeyRing& keys) {
    const std::string key = GetKey(fileName, false);
    SaveContext& context = SaveContext::Current();
    if (context.CloudServicesAvailable() && context.CloudStore()) {
        CloudKeyValueStore* store = context.CloudStore();
        CloudKeyValueStore::Read read = store->GetBytes(key);
        // Starts as the read's own error and is passed to DecryptText for its reason. Whatever
        // goes wrong with the cloud value, the load carries on to the device copy.
        std::string error = read.error;
        if (read.ok && read.value && !read.value->empty()) {
            const std::string_view bytes(reinterpret_cast<const char*>(read.value->data()),
                                         read.value->size());
            bool legacy = false;
            if (std::optional<std::string> plain = Security::DecryptText(bytes, keys, error, &legacy)) {
                Log::Info("[Cloud] Load successful for key " + Quoted(ShownKey(fileName, false)));
                // Cloud calls run on the main thread, so nothing was written since the read.
                if (legacy) {
                    // A failure to encrypt or store here does not affect the load; the value stays
                    // as it was and the plain text is returned all the same.
                    if (Security::Result cipher = Security::EncryptData(*plain, keys);
                        cipher && store->SetBytes(key, cipher.bytes)) {
                        Log::Info("[Cloud] Record encrypted again with the product keys for key " +
                                  Quoted(ShownKey(fileName, false)));
                    }
                }
                return plain;
            }
        }
        if (!error.empty()) Log::Error("[Cloud] Decrypted load failed: " + error);
    }
    return LoadLocalCopy(fileName, keys, false);
}

std::optional<std::string> Saver::LoadLocalCopy(const std::string& fileName, const RecordKeyRing& keys,
                                                bool forceLocalPlayer) {
    const fs::path path = FoundDevicePath(GetKey(fileName, forceLocalPlayer));
    const std::string shownFile = ShownFile(fileName, forceLocalPlayer, ".bin");
    const Files::ReadResult read = Files::ReadAtMost(path, Files::MAX_READ_BYTES);
    // A missing file is an ordinary answer, as before the first save, so it is not logged; other
    // read failures are.
    if (read.status == Files::ReadResult::Status::Missing) return std::nullopt;
    if (read.status != Files::ReadResult::Status::Read) {
        Log::Error("[Local] Decrypted load failed: cannot read " + shownFile + ": " + read.error);
        return std::nullopt;
    }
    std::string error;
    bool legacy = false;
    std::optional<std::string> plain = Security::DecryptText(read.bytes, keys, error, &legacy);
    if (!plain) {
        Log::Error("[Local] Decrypted load failed: " + error);
        return std::nullopt;
    }
    Log::Info("[Local] Load successful: " + shownFile);
    // Rekey gets the exact bytes read, which it compares with the file to notice a save made
    // since.
    if (legacy) Rekey(path, read.bytes, *plain, keys, shownFile);
    return plain;
}

void Saver::Delete(const std::string& fileName) {
    const std::string key = GetKey(fileName, false);
    SaveContext& context = SaveContext::Current();
    if (context.CloudServicesAvailable() && context.CloudStore()) {
        // The empty value stands for a deleted one: Exist, LoadDecrypted and KeepAside treat an
        // empty cloud value as absent.
        if (CloudKeyValueStore::Status status = context.CloudStore()->SetBytes(key, {})) {
            Log::Info("[Cloud] Delete successful for key " + Quoted(ShownKey(fileName, false)));
        } else {
            Log::Error("[Cloud] Delete failed: " + status.error);
        }
    }
    const fs::path path = DevicePath(key);
    // Taking a ticket orders the delete after every write asked before it: none of them lands later.
    std::string why;
    const SaveOrder::Outcome outcome = SaveOrder::CarryOut(key, SaveOrder::Reserve(key), [&] {
        // The earlier name goes first, and a failure there leaves the short file alone. In the
        // other order, a leftover earlier file would be moved back into place by FoundDevicePath,
        // and the deleted record would return.
        return Files::Remove(EarlierDevicePath(key), &why) && Files::Remove(path, &why);
    });
    const std::string shownName = ShownKey(fileName, false) + ".bin";
    if (outcome == SaveOrder::Outcome::Done) {
        Log::Info("[Local] Delete successful: " + shownName);
    } else {
        Log::Error("[Local] Delete failed: cannot remove " + shownName + ": " + why);
    }
}

std::optional<fs::path> Saver::KeepAside(const std::string& fileName, bool forceLocalPlayer) {
    const std::string key = GetKey(fileName, forceLocalPlayer);
    const fs::path path = DevicePath(key);
    // Named after what it holds: the same damaged bytes found again at the next start are kept once.
    const std::string shownName = ShownKey(fileName, forceLocalPlayer) + ".bin";
    auto keep = [&](const std::string& bytes, const std::string& suffix) -> std::optional<fs::path> {
        // Sixteen of the digest's 64 hex digits are used. The longest name is then a 120-character
        // stem, 4 for ".bin", 11 for ".cloud.bad-" and 16 digits, 151 in all.
        const std::string name = suffix + engine::Sha256::HexDigest(bytes).substr(0, 16);
        fs::path aside = path;
        aside += name;
        // Taken inside the lambda and released on return, because FoundDevicePath below may take
        // the same lock.
        std::lock_guard<std::mutex> lock(SaveOrder::SaveLock());
        if (Files::Exists(aside)) return aside;
        std::string why;
        if (!Files::WriteAtomic(aside, bytes, Files::DEFAULT_FILE_MODE, &why)) {
            Log::Error("[Local] Damaged record not kept aside (" + why + "): " + shownName + name);
            return std::nullopt;
        }
        Log::Warning("[Local] Damaged record kept aside: " + shownName + name);
        return aside;
    };
    // The cloud value may be the only copy: a later save would replace it.
    SaveContext& context = SaveContext::Current();
    if (context.CloudServicesAvailable() && context.CloudStore()) {
        CloudKeyValueStore::Read read = context.CloudStore()->GetBytes(key);
        if (read.ok && read.value && !read.value->empty()) {
            // The result is ignored, since the returned path speaks only for the device file; a
            // failed cloud copy is logged by the lambda.
            keep(std::string(read.value->begin(), read.value->end()), ".cloud.bad-");
        }
    }
    // The record may still lie under its earlier name, but the copy is always named after the
    // short path.
    const Files::ReadResult read = Files::ReadAtMost(FoundDevicePath(key), Files::MAX_READ_BYTES);
    if (read.status != Files::ReadResult::Status::Read) return std::nullopt;
    return keep(read.bytes, ".bad-");
}
