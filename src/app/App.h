#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Renderer;
class SdlInputSource;
class Window;
namespace ui {
class UiRenderer;
}
}  // namespace engine

// The game program: reads the command line, opens the window, runs the start-up and the first
// scene, then the frame loop until the player closes the window or the asked number of frames ran.
class App {
public:
    // What the command line asks for.
    struct Options {
        bool headless = false;
        int frames = 0;                     // 0 = until quit
        std::filesystem::path screenshot;   // empty = none
        std::filesystem::path inputScript;  // empty = none
        int width = 1280;
        int height = 720;
        bool help = false;
        // The scene to start in: the game, or a review scene instead of it (every look of both
        // tilesets on a grid, a close-up of a built-up colony in one tileset, or the interface
        // toolkit's widget gallery). The last of these options given counts.
        enum class Start { Game, Gallery, GalleryColony, UiGallery, Mission, Sandbox, Survivor };
        Start start = Start::Game;
        std::string tileset = "moon";       // of the colony close-up
        std::string mission;                // the uid of --mission
        std::int32_t preset = 0;            // the preset of --sandbox or --survivor
        std::filesystem::path dumpState;    // empty = none
        std::filesystem::path dumpRecords;  // empty = none
        // --check-content: check a content folder (empty: the game's own) instead of playing.
        bool checkContent = false;
        std::filesystem::path contentToCheck;
        // --review-panel: a game panel to open over the game once it has started (a mission's game
        // when no other is asked for).
        std::string reviewPanel;
    };

    // Exit codes of Run.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    // nullopt, with the reason in `error`, when the arguments (without the program name) are not
    // understood.
    static std::optional<Options> ParseArguments(const std::vector<std::string>& arguments,
                                                 std::string& error);
    static void PrintUsage(std::ostream& out);

    int Run(int argc, char** argv);

private:
    int RunLoop(engine::Window& window, const Options& options);
    // Prints every problem of the content folder; kExitOk when there is none, kExitFailure otherwise.
    static int CheckContent(const Options& options);
    // The work of one frame after the world has updated: draw the loaded scenes.
    static void Render(engine::Window& window, engine::Renderer& renderer, engine::ui::UiRenderer& ui);
    // Handles the window and system events of this frame, the player's input included.
    static void PollEvents(engine::SdlInputSource& input);
};
