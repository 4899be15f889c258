/*
 * Pins the device section of a report to its exact text. Most tests fill one set of made-up facts,
 * change a field or two, format them and compare either the whole text or single lines. The
 * formatter can also take its facts from the installed provider, which a counting fake stands in
 * for. Other tests cover the parts where output could vary between machines: number formatting,
 * the process locale and the hash that replaces the device name.
 */
#include <gmock/gmock.h>

#include <locale>
#include <sstream>

#include "diagnostics/DebugGraphicsInfo.h"
#include "diagnostics/DeviceInfoProvider.h"

namespace {

// The final newline adds no empty entry, so the count equals the number of lines in the report.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Fields not set here keep their defaults and appear in the expected report as False or 0. The
// battery is left unset on purpose, since its presence adds a section.
DeviceFacts FakeFacts() {
    DeviceFacts f;
    f.operatingSystem = "Linux 6.1";
    f.deviceName = "abc";
    f.deviceType = "Handheld";
    f.deviceModel = "Pixel 7";
    f.processorType = "ARMv8";
    f.processorCount = 8;
    f.systemMemoryMB = 7680;
    f.engineName = "Colony Engine";
    f.engineVersion = "0.1.0";
    f.isDebugBuild = true;
    f.systemLanguage = "Polish";
    f.platform = "Android";
    f.installMode = "Store";
    f.sandboxType = "Unknown";
    f.applicationVersion = "0.1.0";
    f.applicationId = "colony";
    f.screenWidth = 2400;
    f.screenHeight = 1080;
    f.dpi = 420.5f;
    f.fullScreen = true;
    f.fullScreenMode = "FullScreenWindow";
    f.orientation = "LandscapeLeft";
    f.playTime = 12.25f;
    f.levelPlayTime = 0.5f;
    f.openScenes = {"Start"};
    f.activeSceneName = "Start";
    f.activeSceneIndex = 1;
    f.qualityLevelName = "Default";
    f.qualityLevel = 0;
    f.vSyncCount = 0;
    f.targetFrameRate = 30;
    f.audio = true;
    f.vibration = true;
    f.graphicsDeviceName = "Mali-G710";
    f.graphicsDeviceVendor = "ARM";
    f.graphicsDeviceVersion = "OpenGL ES 3.2";
    f.graphicsMemoryMB = 2;
    f.maxTextureSize = 8192;
    f.shaderLevel = 50;
    f.shadows = true;
    f.copyTextureSupport = "None";
    f.renderTargetCount = 8;
    f.multisampledTextures = 1;
    return f;
}

class FakeProvider : public DeviceInfoProvider {
public:
    explicit FakeProvider(DeviceFacts facts) : _facts(std::move(facts)) {}
    DeviceFacts Query() const override {
        ++queries;
        return _facts;
    }
    // Mutable because Query is const in the interface, yet the fake has to count its calls.
    mutable int queries = 0;

private:
    DeviceFacts _facts;
};

// The whole report, in order, for the facts above. Memory is given in megabytes but printed in
// bytes: 7680 times 1048576 is 8053063680, and 2 megabytes of graphics memory become 2097152.
// Changing a label, its place or a number format means changing this text too.
const char* const kGoldenReport =
    "=== System Info ===\n"
    "Operating System: Linux 6.1\n"
    "Device Name: BA7816BF8F01\n"
    "Device Type: Handheld\n"
    "Device Model: Pixel 7\n"
    "CPU Type: ARMv8\n"
    "CPU Count: 8\n"
    "System Memory: 8053063680\n"
    "=== Colony Engine Info ===\n"
    "Version: 0.1.0\n"
    "Debug: True\n"
    "System Language: Polish\n"
    "Platform: Android\n"
    "Install Mode: Store\n"
    "Sandbox: Unknown\n"
    "Application Version: 0.1.0\n"
    "Application Id: colony\n"
    "=== Display Info ===\n"
    "Resolution: 2400x1080\n"
    "DPI: 420.5\n"
    "Fullscreen: True\n"
    "Fullscreen Mode: FullScreenWindow\n"
    "Orientation: LandscapeLeft\n"
    "=== Runtime Info ===\n"
    "Play Time: 12.25\n"
    "Level Play Time: 0.5\n"
    "Open Scenes: Start\n"
    "Current Level: Start (Index: 1)\n"
    "Quality Level: Default (0)\n"
    "vSync: 0\n"
    "Target Frame Rate: 30\n"
    "=== Features Info ===\n"
    "Location: False\n"
    "Accelerometer: False\n"
    "Gyroscope: False\n"
    "Vibration: True\n"
    "Audio: True\n"
    "=== Graphics - Device Info ===\n"
    "Device Name: Mali-G710\n"
    "Device Vendor: ARM\n"
    "Device Version: OpenGL ES 3.2\n"
    "Graphics Memory: 2097152\n"
    "Max Tex Size: 8192\n"
    "=== Graphics - Features Info ===\n"
    "UV Starts at top: False\n"
    "Shader Level: 50\n"
    "Multi Threaded: False\n"
    "Hidden Surface Removal (GPU): False\n"
    "Uniform Array Indexing (Fragment Shaders): False\n"
    "Shadows: True\n"
    "Raw Depth Sampling (Shadows): False\n"
    "Motion Vectors: False\n"
    "Cubemaps: False\n"
    "Image Effects: False\n"
    "3D Textures: False\n"
    "2D Array Textures: False\n"
    "3D Render Textures: False\n"
    "Cubemap Array Textures: False\n"
    "Copy Texture Support: None\n"
    "Compute Shaders: False\n"
    "Instancing: False\n"
    "Hardware Quad Topology: False\n"
    "32-bit index buffer: False\n"
    "Sparse Textures: False\n"
    "Render Target Count: 8\n"
    "Separated Render Targets Blend: False\n"
    "Multisampled Textures: 1\n"
    "Texture Wrap Mirror Once: 0\n"
    "Reversed Z Buffer: False\n";

// A locale that writes "1.234,5": formatting that followed the process locale would show it.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character holds the value 3, a group size and not a digit: digits are grouped by threes,
    // and the last size repeats.
    std::string do_grouping() const override { return "\3"; }
};

