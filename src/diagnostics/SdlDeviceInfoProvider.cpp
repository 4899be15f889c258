/*
 * Builds a fresh set of device facts on each query by passing one record through four steps:
 * system, display, run time and graphics. The steps fill separate fields and keep no results
 * between calls. What lasts is the time of the latest scene load, which a subscription made in the
 * constructor updates and the run-time step subtracts from the current time. Where the OS or SDL
 * gives no answer, a field gets a fallback such as "Unknown" or is left as the record had it.
 */
#include "diagnostics/SdlDeviceInfoProvider.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/FrameRate.h"
#include "engine/scene/SceneManager.h"
#include "text/DeviceLanguage.h"
#include "text/Languages.h"

#ifndef COLONY_VERSION
#define COLONY_VERSION "0.0.0"
#endif

namespace {

// The first line of a small system file, or the fallback.
std::string FirstLine(const char* path, std::string fallback) {
    std::ifstream in(path);
    std::string line;
    // A file that opens but starts with a blank line counts as unreadable too, so the caller gets
    // the fallback and not an empty name.
    if (in && std::getline(in, line) && !line.empty()) return line;
    return fallback;
}

// Returns the first usable value in file order, not in key order: "model name : ABC 100" gives
// "ABC 100". Architectures label this line differently, hence the three keys.
std::string ProcessorModel(const std::string& fallback) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        for (const char* key : {"model name", "Hardware", "Processor"}) {
            // Searching backwards from position 0 can match only at the start of the line, so a
            // key inside another line's value is passed over.
            if (line.rfind(key, 0) != 0) continue;
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            // For a value of blanks alone the search gives npos, and erasing that many characters
            // empties the string; the scan then goes on to later lines.
            value.erase(0, value.find_first_not_of(" \t"));
            if (!value.empty()) return value;
        }
    }
    return fallback;
}

}  // namespace

SdlDeviceInfoProvider::SdlDeviceInfoProvider() {
    // The callback writes into this object, so the handle is kept as a member beside the field it
    // updates.
    _sceneLoaded = engine::SceneManager::SceneLoaded.Subscribe(
        [this](const std::string&) { _sceneLoadedAt = engine::Time::RealtimeSinceStartup(); });
}

DeviceFacts SdlDeviceInfoProvider::Query() const {
    DeviceFacts facts;
    QuerySystem(facts);
    QueryDisplay(facts);
    QueryRuntime(facts);
    QueryGraphics(facts);
    return facts;
}

void SdlDeviceInfoProvider::QuerySystem(DeviceFacts& f) {
    utsname system{};
    const bool known = uname(&system) == 0;
    f.operatingSystem = known ? std::string(system.sysname) + " " + system.release + " " + system.version
                              : std::string(SDL_GetPlatform());
    // The buffer is zeroed and its last byte is withheld from the call, so a host name cut to fit
    // still ends in a zero.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) f.deviceName = host;
#ifdef __ANDROID__
    f.deviceType = "Handheld";
#else
    f.deviceType = "Desktop";
#endif
    f.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name", "Unknown");
    f.processorType = ProcessorModel(known ? system.machine : "Unknown");
    f.processorCount = SDL_GetCPUCount();
    f.systemMemoryMB = SDL_GetSystemRAM();
    int percent = -1;
    // The battery record is made only in the three known states; otherwise it stays unset, which
    // tells "no battery facts" apart from a level of 0.
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
        case SDL_POWERSTATE_ON_BATTERY:
            f.battery = DeviceFacts::Battery{"Discharging", 0.0f};
            break;
        case SDL_POWERSTATE_CHARGING:
            f.battery = DeviceFacts::Battery{"Charging", 0.0f};
            break;
        case SDL_POWERSTATE_CHARGED:
            f.battery = DeviceFacts::Battery{"Full", 0.0f};
            break;
        default:  // unknown, or no battery at all
            break;
    }
    // Done after the switch since the level needs a record to go into. SDL reports -1 when it
    // cannot tell the charge, and that is kept as -1; 57 becomes 0.57.
    if (f.battery) f.battery->level = percent < 0 ? -1.0f : static_cast<float>(percent) / 100.0f;

    SDL_version sdl;
    SDL_GetVersion(&sdl);
    f.engineName = "Colony Engine";
    f.engineVersion = std::string(COLONY_VERSION) + " (SDL " + std::to_string(sdl.major) + "." +
                      std::to_string(sdl.minor) + "." + std::to_string(sdl.patch) + ")";
#ifdef NDEBUG
    f.isDebugBuild = false;
#else
    f.isDebugBuild = true;
#endif
    f.systemLanguage = Languages::Name(DeviceLanguage::Current());
    if (f.systemLanguage.empty()) f.systemLanguage = "Unknown";
    f.platform = SDL_GetPlatform();
    f.installMode = "Unknown";
    f.sandboxType = "Unknown";
    f.applicationVersion = COLONY_VERSION;
    f.applicationId = "colony";

    f.locationService = false;
    f.accelerometer = false;
    f.gyroscope = false;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        // Each flag is combined with its earlier value, so a later sensor of another type does not
        // clear it. With no sensors both stay false.
        f.accelerometer = f.accelerometer || type == SDL_SENSOR_ACCEL;
        f.gyroscope = f.gyroscope || type == SDL_SENSOR_GYRO;
    }
#ifdef __ANDROID__
    f.vibration = true;
#else
    f.vibration = false;
#endif
    f.audio = SDL_GetNumAudioDrivers() > 0;
}

void SdlDeviceInfoProvider::QueryDisplay(DeviceFacts& f) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        f.screenWidth = mode.w;
        f.screenHeight = mode.h;
    }
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) f.dpi = dpi;
    f.fullScreenMode = "Windowed";
    // The window is the one tied to the current GL context. Without one the mode stays "Windowed"
    // and the full-screen flag is not touched.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        const Uint32 flags = SDL_GetWindowFlags(window);
        // The desktop flag contains the plain full-screen bit plus one more, so it must be
        // compared whole and tested first; the plain test below would match both kinds.
        if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) {
            f.fullScreen = true;
            f.fullScreenMode = "FullScreenWindow";
        } else if ((flags & SDL_WINDOW_FULLSCREEN) != 0) {
            f.fullScreen = true;
            f.fullScreenMode = "ExclusiveFullScreen";
        }
    }
    switch (SDL_GetDisplayOrientation(0)) {
        case SDL_ORIENTATION_LANDSCAPE:
            f.orientation = "LandscapeLeft";
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            f.orientation = "LandscapeRight";
            break;
        case SDL_ORIENTATION_PORTRAIT:
            f.orientation = "Portrait";
            break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            f.orientation = "PortraitUpsideDown";
            break;
        default:
            f.orientation = "Unknown";
            break;
    }
}

void SdlDeviceInfoProvider::QueryRuntime(DeviceFacts& f) const {
    const double now = engine::Time::RealtimeSinceStartup();
    f.playTime = static_cast<float>(now);
    // Loaded at 80 and asked at 95, this gives 15. Before the first load event the start is 0, so
    // it equals the whole play time.
    f.levelPlayTime = static_cast<float>(now - _sceneLoadedAt);
    f.activeSceneName = engine::SceneManager::ActiveName();
    f.openScenes = {f.activeSceneName};
    f.activeSceneIndex = -1;
    f.qualityLevelName = "Default";
    f.qualityLevel = 0;
    f.vSyncCount = engine::FrameRate::VSyncCount();
    f.targetFrameRate = engine::FrameRate::TargetFrameRate();
}
