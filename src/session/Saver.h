#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "session/RecordKeyRing.h"

// The save store: every saved record as encrypted bytes under a key (owner + "_" + save name), always
// as a device file in the user data folder and, while the cloud store is available, also as a cloud
// value; plus plain JSON copies for bug reports. It knows nothing of the records' contents. Without the
// product's record keys (RecordKeys) nothing is saved: every save fails with that reason.
//
// The log never shows a signed-in player's alias: keys and files appear with "<player>" as their owner.
//
// The owner is the signed-in player's alias, or "LocalPlayer"; the raw alias is the cloud key's owner,
// while file names carry it encoded and, past MAX_FILE_STEM characters, shortened (see
// engine::SafeFileName::Short). Records under the longer names of older builds still read. Device writes of
// one key land in the order they were asked for, each atomically; a delete drops the writes asked before it.
class Saver {
public:
    // A synchronous save's outcome; the error says what failed.
    struct Result {
        bool ok = true;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    static constexpr const char* LOCAL_PLAYER = "LocalPlayer";
    // The longest file name before its extension: room is left for the temporary name of an atomic
    // write and the suffix of a kept-aside copy within the file systems' 255 bytes.
    static constexpr std::size_t MAX_FILE_STEM = 120;

    static std::string PlayerId();
    static std::string GetKey(const std::string& fileName, bool forceLocalPlayer);
    // The device file of a key: user data folder / short encoded key + ".bin".
    static std::filesystem::path DevicePath(const std::string& key);
    static std::filesystem::path JsonPath(const std::string& key);

    // Raised on the main thread, with the save's key, when a save of SaveEncryptedAsync has finished
    // without its cloud value or its device file written. A caller that must not go on after a failed save
    // (the game start, whose scene reloads what was saved) listens while it waits.
    static engine::Event<const std::string&> SaveFailed;

    // Completes (on the main thread) when the save has finished, successfully or not. Not owned by the
    // calling routine: a save runs to its end even when its caller is stopped.
    static engine::Task<> SaveEncryptedAsync(std::string content, std::string fileName, RecordKeyRing keys,
                                             bool forceIntoLocalFile = false, bool forceLocalPlayer = false);
    // The same save done at once on the calling thread; what failed comes back to the caller. A failed
    // cloud write does not stop the device copy.
    static Result ForceSaveAll(const std::string& content, const std::string& fileName,
                               const RecordKeyRing& keys, bool forceLocalPlayer);
    // The full path of the plain copy written, or the empty text.
    static engine::Task<std::string> SaveToJsonAsync(std::string content, std::string fileName);

    static bool Exist(const std::string& fileName);
    // Plain bytes from the cloud value, else the device file; none when neither can be read. A value or
    // file that only the ring's earlier pair reads is encrypted again with the product's pair, in place,
    // unless something else was written there meanwhile.
    static std::optional<std::string> LoadDecrypted(const std::string& fileName, const RecordKeyRing& keys);
    static std::optional<std::string> LoadLocalCopy(const std::string& fileName, const RecordKeyRing& keys,
                                                    bool forceLocalPlayer);
    // Empties the cloud value and removes the device file; the plain copy stays.
    static void Delete(const std::string& fileName);

    // Copies the device file of the key next to it as "<file>.bad-<digest>" (and a cloud value, when
    // there is one, as "<file>.cloud.bad-<digest>", the digest of what it holds: one copy per distinct
    // content) so that a damaged record is never lost to a later save; the path of the device file's
    // copy, or none when there was no device file.
    static std::optional<std::filesystem::path> KeepAside(const std::string& fileName, bool forceLocalPlayer);
};
