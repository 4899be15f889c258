/*
 * Turns one set of device facts into text and logs it at start. The one-argument GatherInfo
 * queries the current provider and passes the facts to the other overload, which writes through
 * Lines straight into the caller's string. The Put overloads of Lines all end in the string_view
 * one, so the layout of an entry is decided in a single place. Nothing is cached: a second call
 * queries again and appends a second report.
 */
#include "diagnostics/DebugGraphicsInfo.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <span>

#include "diagnostics/DeviceInfoProvider.h"
#include "engine/core/Log.h"
#include "engine/crypto/Sha256.h"
#include "engine/io/Hex.h"

namespace {

// Held in 64 bits so that sizes of 2 GB and more do not overflow: 8192 MB times this is
// 8589934592.
constexpr std::int64_t kBytesPerMB = 1048576;

const char* Bool(bool value) { return value ? "True" : "False"; }

// Appends "name" + value + a line end.
class Lines {
public:
    // Keeps a reference, so the string must outlive this object; text already in it stays.
    explicit Lines(std::string& out) : _out(out) {}
    void Header(std::string_view title) { Put(title, ""); }
    void Put(std::string_view name, std::string_view value) {
        _out += name;
        _out += value;
        _out += '\n';
    }
    void Put(std::string_view name, bool value) { Put(name, std::string_view(Bool(value))); }
    // The temporary string lives until the call returns, and by then its characters have been
    // copied.
    void Put(std::string_view name, int value) { Put(name, std::string_view(std::to_string(value))); }
    void Put(std::string_view name, std::int64_t value) {
        Put(name, std::string_view(std::to_string(value)));
    }
    // Uses FormatNumber and not std::to_string, which writes six decimals and follows the C
    // locale.
    void Put(std::string_view name, float value) {
        Put(name, std::string_view(DebugGraphicsInfo::FormatNumber(value)));
    }
    // Without this overload a string literal would pick the bool one, since pointer to bool is a
    // standard conversion and beats the one to string_view; even the empty value that Header
    // passes would then print as "True".
    void Put(std::string_view name, const char* value) { Put(name, std::string_view(value)); }
    void Put(std::string_view name, const std::string& value) { Put(name, std::string_view(value)); }

private:
    std::string& _out;
};

}  // namespace

void DebugGraphicsInfo::GatherInfo(std::string& sb) { GatherInfo(sb, DeviceInfoProvider::Current().Query()); }

