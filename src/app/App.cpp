/*
 * Turns the command line into Options and carries the run from there to its exit code. Run first
 * deals with what needs no window (a usage error, the help, the content check), then readies the
 * chosen game or the shared records, opens the window and hands over to RunLoop. RunLoop registers
 * templates and scenes, starts the first scene and repeats clock, input, world update, drawing and
 * swap until a quit, the frame limit or the end of a headless script. Dumps, preferences and
 * pending saves come before the world's shutdown; sound, window and SDL close last.
 */
#include "app/App.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/AppReportSources.h"
#include "app/BootScene.h"
#include "app/ContentCheck.h"
#include "app/GameLaunch.h"
#include "app/RecordsDump.h"
#include "app/StartScene.h"
#include "app/gallery/GalleryScene.h"
#include "app/gallery/PanelReview.h"
#include "app/gallery/UiGalleryScene.h"
#include "audio/AudioManager.h"
#include "diagnostics/DiagnosticsServices.h"
#include "diagnostics/ReportSources.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Subscription.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/render/FrameRate.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StartupHooks.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/text/IconAtlas.h"
#include "frontend/FrontendDialogs.h"
#include "frontend/screens/FrontendTemplates.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "mobile/MobileDialogs.h"
#include "mobile/MobileServices.h"
#include "model/catalogue/CatalogueLoader.h"
#include "model/catalogue/EntitiesDatabase.h"
#include "session/ModePresets.h"
#include "session/SessionRecords.h"
#include "text/LanguagesManager.h"
#include "ui/MessageUI.h"

namespace {

// The frame rate a scripted run's clock assumes.
constexpr double kScriptFramesPerSecond = 30.0;

// Larger than any screen; keeps a typing error from asking for a gigapixel window.
constexpr int kMaxSide = 16384;

// A whole decimal number in [minimum, maximum], nothing before or after it.
std::optional<int> ParseInt(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no plus sign and reports a number too large for int as an
    // error. It stops at the first character that does not fit, so "30x" yields 30 with `stop` at
    // the x, and the comparison with `end` refuses it.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < minimum || value > maximum) return std::nullopt;
    return value;
}

// The game the options ask to open directly, if any.
std::optional<GameLaunch::Choice> LaunchChoice(const App::Options& options) {
    // Run calls this to prepare the game and RunLoop calls it again to start it. The answer
    // depends on the options alone, which do not change in between, so both get the same choice.
    GameLaunch::Choice choice;
    choice.preset = options.preset;
    switch (options.start) {
        case App::Options::Start::Mission:
            choice.mode = GameLaunch::Choice::Mode::Mission;
            choice.mission = options.mission;
            return choice;
        case App::Options::Start::Sandbox:
            choice.mode = GameLaunch::Choice::Mode::Sandbox;
            return choice;
        case App::Options::Start::Survivor:
            choice.mode = GameLaunch::Choice::Mode::Survivor;
            return choice;
        default:
            // For the plain game, Run then attaches the catalogue to the records itself; the
            // galleries skip that step as well.
            return std::nullopt;
    }
}

// Readies the scene the options ask to start in and answers its name.
std::string FirstScene(const App::Options& options) {
    // RunLoop calls this while forming the argument of World::Start, so a gallery's view and
    // tileset are configured before its scene is started.
    switch (options.start) {
        case App::Options::Start::Game:
            break;
        case App::Options::Start::Gallery:
            GalleryScene::Configure(GalleryScene::View::AllLooks, options.tileset);
            return GalleryScene::kName;
        case App::Options::Start::GalleryColony:
            GalleryScene::Configure(GalleryScene::View::Colony, options.tileset);
            return GalleryScene::kName;
        case App::Options::Start::UiGallery:
            return UiGalleryScene::kName;
        case App::Options::Start::Mission:
        case App::Options::Start::Sandbox:
        case App::Options::Start::Survivor:
            // Not the start-up scene: it would go on to the menu while the chosen game loads.
            return GameLaunch::kSceneName;
    }
    return BootScene::kName;
}

}  // namespace

