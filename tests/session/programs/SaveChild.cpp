// A child process for the save tests that kill it or take its disk away. It saves the game in progress
// (a sandbox game), the sandbox mode settings and the player record, each carrying a generation
// number, through the real save store.
//
//   session_save_child once N           saves generation N and ends
//   session_save_child loop FIRST       saves generations FIRST, FIRST+1, ... until killed; prints
//                                       "saved N" once all three records of N have landed
//   session_save_child full-disk N      on a small private tmpfs at the user data folder: saves N, fills
//   session_save_child read-only N      the disk (or makes it read-only), saves N+1 and reports
//
// The user data folder and the record keys come from the environment (COLONY_USER_DATA,
// COLONY_RECORD_KEYS). The two disk modes need to mount (root); without that they print "no mount".
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/io/Files.h"
#include "model/SandboxSessionState.h"
#include "session/PlayerState.h"
#include "session/SandboxState.h"
#include "session/SessionStateStore.h"

namespace {

// The three records at generation `n`; the game is 48 x 48 so that a save takes long enough to be
// cut in the middle.
struct Records {
    SandboxSessionState game;
    SandboxState mode;
    PlayerState player;

    explicit Records(int n) {
        game.surfaceState = Grid<Map::Surface>(48, 48, Map::Surface::Land);
        game.buildingState = Grid<Map::Building>(48, 48, Map::Building::Empty);
        game.enabledState = Grid<Map::Enabled>(48, 48, Map::Enabled::Enabled);
        game.turnNumber = n;
        mode.seed = n;
        mode.width = MinMaxInt(10, 20);
        mode.height = MinMaxInt(10, 20);
        player.completed = std::vector<CompletedMission>{{"generation", n}};
    }
};

void Drive(const engine::Task<>& task) {
    while (task.Valid() && !task.IsDone()) {
        engine::Scheduler::Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

// The game's own way: the three saves asked for together, finished on the save workers.
void Save(int n) {
    Records records(n);
    engine::Task<> game = SessionStateStore::Save(records.game, "update stats");
    engine::Task<> mode = records.mode.Save("update stats");
    engine::Task<> player = records.player.Save("update stats");
    Drive(game);
    Drive(mode);
    Drive(player);
}

int Loop(int first) {
    for (int n = first;; ++n) {
        Save(n);
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

void Report(const char* what, const Saver::Result& result) {
    std::printf("%s %s%s\n", what, result.ok ? "ok" : "failed: ", result.error.c_str());
}

// Loads each record back and prints its generation (-1 when it does not load).
void PrintLoaded() {
    SandboxSessionState game;
    std::printf("game %d\n", SessionStateStore::Load(game) ? game.turnNumber : -1);
    SandboxState mode;
    std::printf("mode %d\n", mode.Load() ? mode.seed : -1);
    PlayerState player;
    const bool loaded = player.Load() && player.completed && !player.completed->empty();
    std::printf("player %d\n", loaded ? player.completed->front().score : -1);
}

void SaveAll(int n, const char* label) {
    Records records(n);
    std::printf("%s\n", label);
    Report("save game", SessionStateStore::SaveAsLocalPlayer(records.game, "update stats"));
    Report("save mode", records.mode.SaveAsLocalPlayer("update stats"));
    Report("save player", records.player.SaveAsLocalPlayer("update stats"));
}

// A private tmpfs over the user data folder that goes away with this process.
bool MountPrivateFolder(const std::string& folder) {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

int Disk(bool full, int n) {
    const std::string folder = engine::Files::UserDataPath().string();
    // Unshared before the first thread starts: a process with threads cannot leave its mount space.
    if (!MountPrivateFolder(folder)) {
        std::printf("no mount\n");
        return 0;
    }
    SaveAll(n, "before");
    if (full) {
        // Fill every free block: a file written until the disk refuses more.
        std::ofstream filler(folder + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    } else if (::mount("tmpfs", folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        std::printf("no mount\n");
        return 0;
    }
    SaveAll(n + 1, "after");
    PrintLoaded();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: session_save_child loop|full-disk|read-only N\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int n = std::atoi(argv[2]);
    if (mode == "once") {
        Save(n);
        return 0;
    }
    if (mode == "loop") return Loop(n);
    if (mode == "full-disk" || mode == "read-only") return Disk(mode == "full-disk", n);
    std::fprintf(stderr, "session_save_child: unknown mode %s\n", mode.c_str());
    return 2;
}
