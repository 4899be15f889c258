#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SessionTestSupport.h"
#include "engine/io/Hex.h"
#include "model/SandboxSessionState.h"
#include "session/PlayerState.h"
#include "session/SandboxState.h"
#include "session/SessionStateStore.h"

extern char** environ;

// A save cut short by a killed process, a full disk or a read-only folder never costs the player a
// record: each one still loads and holds either what it held before or what was being saved.

namespace {

// Each record's generation as the save child writes it (-1: it did not load).
struct Generations {
    int game = -1;
    int mode = -1;
    int player = -1;
};

class SaveInterruptionTest : public SessionTest {
protected:
    // The child's output and exit status.
    struct Finished {
        std::string output;
        int status = 0;
    };

    // Starts the child with `args`; its standard output comes through `*out`.
    pid_t Spawn(const std::vector<std::string>& args, int* out) {
        std::vector<std::string> argv;
        std::stringstream launcher(COLONY_CHILD_LAUNCHER);
        for (std::string part; std::getline(launcher, part, '|');) {
            if (!part.empty()) argv.push_back(part);
        }
        argv.push_back(COLONY_SAVE_CHILD);
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);

        std::vector<std::string> env = {"COLONY_USER_DATA=" + temp.Path().string(),
                                        "COLONY_RECORD_KEYS=" + KeysText()};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("COLONY_USER_DATA=", 0) != 0 && entry.rfind("COLONY_RECORD_KEYS=", 0) != 0)
                env.push_back(entry);
        }
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            ::close(pipeFds[0]);
            return -1;
        }
        *out = pipeFds[0];
        return pid;
    }

    static Finished Collect(pid_t pid, int out) {
        Finished finished;
        char buffer[4096];
        for (ssize_t n; (n = ::read(out, buffer, sizeof buffer)) > 0;) finished.output.append(buffer, n);
        ::close(out);
        ::waitpid(pid, &finished.status, 0);
        return finished;
    }

    Finished Run(const std::vector<std::string>& args) {
        int out = -1;
        const pid_t pid = Spawn(args, &out);
        if (pid < 0) return {"spawn failed", -1};
        return Collect(pid, out);
    }

    // The keys the test installed, in the form the child reads from its environment.
    static std::string KeysText() {
        auto pair = [](std::uint8_t seed) {
            const RecordKeyPair p = Pair(seed);
            return engine::Hex::Encode(p.key) + ":" + engine::Hex::Encode(p.iv);
        };
        return pair(1) + ";" + pair(2) + ";" + pair(3);
    }

    static Generations Loaded() {
        Generations g;
        SandboxSessionState game;
        if (SessionStateStore::Load(game)) g.game = game.turnNumber;
        SandboxState mode;
        if (mode.Load()) g.mode = mode.seed;
        PlayerState player;
        if (player.Load() && player.completed && !player.completed->empty())
            g.player = player.completed->front().score;
        return g;
    }

    // The last "saved N" line of a loop child, or -1.
    static int LastSaved(const std::string& output) {
        int last = -1;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("saved ", 0) == 0) last = std::stoi(line.substr(6));
        }
        return last;
    }

    static bool Has(const std::string& output, const std::string& line) {
        return output.find(line + "\n") != std::string::npos;
    }
};

}  // namespace

TEST_F(SaveInterruptionTest, AKilledSaveLeavesEachRecordOldOrNew) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Run({"once", "0"}).status, 0);
    // A child's start and one round of saves, which sets the range of the kill moments.
    const auto round =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    Generations before = Loaded();
    ASSERT_EQ(before.game, 0);
    ASSERT_EQ(before.mode, 0);
    ASSERT_EQ(before.player, 0);

    // Kills at random moments, from before the first save is asked for to a few rounds later; the
    // wall-time cap keeps a slow machine (a sanitizer build, an emulator) within the test's time.
    constexpr int kKills = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    std::mt19937 random(20);
    std::uniform_int_distribution<long> delayMicroseconds(
        0, std::min(3 * static_cast<long>(round.count()), 60000L));
    int kills = 0, recordsOld = 0, recordsNew = 0;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        const int start = std::max({before.game, before.mode, before.player}) + 1;
        int out = -1;
        const pid_t child = Spawn({"loop", std::to_string(start)}, &out);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        const Finished finished = Collect(child, out);
        ASSERT_TRUE(WIFSIGNALED(finished.status)) << "the child ended by itself: " << finished.output;

        // Everything up to the last reported generation has landed; the one after may be in flight.
        const int last = LastSaved(finished.output);
        const Generations now = Loaded();
        const std::pair<int, int> cases[] = {
            {before.game, now.game}, {before.mode, now.mode}, {before.player, now.player}};
        for (const auto& [old, loaded] : cases) {
            const int oldest = last >= 0 ? last : old;
            const int newest = last >= 0 ? last + 1 : start;
            ASSERT_TRUE(loaded == oldest || loaded == newest)
                << "kill " << kills << ": a record holds generation " << loaded << ", expected " << oldest
                << " or " << newest;
            (loaded == newest ? recordsNew : recordsOld) += 1;
        }
        before = now;
    }
    EXPECT_GE(kills, 20) << "too few kills in the time";
    std::printf("[ kills    ] %d kills: %d records old, %d new, none lost\n", kills, recordsOld, recordsNew);
}

TEST_F(SaveInterruptionTest, AFullDiskOrAReadOnlyFolderFailsEachSaveClearlyAndKeepsTheOldRecords) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small or read-only disk needs root";
    struct Case {
        const char* mode;
        const char* reason;
    };
    for (const Case& c :
         {Case{"full-disk", "No space left on device"}, Case{"read-only", "Read-only file system"}}) {
        const Finished finished = Run({c.mode, "1"});
        if (Has(finished.output, "no mount")) GTEST_SKIP() << "no private mount here";
        ASSERT_EQ(finished.status, 0) << finished.output;
        const std::string after = finished.output.substr(finished.output.find("after\n"));
        for (const char* record : {"game", "mode", "player"}) {
            EXPECT_TRUE(Has(finished.output, std::string("save ") + record + " ok")) << finished.output;
            EXPECT_NE(after.find(std::string("save ") + record + " failed: "), std::string::npos)
                << finished.output;
            EXPECT_TRUE(Has(after, std::string(record) + " 1")) << finished.output;
        }
        EXPECT_NE(after.find(c.reason), std::string::npos) << finished.output;
    }
}