// Reads from left to right and stops at the first problem, so `error` describes that one. A later
// option replaces what an earlier one set: "--sandbox small --survivor" ends as a survivor game
// with SURVIVOR_DEFAULT.
std::optional<App::Options> App::ParseArguments(const std::vector<std::string>& arguments,
                                                std::string& error) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Says only that another argument follows; each option checks for itself whether that
        // argument is usable. A branch that takes the value must also step `i` over it, or the
        // next round would read the value as an option.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--gallery") {
            options.start = Options::Start::Gallery;
        } else if (argument == "--ui-gallery") {
            options.start = Options::Start::UiGallery;
        } else if (argument == "--mission") {
            // hasValue is tested first because arguments[i + 1] would lie past the end of the list
            // when the option comes last.
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--mission needs the uid of a mission, for example moon-01";
                return std::nullopt;
            }
            options.start = Options::Start::Mission;
            options.mission = arguments[i + 1];
            ++i;
        } else if (argument == "--sandbox") {
            // A missing value and an unknown preset name both end as nullopt, so one message
            // covers the two.
            const std::optional<std::int32_t> preset =
                hasValue ? ModePresets::SandboxFromName(arguments[i + 1]) : std::nullopt;
            if (!preset) {
                error = "--sandbox needs a map preset: small, medium or big";
                return std::nullopt;
            }
            options.start = Options::Start::Sandbox;
            options.preset = *preset;
            ++i;
        } else if (argument == "--survivor") {
            options.start = Options::Start::Survivor;
            options.preset = ModePresets::SURVIVOR_DEFAULT;
        } else if (argument == "--dump-state") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--dump-state needs the path of the JSON file to write";
                return std::nullopt;
            }
            options.dumpState = arguments[i + 1];
            ++i;
        } else if (argument == "--check-content") {
            options.checkContent = true;
            // The folder may be left out, so a following argument that begins with "--" is left
            // for the next round: "--check-content --headless" checks the game's own content.
            if (hasValue && !arguments[i + 1].starts_with("--")) {
                options.contentToCheck = arguments[i + 1];
                ++i;
            }
        } else if (argument == "--dump-records") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--dump-records needs the folder to write the records into";
                return std::nullopt;
            }
            options.dumpRecords = arguments[i + 1];
            ++i;
        } else if (argument == "--review-panel") {
            if (!hasValue || !PanelReview::IsKnown(arguments[i + 1])) {
                error = "--review-panel needs the name of a panel:";
                for (const std::string& name : PanelReview::Names()) error += " " + name;
                return std::nullopt;
            }
            options.reviewPanel = arguments[i + 1];
            ++i;
        } else if (argument == "--gallery-colony") {
            options.start = Options::Start::GalleryColony;
        } else if (argument == "--tileset") {
            if (!hasValue || (arguments[i + 1] != "moon" && arguments[i + 1] != "mars")) {
                error = "--tileset needs moon or mars";
                return std::nullopt;
            }
            options.tileset = arguments[i + 1];
            ++i;
        } else if (argument == "--frames") {
            // The lower limit is 1, as 0 in Options::frames means no limit; that is asked for by
            // leaving the option out.
            std::optional<int> frames =
                hasValue ? ParseInt(arguments[i + 1], 1, 1'000'000'000) : std::nullopt;
            if (!frames) {
                error = "--frames needs a whole number of frames, 1 or more";
                return std::nullopt;
            }
            options.frames = *frames;
            ++i;
        } else if (argument == "--screenshot") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--screenshot needs the path of the PNG file to write";
                return std::nullopt;
            }
            options.screenshot = arguments[i + 1];
            ++i;
        } else if (argument == "--input-script") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--input-script needs the path of the input script to play";
                return std::nullopt;
            }
            options.inputScript = arguments[i + 1];
            ++i;
        } else if (argument == "--size") {
            const std::string value = hasValue ? arguments[i + 1] : std::string();
            // For "1280x720" the x is at index 4, which gives "1280" and "720". "1280x" leaves an
            // empty height and "1280x720x2" the height "720x2"; ParseInt refuses both. A missing
            // value has no x, so both sides stay unset and the same error follows.
            const std::size_t x = value.find('x');
            std::optional<int> width;
            std::optional<int> height;
            if (x != std::string::npos) {
                width = ParseInt(std::string_view(value).substr(0, x), 1, kMaxSide);
                height = ParseInt(std::string_view(value).substr(x + 1), 1, kMaxSide);
            }
            if (!width || !height) {
                error = "--size needs WIDTHxHEIGHT in pixels, for example 1280x720";
                return std::nullopt;
            }
            options.width = *width;
            options.height = *height;
            ++i;
        } else {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        }
    }
    // Decided after all arguments are read, so the order of the options does not matter: with
    // "--review-panel NAME --sandbox small" the sandbox game stays. Only a run without any start
    // option gets the mission.
    if (!options.reviewPanel.empty() && options.start == Options::Start::Game) {
        options.start = Options::Start::Mission;
        options.mission = "moon-01";
    }
    return options;
}

