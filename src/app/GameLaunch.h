#pragma once

#include <filesystem>
#include <optional>
#include <string>

class EntitiesDatabase;
struct Mission;

// The development entry points that open the game scene directly, filling the hand-over record the
// way the menu does for a new game: a campaign mission by its uid, or a sandbox or survivor game of a
// preset. Also writes the plain record of the game in progress at exit.
class GameLaunch {
public:
    // The plain scene shown while the chosen game is prepared and saved (in place of the start-up
    // scene, which goes on to the menu).
    static constexpr const char* kSceneName = "Launch";
    static void Register();

    // What the command line chose.
    struct Choice {
        enum class Mode { Mission, Sandbox, Survivor };
        Mode mode = Mode::Mission;
        std::string mission;      // the uid, for Mode::Mission
        std::int32_t preset = 0;  // for the generated modes
    };

    // The catalogue and the shared records, read for a new game; false, with the reason, when the
    // choice names nothing the catalogue has.
    static bool Prepare(const Choice& choice, std::string& error);
    // After the first scene: waits for the language table, fills the game state, saves it and loads
    // the game scene. A level that cannot be read is reported through `failed`.
    static void Start(const Choice& choice);

    // The plain JSON of the running game's record (the game scene's, else the hand-over's); false,
    // logged, when there is no game to write or the file cannot be written.
    static bool DumpState(const std::filesystem::path& path);
};
