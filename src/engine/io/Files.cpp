/*
 * Locates the game's user data, cache and content folders, and reads, writes and removes files in
 * a way that reports failures by return value or log. The folder settings live in one shared
 * Folders object guarded by a mutex; a folder that was not set is worked out from the environment
 * at each request. Content reads go through ContentPath, PathInside and ReadFile in that order.
 * WriteAtomic builds a temporary file next to its target and renames it into place, and
 * RemoveStaleTemporaryFiles recognises leftovers by the process id in their names.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The mutex guards the four paths, and an empty path means "not set". The Files methods hold it
// while they read or assign a path.
struct Folders {
    std::mutex mutex;
    fs::path userData;
    fs::path cache;
    fs::path content;
    fs::path builtInContent;
};

Folders& State() {
    static Folders folders;
    return folders;
}

// An unset variable and one set to empty text look the same to the callers, which then try their
// next choice.
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The first variable that is set wins: COLONY_USER_DATA is used as it stands, while the others are
// base folders. With HOME=/home/player alone, the result is /home/player/.local/share/colony.
fs::path DefaultUserData() {
    if (auto own = EnvOrEmpty("COLONY_USER_DATA"); !own.empty()) return own;
    if (auto xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return fs::path(xdg) / "colony";
    if (auto home = EnvOrEmpty("HOME"); !home.empty()) return fs::path(home) / ".local" / "share" / "colony";
    std::error_code ec;
    return fs::temp_directory_path(ec) / "colony-data";
}

fs::path DefaultCache() {
    if (auto xdg = EnvOrEmpty("XDG_CACHE_HOME"); !xdg.empty()) return fs::path(xdg) / "colony";
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    // If the system's temporary folder cannot be determined, /tmp takes its place.
    return (ec ? fs::path("/tmp") : temp) / "colony-cache";
}

// Follows the kernel's link to the running program. If the link cannot be read the result is
// empty, which DefaultContent tests for.
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path DefaultContent(const fs::path& builtIn) {
    if (auto own = EnvOrEmpty("COLONY_CONTENT"); !own.empty()) return own;
    std::error_code ec;
    fs::path besideExe = ExecutableFolder() / "content";
    // An empty executable folder would turn besideExe into the relative path "content", so that
    // case is excluded before a folder in the working directory could match.
    if (!ExecutableFolder().empty() && fs::is_directory(besideExe, ec)) return besideExe;
    if (!builtIn.empty()) return builtIn;
    // Nothing was found, so this path may not exist; a later read then fails and logs it.
    return besideExe;
}

// Returns the folder even if it could not be created. The failure is only logged, and the caller
// meets it again when it uses the folder.
fs::path EnsureFolder(const fs::path& folder, const char* what) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        Log::Error(std::string("[Files] Cannot create the ") + what + " folder [" + folder.string() +
                   "]: " + ec.message());
    return folder;
}

std::string ErrnoText(int error) { return std::strerror(error); }

constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// The temporary file of an atomic write: "." + target name + ".tmp-" + process id + "-" + a counter.
std::string TemporaryName(const std::string& target, unsigned counter) {
    // For target save.json, process 4242 and counter 7 this gives ".save.json.tmp-4242-7".
    // TemporaryFileOwner parses this form, so the two must change together.
    return "." + target + std::string(TEMPORARY_MARK) + std::to_string(::getpid()) + "-" +
           std::to_string(counter);
}

// The process that made a temporary file, or none when the name is not one of TemporaryName's.
std::optional<pid_t> TemporaryFileOwner(const std::string& name) {
    // The last mark is the one TemporaryName added, since the target's own name may contain the
    // same text.
    const std::size_t mark = name.rfind(TEMPORARY_MARK);
    // A mark at index 2 or later leaves room for the leading dot and at least one character of the
    // target name.
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark < 2) return std::nullopt;
    const std::string rest = name.substr(mark + TEMPORARY_MARK.size());
    const std::size_t dash = rest.find('-');
    auto digits = [](std::string_view text) {
        // Ten digits hold the largest 32-bit counter, 4294967295, and are few enough for
        // std::stoll below never to overflow.
        return !text.empty() && text.size() <= 10 &&
               std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Both sides of the first dash must be all digits: "4242-7" passes, while "4242-7-1" and
    // "4242-" do not.
    if (dash == std::string::npos || !digits(std::string_view(rest).substr(0, dash)) ||
        !digits(std::string_view(rest).substr(dash + 1))) {
        return std::nullopt;
    }
    const long long pid = std::stoll(rest.substr(0, dash));
    // kill treats zero and negative ids as process groups, so only a positive id that fits pid_t
    // may reach ProcessRuns.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
    return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM means that it does
// exist but may not be signalled by this user.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// write may accept only part of the bytes, so the loop continues from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the cause for WriteAtomic.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A rename is a change to the folder, so the folder itself is flushed, not just the file.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is already done, this only makes it durable sooner
    ::close(fd);
}

}  // namespace

fs::path Files::UserDataPath() {
    fs::path folder;
    {
        std::lock_guard lock(State().mutex);
        folder = State().userData.empty() ? DefaultUserData() : State().userData;
    }
    // The folder is created after the lock is released, so disk work and logging do not hold up
    // other users of the settings.
    return EnsureFolder(folder, "user data");
}

fs::path Files::CachePath() {
    fs::path folder;
    {
        std::lock_guard lock(State().mutex);
        folder = State().cache.empty() ? DefaultCache() : State().cache;
    }
    return EnsureFolder(folder, "cache");
}

fs::path Files::ContentPath() {
    std::lock_guard lock(State().mutex);
    // DefaultContent runs under the lock because it receives builtInContent by reference; it must
    // not call back into a method that locks the same mutex.
    return State().content.empty() ? DefaultContent(State().builtInContent) : State().content;
}

void Files::SetUserDataPath(const fs::path& folder) {
    std::lock_guard lock(State().mutex);
    State().userData = folder;
}

void Files::SetCachePath(const fs::path& folder) {
    std::lock_guard lock(State().mutex);
    State().cache = folder;
}

void Files::SetContentPath(const fs::path& folder) {
    std::lock_guard lock(State().mutex);
    State().content = folder;
}

void Files::SetBuiltInContentPath(const fs::path& folder) {
    std::lock_guard lock(State().mutex);
    State().builtInContent = folder;
}

std::optional<fs::path> Files::PathInside(const fs::path& folder, std::string_view relativePath) {
    // Dropping the root matters because joining an absolute path with / would discard folder.
    // "/maps/a.txt" is therefore read as maps/a.txt inside it.
    const fs::path relative = fs::path(std::string(relativePath)).relative_path();
    if (relative.empty()) return std::nullopt;
    for (const auto& part : relative) {
        // A part must equal ".." to be refused, so "maps/../a.txt" is rejected but "a..b" is an
        // ordinary name.
        if (part == "..") return std::nullopt;
    }
    return folder / relative;
}

std::optional<std::string> Files::ReadContentText(std::string_view relativePath) {
    auto path = PathInside(ContentPath(), relativePath);
    if (!path) {
        Log::Error("[Files] Refused content path [" + std::string(relativePath) + "]");
        return std::nullopt;
    }
    auto text = ReadFile(*path);
    // ReadFile says nothing about a missing file, so this line is what reports it.
    if (!text) Log::Error("[Files] Cannot read content file [" + path->string() + "]");
    return text;
}

// The path is taken by value so that the coroutine owns it across the thread switches.
Task<std::optional<std::string>> Files::ReadContentTextAsync(std::string relativePath) {
    // Has to be asked before the switch to the background, where the answer would be different. A
    // caller that was not on the main thread is not sent there afterwards.
    const bool fromMainThread = MainThreadQueue::IsMainThread();
    co_await Background();
    std::optional<std::string> text = ReadContentText(relativePath);
    if (fromMainThread) co_await MainThread();
    co_return text;
}

// Readers of path see either the old content or the whole new one, because the rename comes after
// all bytes are written and flushed. A failure goes to error if the caller gave one, otherwise to
// the log.
bool Files::WriteAtomic(const fs::path& path, std::string_view bytes, fs::perms mode, std::string* error) {
    static std::atomic<unsigned> counter{0};
    // A bare file name has an empty parent; "." stands for the working directory and can be
    // created, joined and opened like other folders.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        } else {
            Log::Error("[Files] Write failed [" + path.string() + "]: " + why);
        }
        return false;
    };
    if (path.filename().empty()) return fail("no file name");

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());

    // The temporary file shares the target's folder because rename cannot cross file systems. The
    // counter keeps simultaneous writes of this process apart.
    const fs::path temp = folder / TemporaryName(path.filename().string(), counter.fetch_add(1));

    // O_EXCL makes the open fail if the name is already taken. The mode, reduced by the process's
    // umask, becomes that of the final file, since the rename puts this new file in the target's
    // place.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    static_cast<mode_t>(mode & fs::perms::mask));
    if (fd < 0) return fail(ErrnoText(errno));
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
    int failure = errno;
    // A failed close also fails the write, but it does not replace an earlier cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(ErrnoText(failure));
    }
    SyncFolder(folder);
    return true;
}

Files::ReadResult Files::ReadAtMost(const fs::path& path, std::size_t maxBytes) {
    ReadResult result;
    auto failed = [&](const std::string& why, ReadResult::Status status = ReadResult::Status::Failed) {
        result.status = status;
        result.bytes.clear();
        result.error = why;
        return result;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is returned without an error text, so that ReadFile can treat it as an
        // ordinary answer.
        if (errno == ENOENT) return result;
        return failed(ErrnoText(errno));
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            // Opening a folder for reading succeeds, and it is the read that fails with EISDIR.
            return failed(error == EISDIR ? std::string("it is a folder") : ErrnoText(error));
        }
        if (got == 0) break;
        // The bytes held never exceed maxBytes, so the subtraction cannot wrap. With a limit of 10
        // and 8 bytes held, 2 more are accepted and 3 are refused.
        if (static_cast<std::size_t>(got) > maxBytes - result.bytes.size()) {
            ::close(fd);
            return failed("more than " + std::to_string(maxBytes) + " bytes", ReadResult::Status::TooLarge);
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    result.status = ReadResult::Status::Read;
    return result;
}

// Returns nullopt both for a missing file and for a failed or oversized read, but logs only the
// latter two.
std::optional<std::string> Files::ReadFile(const fs::path& path, std::size_t maxBytes) {
    ReadResult read = ReadAtMost(path, maxBytes);
    if (read.status == ReadResult::Status::Missing) return std::nullopt;
    if (read.status != ReadResult::Status::Read) {
        Log::Error("[Files] Cannot read [" + path.string() + "]: " + read.error);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

bool Files::Remove(const fs::path& path, std::string* error) {
    std::error_code ec;
    fs::remove(path, ec);
    // Removing a file that is not there sets no error code, so it counts as success.
    if (!ec) return true;
    if (error) {
        *error = ec.message();
    } else {
        Log::Error("[Files] Cannot remove [" + path.string() + "]: " + ec.message());
    }
    return false;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Returns how many files were deleted. Files of running processes stay, including this one's, so a
// write in progress keeps its temporary file.
int Files::RemoveStaleTemporaryFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop ends before its first pass; an error
    // while advancing ends it too.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Errors about a single file use their own codes, because one stored in ec would stop the
        // whole walk.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::optional<pid_t> owner = TemporaryFileOwner(it->path().filename().string());
        if (!owner || ProcessRuns(*owner)) continue;
        std::error_code removeError;
        // remove returns false if the file has meanwhile disappeared, so only deletions made here
        // are counted.
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0)
        Log::Info("[Files] Removed " + std::to_string(removed) + " temporary files of interrupted writes");
    return removed;
}

}  // namespace engine
