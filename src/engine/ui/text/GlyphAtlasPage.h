#pragma once

#include <cstdint>
#include <vector>

namespace engine::ui {

// One page of a glyph atlas: an 8-bit coverage bitmap (row 0 at the top) that the renderer uploads
// as a one-channel texture whenever `version` has moved on since its last upload.
struct GlyphAtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    bool dirty = false;  // set when pixels change; the renderer clears it after uploading
    int version = 0;     // bumped on every change
};

}  // namespace engine::ui
