/*
 * Holds one captured frame in memory and encodes it to disk only when asked, so a capture itself
 * touches no file.
 */
#include "diagnostics/Screenshoter.h"

#include "engine/io/Files.h"
#include "engine/render/Screenshot.h"

namespace {

std::filesystem::path& StoredPath() {
    static std::filesystem::path path;
    return path;
}

}  // namespace

std::optional<engine::PixelBuffer> Screenshoter::existingScreenshot;

void Screenshoter::Initialize() { StoredPath() = engine::Files::UserDataPath() / "screenshot.jpg"; }

const std::filesystem::path& Screenshoter::Path() { return StoredPath(); }

bool Screenshoter::Capture(int width, int height) {
    std::optional<engine::PixelBuffer> image = engine::Screenshot::Capture(width, height);
    // A failed read returns before the assignment, so an earlier screenshot stays held.
    if (!image) return false;
    existingScreenshot = std::move(image);
    return true;
}

bool Screenshoter::SerializeScreenshot() {
    // Having nothing to write counts as success; false is left for a failed write.
    if (!existingScreenshot) return true;
    if (Path().empty()) Initialize();
    return engine::Screenshot::WriteJpeg(*existingScreenshot, Path(), JPEG_QUALITY);
}

void Screenshoter::Clear() { existingScreenshot.reset(); }
