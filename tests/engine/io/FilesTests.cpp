/*
 * Runs the file helpers against real files in temporary folders: atomic writes, bounded reads,
 * path checks, clean-up of leftovers, and the choice of the content, user data and cache folders.
 * Those folder settings are shared by the whole process, so tests that set one clear it again with
 * an empty path. Most failure cases check two things, that the call reports failure and that the
 * old data is still there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scheduler.h"
#include "engine/io/Files.h"
#include "support/ScopedVariable.h"
#include "support/TempFolder.h"

using engine::Files;
using test_support::ScopedVariable;
namespace fs = std::filesystem;

namespace {

// Writes without the helpers under test, so that a fault in them cannot hide in the set-up. The
// unnamed stream closes at the end of the statement, so the bytes can be read right after it. The
// parent folder must exist.
void WriteRaw(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Nothing but the target (and the folder's other files) may be left: no temporary files.
std::size_t FileCount(const fs::path& folder) {
    // Counts the direct entries only, hidden ones included; a subfolder counts as one whatever it
    // holds.
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

TEST(Files, WriteAtomicReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder temp;
    const fs::path target = temp / "save.bin";
    ASSERT_TRUE(Files::WriteAtomic(target, "first"));
    // The length 6 must be given, since a string built from the bare literal would end at the zero
    // byte after "sec".
    ASSERT_TRUE(Files::WriteAtomic(target, std::string("sec\0nd", 6)));
    EXPECT_EQ(Files::ReadFile(target), std::string("sec\0nd", 6));
    EXPECT_EQ(FileCount(temp.Path()), 1u);
}

TEST(Files, WriteAtomicCreatesMissingFolders) {
    TempFolder temp;
    const fs::path target = temp / "a/b/c.json";
    ASSERT_TRUE(Files::WriteAtomic(target, "{}"));
    EXPECT_EQ(Files::ReadFile(target), "{}");
}

TEST(Files, WriteAtomicGivesTheFileTheModeAskedFor) {
    TempFolder temp;
    // The umask belongs to the whole process and takes bits away from new files. A fixed 022 makes
    // the result independent of the shell that started the tests.
    const mode_t oldMask = ::umask(022);
    const fs::path shared = temp / "shared.json";
    const fs::path secret = temp / "secret.json";
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    ASSERT_TRUE(Files::WriteAtomic(shared, "{}"));
    WriteRaw(secret, "old, readable by all");
    // The old file starts out readable by all, so the check below fails if a write keeps the mode
    // of the file it replaces.
    fs::permissions(secret, Files::DEFAULT_FILE_MODE);
    ASSERT_TRUE(Files::WriteAtomic(secret, "{}", ownerOnly));
    ::umask(oldMask);

    EXPECT_EQ(fs::status(shared).permissions(), Files::DEFAULT_FILE_MODE);
    EXPECT_EQ(fs::status(secret).permissions(), ownerOnly);
    EXPECT_EQ(Files::ReadFile(secret), "{}");
    EXPECT_EQ(FileCount(temp.Path()), 2u);
}

TEST(Files, FailedWriteOverAFolderLeavesItAndNoTemporary) {
    TempFolder temp;
    const fs::path target = temp / "taken";
    // A file cannot take the place of a folder, which makes the write fail. The count of 1 at the
    // end is this folder itself; a forgotten temporary file beside it would make 2.
    fs::create_directory(target);
    WriteRaw(target / "inside.txt", "kept");
    EXPECT_FALSE(Files::WriteAtomic(target, "new bytes"));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(Files::ReadFile(target / "inside.txt"), "kept");
    EXPECT_EQ(FileCount(temp.Path()), 1u);
}

TEST(Files, FailedWriteInAReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempFolder temp;
    const fs::path folder = temp / "locked";
    fs::create_directory(folder);
    const fs::path target = folder / "prefs.json";
    WriteRaw(target, "old");
    // Without write permission the folder's files can still be reached, but none can be created,
    // renamed or deleted in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Files::WriteAtomic(target, "new"));
    // Write permission has to come back before anything in the folder can be deleted.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Files::ReadFile(target), "old");
    EXPECT_EQ(FileCount(folder), 1u);
}

TEST(Files, FailedWriteUnderAFileKeepsTheOldFile) {
    TempFolder temp;
    const fs::path blocker = temp / "blocker";
    WriteRaw(blocker, "old");
    // The parent of the target is a plain file, so the folder needed for the write cannot be made.
    EXPECT_FALSE(Files::WriteAtomic(blocker / "child.bin", "new"));
    EXPECT_EQ(Files::ReadFile(blocker), "old");
}

TEST(Files, ReadFileOfAMissingFileIsEmptyAndRemoveOfItSucceeds) {
    TempFolder temp;
    EXPECT_EQ(Files::ReadFile(temp / "none"), std::nullopt);
    // Remove reports whether the file is gone, not whether there was one to delete.
    EXPECT_TRUE(Files::Remove(temp / "none"));
    WriteRaw(temp / "some", "x");
    EXPECT_TRUE(Files::Remove(temp / "some"));
    EXPECT_FALSE(Files::Exists(temp / "some"));
}

TEST(Files, ABoundedReadTellsAMissingFileFromAFailureAndStopsAtTheLimit) {
    using Status = Files::ReadResult::Status;
    TempFolder temp;
    WriteRaw(temp / "small", "12345");
    fs::create_directories(temp / "folder");
    // The limit is inclusive: five bytes pass with a limit of 5, while a limit of 4 gives TooLarge
    // and no partial bytes. /dev/zero never ends and reports a size of 0, so the limit has to
    // count bytes actually read.
    struct Case {
        fs::path path;
        std::size_t limit;
        Status status;
        std::string bytes;
    } cases[] = {
        {temp / "small", 5, Status::Read, "12345"},   {temp / "small", 4, Status::TooLarge, ""},
        {temp / "none", 5, Status::Missing, ""},      {temp / "folder", 5, Status::Failed, ""},
        {"/dev/zero", 1 << 20, Status::TooLarge, ""},
    };
    for (const Case& c : cases) {
        const Files::ReadResult read = Files::ReadAtMost(c.path, c.limit);
        EXPECT_EQ(read.status, c.status) << c.path << " " << c.limit;
        EXPECT_EQ(read.bytes, c.bytes) << c.path;
        // A missing file is an ordinary answer and carries no error text; TooLarge and Failed must
        // explain themselves.
        EXPECT_EQ(read.error.empty(), c.status == Status::Read || c.status == Status::Missing) << c.path;
    }
}

TEST(Files, AWholeFileReadStopsAtItsLimit) {
    TempFolder temp;
    WriteRaw(temp / "small", "12345");
    EXPECT_EQ(Files::ReadFile(temp / "small", 5), "12345");
    // ReadFile has no status, so a file over the limit looks the same as a missing one.
    EXPECT_EQ(Files::ReadFile(temp / "small", 4), std::nullopt);
    EXPECT_EQ(Files::ReadFile("/dev/zero"), std::nullopt);  // the default limit ends an endless file
}

TEST(Files, APathInsideAFolderNeverLeavesIt) {
    const fs::path folder = "/data/content";
    EXPECT_EQ(Files::PathInside(folder, "levels/a.json"), folder / "levels/a.json");
    // A leading slash means the top of the folder. Joining with the plain path operator would not
    // do, because an absolute right side replaces the left one.
    EXPECT_EQ(Files::PathInside(folder, "/etc/passwd"), folder / "etc/passwd");
    EXPECT_EQ(Files::PathInside(folder, "a..b.json"), folder / "a..b.json");
    // "levels/../../x" goes down one step and up two, which ends at /data/x. An empty path and "/"
    // are refused as well, since they name the folder itself and nothing inside it.
    for (const char* outside : {"", "/", "..", "../x", "levels/../../x", "/../../../etc/passwd"}) {
        EXPECT_EQ(Files::PathInside(folder, outside), std::nullopt) << outside;
    }
}

namespace {

// The id of a process that has ended.
pid_t EndedProcess() {
    // The child leaves through _exit so that it does not run the test program's exit handlers or
    // flush its copied output buffers. Waiting for it matters too: an ended child keeps its
    // process id until its parent has collected it, and would still seem to exist.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

}  // namespace

// A save cut short by a kill leaves its temporary file; only such leftovers of ended processes go.
TEST(Files, StaleTemporaryFilesOfEndedProcessesAreRemovedAndNothingElse) {
    TempFolder temp;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    // A leftover is named with a dot, the target's name, ".tmp-", the process id, a dash and a
    // number. The second one lies two folders down, so the sweep must go into subfolders.
    const std::vector<std::string> stale = {".LocalPlayer_state.bin.tmp-" + ended + "-0",
                                            "cloud/local/.k.bin.tmp-" + ended + "-12"};
    // Each name misses the pattern in one way: a live process, no temporary mark, no leading dot,
    // no number after the id, an id that is not a number, and a letter after the number.
    const std::vector<std::string> kept = {
        ".LocalPlayer_state.bin.tmp-" + running + "-3",  // a write of a running game
        "LocalPlayer_state.bin",
        "notes.tmp-" + ended + "-0",
        ".a.tmp-" + ended,
        ".a.tmp-x-1",
        ".a.tmp-" + ended + "-1b"};
    for (const auto& names : {stale, kept}) {
        for (const std::string& name : names) {
            fs::create_directories((temp / name).parent_path());
            WriteRaw(temp / name, "x");
        }
    }
    EXPECT_EQ(Files::RemoveStaleTemporaryFiles(temp.Path()), 2);
    for (const std::string& name : stale) EXPECT_FALSE(fs::exists(temp / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(temp / name)) << name;
    EXPECT_EQ(Files::RemoveStaleTemporaryFiles(temp / "missing"), 0);
}

TEST(Files, ContentIsReadInsideTheContentFolderOnly) {
    TempFolder temp;
    fs::create_directories(temp / "content/Languages");
    WriteRaw(temp / "content/Languages/English.csv", "key,value\n");
    WriteRaw(temp / "secret.txt", "outside");
    Files::SetContentPath(temp / "content");
    EXPECT_EQ(Files::ReadContentText("/Languages/English.csv"), "key,value\n");
    EXPECT_EQ(Files::ReadContentText("Languages/English.csv"), "key,value\n");
    // The file exists one level above the content folder, so the empty result comes from the path
    // check and not from a failed read.
    EXPECT_EQ(Files::ReadContentText("../secret.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadContentText("/Languages/../../secret.txt"), std::nullopt);
    EXPECT_EQ(Files::ReadContentText("/Languages/Missing.csv"), std::nullopt);
    EXPECT_EQ(Files::ReadContentText(""), std::nullopt);
    Files::SetContentPath({});
}

TEST(Files, ContentReadAsynchronouslyComesBackOnTheMainThread) {
    TempFolder temp;
    std::ofstream(temp / "version.txt") << "812";
    Files::SetContentPath(temp.Path());
    // Has to come before the reads, because IsMainThread compares with the thread bound here.
    engine::MainThreadQueue::BindToCurrentThread();

    std::optional<std::string> found, missing;
    bool resumedOnMainThread = false;
    // The coroutine reaches its captures through this lambda object, so the lambda and the
    // variables above must outlive the task. Keeping it in a named variable ensures that.
    auto reader = [&]() -> engine::Task<> {
        found = co_await Files::ReadContentTextAsync("/version.txt");
        resumedOnMainThread = engine::MainThreadQueue::IsMainThread();
        missing = co_await Files::ReadContentTextAsync("/nothing.txt");
    };
    engine::Task<> task = reader();
    // The frame loop: the results arrive through the main-thread queue.
    for (int frame = 0; frame < 5000 && !task.IsDone(); ++frame) {
        // Without this call the task would stay suspended. The loop gives up after 5000 rounds of
        // at least one millisecond, so a lost result fails the test instead of hanging it.
        engine::Scheduler::Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Failed());
    EXPECT_EQ(found, "812");
    EXPECT_TRUE(resumedOnMainThread);
    // The variable starts out empty as well, so it is the finished task above that shows the
    // second read has run.
    EXPECT_EQ(missing, std::nullopt);
    Files::SetContentPath({});
    engine::Scheduler::Reset();
}

TEST(Files, FoldersCanBeSetAndAreCreatedOnFirstUse) {
    TempFolder temp;
    Files::SetUserDataPath(temp / "user");
    Files::SetCachePath(temp / "cache");
    EXPECT_EQ(Files::UserDataPath(), temp / "user");
    EXPECT_EQ(Files::CachePath(), temp / "cache");
    // The new temporary folder held neither of the two, so the calls above must have created them.
    EXPECT_TRUE(fs::is_directory(temp / "user"));
    EXPECT_TRUE(fs::is_directory(temp / "cache"));
    // A path set by hand would otherwise hide the environment from later tests.
    Files::SetUserDataPath({});
    Files::SetCachePath({});
}

TEST(Files, UserDataFolderDefaultsToTheEnvironment) {
    TempFolder temp;
    {
        // The inner block ends this variable before the same name is set again below.
        ScopedVariable own("COLONY_USER_DATA", (temp / "env").string());
        EXPECT_EQ(Files::UserDataPath(), temp / "env");
    }
    ScopedVariable none("COLONY_USER_DATA", std::nullopt);
    // The program's own variable names the folder itself, while XDG_DATA_HOME is a base shared by
    // many programs, so "colony" is added to it.
    ScopedVariable xdg("XDG_DATA_HOME", temp.Path().string());
    EXPECT_EQ(Files::UserDataPath(), temp / "colony");
}

TEST(Files, ContentFolderComesFromTheEnvironmentBeforeTheBuiltInOne) {
    TempFolder temp;
    Files::SetBuiltInContentPath(temp / "built-in");
    {
        // The built-in path is already set here, so this shows that the environment wins over it.
        ScopedVariable own("COLONY_CONTENT", (temp / "env").string());
        EXPECT_EQ(Files::ContentPath(), temp / "env");
    }
    ScopedVariable none("COLONY_CONTENT", std::nullopt);
    EXPECT_EQ(Files::ContentPath(), temp / "built-in");  // no "content" folder beside the test binary
    Files::SetBuiltInContentPath({});
}