// The text is kept by hand beside ParseArguments and the defaults in Options: a new option or a
// changed default, such as the 1280x720 size, has to be entered here too.
void App::PrintUsage(std::ostream& out) {
    out << "Usage: colony [options]\n"
           "  --headless          render offscreen, without a display or sound\n"
           "  --frames N          run N frames, then exit\n"
           "  --screenshot PATH   write the last frame to a PNG file before exiting\n"
           "  --size WxH          window size in pixels (default 1280x720)\n"
           "  --input-script PATH play the taps, drags and pinches of a script, one step per frame\n"
           "  --mission UID       start a new game of the campaign mission UID (e.g. moon-01)\n"
           "  --sandbox PRESET    start a new sandbox game: small, medium or big\n"
           "  --survivor          start a new survivor game\n"
           "  --dump-state PATH   write the game in progress as plain JSON to PATH at exit\n"
           "  --dump-records DIR  write every record (games, player, mode settings) as plain JSON at exit\n"
           "  --gallery           show every look of both tilesets instead of the game\n"
           "  --ui-gallery        show every widget of the interface toolkit instead of the game\n"
           "  --gallery-colony    show a close-up of a built-up colony instead of the game\n"
           "  --tileset NAME      the tileset of the colony close-up: moon (default) or mars\n"
           "  --review-panel NAME open a game panel (a dialog, barter, lab, colonists, an end panel) over\n"
           "                      the game once it has started: moon-01 unless a game is asked for\n"
           "  --check-content [FOLDER]\n"
           "                      check a content folder (default: the game's) and print every\n"
           "                      problem with its file and JSON path; exit status 1 if there is any\n"
           "  --help              show this text\n";
}