void DebugGraphicsInfo::GatherInfo(std::string& sb, const DeviceFacts& f) {
    Lines lines(sb);
    lines.Header("=== System Info ===");
    lines.Put("Operating System: ", f.operatingSystem);
    lines.Put("Device Name: ", HashDeviceName(f.deviceName));
    lines.Put("Device Type: ", f.deviceType);
    lines.Put("Device Model: ", f.deviceModel);
    lines.Put("CPU Type: ", f.processorType);
    lines.Put("CPU Count: ", f.processorCount);
    // Megabytes become bytes, so 16384 is reported as 17179869184.
    lines.Put("System Memory: ", f.systemMemoryMB * kBytesPerMB);
    // Without battery facts the whole section is left out, its header too.
    if (f.battery) {
        lines.Header("=== Battery Info ===");
        lines.Put("Status: ", f.battery->status);
        lines.Put("Battery Level: ", f.battery->level);
    }
    lines.Header("=== " + f.engineName + " Info ===");
    lines.Put("Version: ", f.engineVersion);
    lines.Put("Debug: ", f.isDebugBuild);
    lines.Put("System Language: ", f.systemLanguage);
    lines.Put("Platform: ", f.platform);
    lines.Put("Install Mode: ", f.installMode);
    lines.Put("Sandbox: ", f.sandboxType);
    lines.Put("Application Version: ", f.applicationVersion);
    lines.Put("Application Id: ", f.applicationId);
    lines.Header("=== Display Info ===");
    lines.Put("Resolution: ", std::to_string(f.screenWidth) + "x" + std::to_string(f.screenHeight));
    lines.Put("DPI: ", f.dpi);
    lines.Put("Fullscreen: ", f.fullScreen);
    lines.Put("Fullscreen Mode: ", f.fullScreenMode);
    lines.Put("Orientation: ", f.orientation);
    lines.Header("=== Runtime Info ===");
    lines.Put("Play Time: ", f.playTime);
    lines.Put("Level Play Time: ", f.levelPlayTime);
    // Joins the names with commas, so "Main" and "Hud" give "Main, Hud"; with no open scene the
    // entry is still written, with an empty value.
    std::string scenes;
    for (const std::string& scene : f.openScenes) {
        if (!scenes.empty()) scenes += ", ";
        scenes += scene;
    }
    lines.Put("Open Scenes: ", scenes);
    lines.Put("Current Level: ", f.activeSceneName + " (Index: " + std::to_string(f.activeSceneIndex) + ")");
    lines.Put("Quality Level: ", f.qualityLevelName + " (" + std::to_string(f.qualityLevel) + ")");
    lines.Put("vSync: ", f.vSyncCount);
    lines.Put("Target Frame Rate: ", f.targetFrameRate);
    lines.Header("=== Features Info ===");
    lines.Put("Location: ", f.locationService);
    lines.Put("Accelerometer: ", f.accelerometer);
    lines.Put("Gyroscope: ", f.gyroscope);
    lines.Put("Vibration: ", f.vibration);
    lines.Put("Audio: ", f.audio);
    lines.Header("=== Graphics - Device Info ===");
    lines.Put("Device Name: ", f.graphicsDeviceName);
    lines.Put("Device Vendor: ", f.graphicsDeviceVendor);
    lines.Put("Device Version: ", f.graphicsDeviceVersion);
    lines.Put("Graphics Memory: ", f.graphicsMemoryMB * kBytesPerMB);
    lines.Put("Max Tex Size: ", f.maxTextureSize);
    lines.Header("=== Graphics - Features Info ===");
    lines.Put("UV Starts at top: ", f.uvStartsAtTop);
    lines.Put("Shader Level: ", f.shaderLevel);
    lines.Put("Multi Threaded: ", f.multiThreaded);
    lines.Put("Hidden Surface Removal (GPU): ", f.hiddenSurfaceRemoval);
    lines.Put("Uniform Array Indexing (Fragment Shaders): ", f.uniformArrayIndexingInFragmentShaders);
    lines.Put("Shadows: ", f.shadows);
    lines.Put("Raw Depth Sampling (Shadows): ", f.rawDepthSampling);
    lines.Put("Motion Vectors: ", f.motionVectors);
    lines.Put("Cubemaps: ", f.renderToCubemap);
    lines.Put("Image Effects: ", f.imageEffects);
    lines.Put("3D Textures: ", f.textures3D);
    lines.Put("2D Array Textures: ", f.textures2DArray);
    lines.Put("3D Render Textures: ", f.renderTextures3D);
    lines.Put("Cubemap Array Textures: ", f.cubemapArrayTextures);
    lines.Put("Copy Texture Support: ", f.copyTextureSupport);
    lines.Put("Compute Shaders: ", f.computeShaders);
    lines.Put("Instancing: ", f.instancing);
    lines.Put("Hardware Quad Topology: ", f.hardwareQuadTopology);
    lines.Put("32-bit index buffer: ", f.indexBuffer32Bit);
    lines.Put("Sparse Textures: ", f.sparseTextures);
    lines.Put("Render Target Count: ", f.renderTargetCount);
    lines.Put("Separated Render Targets Blend: ", f.separatedRenderTargetsBlend);
    lines.Put("Multisampled Textures: ", f.multisampledTextures);
    lines.Put("Texture Wrap Mirror Once: ", f.textureWrapMirrorOnce);
    lines.Put("Reversed Z Buffer: ", f.reversedZBuffer);
}

// Encoding six bytes gives two digits each, hence twelve characters. The same name gives the same
// hash each time, so reports from one device can be matched without showing its name.
std::string DebugGraphicsInfo::HashDeviceName(std::string_view deviceName) {
    const auto digest = engine::Sha256::Digest(deviceName);
    std::string hash = engine::Hex::Encode(std::span<const std::uint8_t>(digest.data(), 6));
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hash;
}

// Without a format argument to_chars picks the shortest round-trip form and ignores the locale:
// 0.1f gives "0.1" and 60.0f gives "60". It writes no terminating null, so end marks where the
// text stops.
std::string DebugGraphicsInfo::FormatNumber(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}

void DebugGraphicsInfo::Start() {
    std::string report;
    GatherInfo(report);
    if (!report.empty()) report.pop_back();  // the log ends the message's line itself
    engine::Log::Info(report);
}
