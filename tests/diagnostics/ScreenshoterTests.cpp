/*
 * Checks that Screenshoter writes a JPEG to its path only while it holds an image, and reports
 * success when it holds none. The held image is static, so it outlasts a test unless cleared.
 */
#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "diagnostics/Screenshoter.h"

namespace {

class ScreenshoterTest : public diagnostics_test::DiagnosticsTest {
protected:
    // The held image is dropped before the base class tears down, so it cannot leak into the next
    // test.
    void TearDown() override {
        Screenshoter::Clear();
        DiagnosticsTest::TearDown();
    }
};

TEST_F(ScreenshoterTest, WithNoScreenshotHeldNothingIsWritten) {
    Screenshoter::Initialize();
    EXPECT_EQ(Screenshoter::Path(), userData / "screenshot.jpg");
    EXPECT_TRUE(Screenshoter::SerializeScreenshot());
    EXPECT_FALSE(std::filesystem::exists(Screenshoter::Path()));
}

TEST_F(ScreenshoterTest, AHeldScreenshotIsWrittenAsJpegUntilCleared) {
    Screenshoter::Initialize();
    // 4 x 2 pixels of 3 bytes each make 24 bytes, all of value 200.
    engine::PixelBuffer image{4, 2, 3, std::vector<std::uint8_t>(4 * 2 * 3, 200)};
    Screenshoter::existingScreenshot = image;
    ASSERT_TRUE(Screenshoter::SerializeScreenshot());
    const std::optional<std::string> bytes = engine::Files::ReadFile(Screenshoter::Path());
    ASSERT_TRUE(bytes);
    // JPEG data begins with the bytes FF D8 FF.
    EXPECT_EQ(bytes->substr(0, 3), "\xFF\xD8\xFF");

    Screenshoter::Clear();
    EXPECT_FALSE(Screenshoter::existingScreenshot);
    // The earlier file is removed so that a write by the next call would show.
    std::filesystem::remove(Screenshoter::Path());
    EXPECT_TRUE(Screenshoter::SerializeScreenshot());
    EXPECT_FALSE(std::filesystem::exists(Screenshoter::Path()));
}

}  // namespace