int App::Run(int argc, char** argv) {
    // Skips the program name. When argc is 0 there is no name to skip, and both iterators are
    // equal, which gives an empty list.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    std::optional<Options> options = ParseArguments(arguments, error);
    // Parsing comes before the help check, so a bad option ends the run with kExitUsage even when
    // --help is also given. The usage then goes to the error stream; asked for with --help, it
    // goes to standard output.
    if (!options) {
        std::cerr << "colony: " << error << "\n";
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    if (options->help) {
        PrintUsage(std::cout);
        return kExitOk;
    }

    // Set ahead of the content check, which falls back to ContentPath() when no folder was named.
    engine::Files::SetBuiltInContentPath(COLONY_CONTENT_DIR);
    // Returns before the window is opened, so a content check needs no display.
    if (options->checkContent) return CheckContent(*options);
    // SDL chooses its video and audio drivers when it is initialised, so the headless choice has
    // to be made before window.Open.
    if (options->headless) engine::Window::UseHeadlessDrivers();
    // A save cut short by a kill leaves its temporary file behind; this start clears those of ended runs.
    engine::Files::RemoveStaleTemporaryFiles(engine::Files::UserDataPath());
    if (std::optional<GameLaunch::Choice> launch = LaunchChoice(*options)) {
        // A game that cannot be prepared ends the run with the usage code and the reason from
        // `error`, before a window appears.
        if (!GameLaunch::Prepare(*launch, error)) {
            std::cerr << "colony: " << error << "\n";
            return kExitUsage;
        }
    } else if (options->start == Options::Start::Game) {
        // The menu and the game scene share the records, tied to the one catalogue.
        std::shared_ptr<EntitiesDatabase> catalogue = CatalogueLoader::Shared();
        if (!catalogue) {
            std::cerr << "colony: the content catalogue cannot be read\n";
            return kExitFailure;
        }
        // The records get a plain pointer without ownership; the local shared_ptr lets go of the
        // catalogue at the end of this block.
        SessionRecords::Shared().Attach(catalogue.get());
    }

    engine::Window window;
    if (!window.Open("Colony", options->width, options->height)) {
        engine::Log::Error("[App] Cannot start without a window and an OpenGL ES 3.0 context");
        // Open may fail after SDL has been started, so SDL is shut down on this path too. SDL_Quit
        // may be called whatever state initialisation reached.
        SDL_Quit();
        return kExitFailure;
    }
    // The result is held back so that the shutdown below also runs when the loop fails, for
    // instance over a script that cannot be loaded.
    const int result = RunLoop(window, *options);
    engine::AudioOutput::Shutdown();  // the mixer must close before SDL goes
    window.Close();
    SDL_Quit();
    return result;
}

int App::CheckContent(const Options& options) {
    const std::filesystem::path folder =
        options.contentToCheck.empty() ? engine::Files::ContentPath() : options.contentToCheck;
    // A path that does not exist and one that names a plain file both end here as a failure, and
    // ContentCheck does not run.
    if (!std::filesystem::is_directory(folder)) {
        std::cout << folder.string() << ": no such folder\n";
        return kExitFailure;
    }
    const std::vector<std::string> problems = ContentCheck::Run(folder);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    if (problems.empty()) {
        std::cout << "content check: " << folder.string() << " has no problem\n";
        return kExitOk;
    }
    std::cout << "content check: " << problems.size() << " problem(s) in " << folder.string() << "\n";
    return kExitFailure;
}

int App::RunLoop(engine::Window& window, const Options& options) {
    // A turn-based game needs no more: the cap keeps phones cool and batteries full.
    engine::StartupHooks::BeforeFirstScene([] {
        engine::FrameRate::SetTargetFrameRate(30);
        engine::FrameRate::SetVSyncCount(0);
    });
    std::optional<engine::ScriptedInput> script;
    if (!options.inputScript.empty()) {
        // A script that does not load ends the run here, before any service, template or scene is
        // registered.
        script = engine::ScriptedInput::Load(options.inputScript);
        if (!script) return kExitFailure;
    }
    engine::SdlInputSource input;
    input.FollowCurrentWindow();

    DiagnosticsServices::Register();

    // A script plays against a clock that moves exactly one frame's time per frame, so a scripted run
    // does the same on a fast and on a loaded machine (taps, smooth moves, timed panels).
    std::shared_ptr<engine::FakeClock> scriptClock;
    if (script) {
        // Shared ownership lets the loop advance the very clock that engine::Time reads. It is
        // installed before the world starts, so the first scene already runs on script time.
        scriptClock = std::make_shared<engine::FakeClock>();
        engine::Time::SetClock(scriptClock);
    }

    // All templates and scenes are registered before World::Start, because a scene can ask for
    // them as soon as it is built.
    LanguagesManager::RegisterTemplate();
    MobileServices::RegisterTemplate();
    AudioManager::RegisterTemplate();
    // The program's one dialog, also the mobile services' attention dialog and loading overlay.
    MessageUI::RegisterTemplate();
    FrontendTemplates::Register();
    MobileDialogs::Install(std::make_shared<FrontendDialogs>());
    // Bug reports read the loaded records while the game runs.
    const engine::Subscription reportSources =
        ReportSources::Install(std::make_shared<AppReportSources>(SessionRecords::Shared()));
    BootScene::Register();
    StartScene::Register();
    GalleryScene::Register();
    UiGalleryScene::Register();
    GameScene::Register();
    GameLaunch::Register();
    engine::ui::IconAtlas::Shared().LoadFromContent();

    int result = kExitOk;
    // Bad input reaches the game scene only as a hand-over it cannot play: nothing to show, so the run
    // ends with the usage code (the menu will take the player back instead).
    engine::Subscription setUpFailed =
        GameManager::SetUpFailed().Subscribe([&result](const std::string& why) {
            engine::Log::Error("[App] The game cannot start: " + why);
            result = kExitUsage;
            engine::World::RequestQuit();
        });
    // Armed before the world starts, so the request is already waiting when the game comes up.
    if (!options.reviewPanel.empty()) PanelReview::Arm(options.reviewPanel);
    engine::World::Start(FirstScene(options));
    // Follows World::Start because FirstScene has only named the scene to begin in; this call sets
    // the chosen game going. It does nothing for the menu and the galleries.
    if (std::optional<GameLaunch::Choice> launch = LaunchChoice(options)) GameLaunch::Start(*launch);
    // Both renderers are local to this function, so they are destroyed on return, while the window
    // that Run closes afterwards is still open.
    engine::Renderer renderer;
    engine::ui::UiRenderer ui;

    // -1 differs from the 0 set by the start-up hook, so the first frame applies the setting.
    // Later frames call SetVSync only when the count has changed.
    int appliedVSync = -1;
    for (int frame = 1;; ++frame) {
        if (engine::FrameRate::VSyncCount() != appliedVSync) {
            appliedVSync = engine::FrameRate::VSyncCount();
            window.SetVSync(appliedVSync > 0);
        }
        // Advances by 1/30 second before input and world run, so both see the same new time; 30
        // frames make one second of script time.
        if (scriptClock) scriptClock->Advance(1.0 / kScriptFramesPerSecond);
        // Opens the input frame before anything is fed into it: first the real events, then the
        // script's step.
        engine::Input::BeginFrame();
        PollEvents(input);
        // Once the script has finished this block is skipped, so its end is logged a single time.
        if (script && !script->Finished()) {
            script->PlayFrame();
            if (script->Failed()) {
                result = kExitFailure;
                // The request does not cut the frame short: the world still updates and draws, and
                // the screenshot can still be taken before the loop ends.
                engine::World::RequestQuit();
            } else if (script->Finished()) {
                engine::Log::Info("[Input] The input script has played to its end");
            }
        }
        engine::World::Frame();
        Render(window, renderer, ui);
        // Quitting still finishes the frame in which it was asked for, so that frame is the last one.
        // Headless, a run with a script ends once the script has played (or failed).
        const bool scriptDone = options.headless && script && script->Finished();
        // Frames count from 1, so with --frames 3 the third pass is the last. With the default of
        // 0 the frame count ends nothing.
        const bool last =
            engine::World::QuitRequested() || scriptDone || (options.frames > 0 && frame >= options.frames);
        // The picture is taken before Swap, since the contents of the back buffer are not
        // guaranteed after it.
        if (last && !options.screenshot.empty()) {
            if (engine::Screenshot::SavePng(options.screenshot, window.Width(), window.Height())) {
                engine::Log::Info("[App] Screenshot written to " + options.screenshot.string());
            } else {
                engine::Log::Error("[App] The screenshot could not be written to " +
                                   options.screenshot.string());
                // Only the exit code changes; the dumps and saves after the loop still run.
                result = kExitFailure;
            }
        }
        window.Swap();
        if (last) break;
        // A scripted run's clock moves one frame's time per frame whatever the wall clock does, so
        // it need not wait for the next frame, except while it holds for background work.
        if (!scriptClock || script->Holding()) engine::FrameRate::WaitForNextFrame();
    }

    // Both dumps come before World::Shutdown, while the game and its records are still there. Each
    // is tried even if the other fails, and a failure replaces whatever code the run had, a usage
    // code included.
    if (!options.dumpState.empty() && !GameLaunch::DumpState(options.dumpState)) result = kExitFailure;
    if (!options.dumpRecords.empty() && !RecordsDump::Write(options.dumpRecords, SessionRecords::Shared())) {
        result = kExitFailure;
    }
    engine::Preferences::Save();
    // The scene's last save is written as its objects go; that and every save still on its way to the
    // device must land before the program ends (each step hands over between the main thread and the
    // workers).
    if (GameManager* manager = engine::SceneManager::FindFirst<GameManager>()) manager->FlushSave();
    // Tick runs the main thread's share and may queue new work, which WaitIdle lets the workers
    // finish; what they hand back is taken up by the next round's Tick. Each wait is limited to 10
    // seconds, so stuck work holds up the exit for about 30 seconds at most.
    for (int round = 0; round < 3; ++round) {
        engine::Scheduler::Tick();
        engine::ThreadPool::Shared().WaitIdle(std::chrono::seconds(10));
    }
    // Comes after the flush and the rounds above, as these still need the scene's objects. The
    // renderers and subscriptions declared in this function outlive it.
    engine::World::Shutdown();
    return result;
}

void App::Render(engine::Window& window, engine::Renderer& renderer, engine::ui::UiRenderer& ui) {
    // The interface is drawn second and so lies over the world. The size is asked for anew on each
    // call, so a resized window is followed from the next frame.
    renderer.Render(window.Width(), window.Height());
    ui.Render(window.Width(), window.Height());
}

void App::PollEvents(engine::SdlInputSource& input) {
    SDL_Event event;
    // Empties the whole queue, so events do not pile up from frame to frame.
    while (SDL_PollEvent(&event) != 0) {
        // The input source sees each event first, including those that the switch below acts on.
        input.Feed(event);
        switch (event.type) {
            case SDL_QUIT:
                // Only asks for the end: RunLoop looks at QuitRequested after it has updated and
                // drawn this frame.
                engine::World::RequestQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The system may end a paused app without another word.
                engine::Preferences::Save();
                break;
            default:
                break;
        }
    }
}
