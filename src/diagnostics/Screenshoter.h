#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/PixelBuffer.h"

// The one screenshot a bug report can carry: an image held in memory until it is written as
// "screenshot.jpg" in the user data folder, where the uploader reads it. Main thread.
class Screenshoter {
public:
    static constexpr int JPEG_QUALITY = 75;  // the encoder's usual default

    // Start-up hook after the first scene has loaded: fixes Path.
    static void Initialize();
    // User data folder / "screenshot.jpg" once Initialize has run, else empty.
    static const std::filesystem::path& Path();

    // Reads the frame drawn so far from the renderer (before the swap) and holds it; false when
    // nothing could be read.
    static bool Capture(int width, int height);
    static std::optional<engine::PixelBuffer> existingScreenshot;

    // Writes the held screenshot as a JPEG to Path, replacing any file; nothing happens with none
    // held. False when a held screenshot could not be written.
    static bool SerializeScreenshot();
    // Releases the held screenshot.
    static void Clear();
};