TEST(DebugGraphicsInfoTest, WithoutABatteryTheReportIsTheGolden69Lines) {
    std::string report;
    DebugGraphicsInfo::GatherInfo(report, FakeFacts());
    EXPECT_EQ(report, kGoldenReport);
    // The count is checked on its own because the battery test builds on it: 69 lines plus 3 make
    // 72.
    EXPECT_EQ(SplitLines(report).size(), 69u);
    EXPECT_EQ(report.find("abc"), std::string::npos);  // the device name never in clear
}

TEST(DebugGraphicsInfoTest, AKnownBatteryAddsItsSectionAfterTheSystem) {
    DeviceFacts facts = FakeFacts();
    facts.battery = DeviceFacts::Battery{"Discharging", 0.75f};
    std::string report;
    DebugGraphicsInfo::GatherInfo(report, facts);
    const auto lines = SplitLines(report);
    ASSERT_EQ(lines.size(), 72u);
    // The system section fills indexes 0 to 7, one heading and seven values. The battery's heading
    // and two values take 8 to 10, which moves the engine heading from 8 to 11.
    EXPECT_EQ(lines[7], "System Memory: 8053063680");
    EXPECT_EQ(lines[8], "=== Battery Info ===");
    EXPECT_EQ(lines[9], "Status: Discharging");
    EXPECT_EQ(lines[10], "Battery Level: 0.75");
    EXPECT_EQ(lines[11], "=== Colony Engine Info ===");
}

TEST(DebugGraphicsInfoTest, SeveralOpenScenesAreJoinedByCommas) {
    DeviceFacts facts = FakeFacts();
    facts.openScenes = {"Main", "Overlay", "Start"};
    std::string report;
    DebugGraphicsInfo::GatherInfo(report, facts);
    EXPECT_THAT(SplitLines(report), ::testing::Contains("Open Scenes: Main, Overlay, Start"));
}

TEST(DebugGraphicsInfoTest, NumbersIgnoreTheProcessLocale) {
    // The locale takes ownership of the facet, so it needs no delete. The former global locale is
    // kept for restoring.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    DeviceFacts facts = FakeFacts();
    facts.systemMemoryMB = 16384;
    facts.dpi = 1234.5f;
    std::string report;
    DebugGraphicsInfo::GatherInfo(report, facts);
    // Restored before the first check, so the changed locale cannot reach the code below or later
    // tests.
    std::locale::global(previous);
    const auto lines = SplitLines(report);
    EXPECT_THAT(lines, ::testing::Contains("DPI: 1234.5"));
    // Large enough to show grouping: 16384 megabytes are 17179869184 bytes, which this locale
    // would write as 17.179.869.184.
    EXPECT_THAT(lines, ::testing::Contains("System Memory: 17179869184"));
    EXPECT_THAT(lines, ::testing::Contains("Play Time: 12.25"));
}

TEST(DebugGraphicsInfoTest, DeviceNameHashIsTheFirstSixBytesOfSha256InUpperHex) {
    // Six bytes make twelve hex digits. The empty name is hashed like any other and has no special
    // case.
    EXPECT_EQ(DebugGraphicsInfo::HashDeviceName(""), "E3B0C44298FC");
    EXPECT_EQ(DebugGraphicsInfo::HashDeviceName("abc"), "BA7816BF8F01");
    EXPECT_EQ(DebugGraphicsInfo::HashDeviceName("abc"), DebugGraphicsInfo::HashDeviceName("abc"));
    // A name with a character outside ASCII gives a result of the same length.
    const std::string other = DebugGraphicsInfo::HashDeviceName("Pixel of Zoë");
    EXPECT_EQ(other.size(), 12u);
    EXPECT_NE(other, DebugGraphicsInfo::HashDeviceName("abc"));
}

// The overload without facts asks the installed provider every time, so values that change, such
// as play time, are current in each report. Two calls must therefore give two queries.
TEST(DebugGraphicsInfoTest, TheInstalledProviderIsQueriedAtEachCall) {
    auto provider = std::make_shared<FakeProvider>(FakeFacts());
    engine::Subscription installed = DeviceInfoProvider::Install(provider);
    std::string first;
    std::string second;
    DebugGraphicsInfo::GatherInfo(first);
    DebugGraphicsInfo::GatherInfo(second);
    // Takes the fake out again before the checks. The local pointer keeps it alive, so its count
    // can still be read.
    installed.Reset();
    EXPECT_EQ(provider->queries, 2);
    EXPECT_EQ(first, kGoldenReport);
}

TEST(DebugGraphicsInfoTest, FormatNumberIsTheShortestRoundTrip) {
    EXPECT_EQ(DebugGraphicsInfo::FormatNumber(0.5f), "0.5");
    EXPECT_EQ(DebugGraphicsInfo::FormatNumber(96.0f), "96");
    // The shortest text that reads back as the same float: widened to double first, 0.1f would
    // print as 0.10000000149011612. Whole numbers such as 96 get no decimal point.
    EXPECT_EQ(DebugGraphicsInfo::FormatNumber(0.1f), "0.1");
    EXPECT_EQ(DebugGraphicsInfo::FormatNumber(-1.0f), "-1");
}

}  // namespace
