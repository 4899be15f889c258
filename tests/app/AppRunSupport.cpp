/*
 * Starts the game binary with its own argument list and environment, waits for it to end and
 * collects the exit code and error output. Both output streams go to files in the caller's
 * temporary folder, which must outlive any later reading of them. The wait has no time limit, so a
 * run that hangs holds up the test.
 */
#include "AppRunSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string_view>

// The one copy of the picture decoder in this test program.
#define STB_IMAGE_IMPLEMENTATION
#include "support/DecodedImage.h"

extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ColonyRun ColonyRun::Start(const TempFolder& temp, const std::vector<std::string>& arguments) {
    std::vector<std::string> argumentTexts{COLONY_BINARY};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into argumentTexts, so it must be complete before this loop and unchanged
    // until the spawn.
    for (std::string& text : argumentTexts) argv.push_back(text.data());
    argv.push_back(nullptr);

    // Mesa's software driver leaves a small block behind once it is unloaded at exit; in a sanitizer
    // build that would fail every run, and the unloaded module cannot be named in a suppression.
    std::string asanOptions = "detect_leaks=0";
    std::vector<std::string> environmentTexts{"COLONY_USER_DATA=" + (temp / "userdata").string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // The inherited value is dropped, leaving the temporary folder set above as the only one.
        if (text.starts_with("COLONY_USER_DATA=")) continue;
        if (text.starts_with("ASAN_OPTIONS=")) {
            // The 13 characters of "ASAN_OPTIONS=" are cut off and our option goes last, where it
            // overrides an earlier one: "detect_leaks=1" becomes "detect_leaks=1:detect_leaks=0".
            asanOptions = std::string(text.substr(13)) + ":" + asanOptions;
            continue;
        }
        environmentTexts.emplace_back(text);
    }
    environmentTexts.push_back("ASAN_OPTIONS=" + asanOptions);
    std::vector<char*> envp;
    for (std::string& text : environmentTexts) envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string out = (temp / "stdout.txt").string();
    const std::string err = (temp / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    ColonyRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, COLONY_BINARY, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "could not start " << COLONY_BINARY;
        return run;
    }
    int status = 0;
    // A child ended by a signal has no exit status, so exitCode stays -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.errorOutput = ReadText(err);
    return run;
}
