#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"

namespace engine {

// The app's three places on disk: the user data folder (saves, preferences), the temporary cache and
// the read-only packaged content, plus the file operations every save relies on.
//
// Default folders (each can be replaced, for tests or by the app, with the setters):
//   user data: $COLONY_USER_DATA, else $XDG_DATA_HOME/colony, else ~/.local/share/colony
//   cache:     $XDG_CACHE_HOME/colony, else <system temp folder>/colony-cache
//   content:   $COLONY_CONTENT, else a folder "content" next to the executable, else the built-in
//              folder the app passes to SetBuiltInContentPath (the source tree's content at build time)
// The user data and cache folders are created when first asked for. All functions are thread-safe.
class Files {
public:
    static std::filesystem::path UserDataPath();
    static std::filesystem::path CachePath();
    static std::filesystem::path ContentPath();

    // An empty path goes back to the default.
    static void SetUserDataPath(const std::filesystem::path& folder);
    static void SetCachePath(const std::filesystem::path& folder);
    static void SetContentPath(const std::filesystem::path& folder);
    // The last-resort content folder, used when neither $COLONY_CONTENT nor a "content" folder next to
    // the executable exists.
    static void SetBuiltInContentPath(const std::filesystem::path& folder);

    // A packaged text document by its path inside the content folder ("/Languages/English.csv" and
    // "Languages/English.csv" name the same file). Paths that climb out of the folder are refused.
    // A missing or unreadable file is logged and gives nullopt.
    static std::optional<std::string> ReadContentText(std::string_view relativePath);
    // `relativePath` inside `folder`: a leading "/" is dropped, so "/a" and "a" are the same file;
    // nullopt for an empty path or one with a ".." part, which could leave the folder.
    static std::optional<std::filesystem::path> PathInside(const std::filesystem::path& folder,
                                                           std::string_view relativePath);
    // The same read on a background worker. A caller on the main thread gets the result back on the
    // main thread (at the next frame's queue drain), so it may touch game state right after awaiting.
    static Task<std::optional<std::string>> ReadContentTextAsync(std::string relativePath);

    // What WriteAtomic gives a file unless told otherwise: rw-r--r--.
    static constexpr std::filesystem::perms DEFAULT_FILE_MODE =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    // Replaces the file with the bytes or leaves the old file untouched: the bytes go to a temporary
    // file in the same folder, are flushed to the disk and renamed over the target. Missing parent
    // folders are created. Failures answer false and are logged, or put in `error` when it is given
    // (for callers whose paths must not reach the log). The file has `mode` (less the umask) from the
    // moment it is created, so a private file (owner_read | owner_write) is never readable by others,
    // not even for an instant.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                            std::filesystem::perms mode = DEFAULT_FILE_MODE, std::string* error = nullptr);
    // What a bounded read found: the bytes, no file, more bytes than the limit, or a failure
    // (permission, I/O error, a folder) with its reason.
    struct ReadResult {
        enum class Status { Read, Missing, TooLarge, Failed };
        Status status = Status::Missing;
        std::string bytes;
        std::string error;
    };
    // The whole file when it holds at most `maxBytes`; nothing is logged. A device that never ends
    // (/dev/zero) is TooLarge once the limit is passed.
    static ReadResult ReadAtMost(const std::filesystem::path& path, std::size_t maxBytes);
    // Larger than any file the game reads whole; a device that never ends (/dev/zero) stops here.
    static constexpr std::size_t MAX_READ_BYTES = 64u << 20;
    // The whole file; nullopt (logged) when it cannot be read or holds more than maxBytes, nullopt
    // without a log when it is missing.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               std::size_t maxBytes = MAX_READ_BYTES);
    // True when the file is gone afterwards (also when it never existed); failures are logged, or put
    // in `error` when it is given.
    static bool Remove(const std::filesystem::path& path, std::string* error = nullptr);
    static bool Exists(const std::filesystem::path& path);

    // Removes, in the folder and the folders inside it, the temporary files that WriteAtomic calls of
    // processes no longer running left behind (a save cut short by a kill); the files of running
    // processes, this one included, and every other file stay. Answers how many were removed.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
};

}  // namespace engine
