#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UiTypes.h"
#include "engine/ui/text/GlyphAtlasPage.h"

namespace engine::ui {

// Packs glyph bitmaps into pages with shelves of similar height; a full page starts a new one.
class GlyphAtlas {
public:
    // Where a bitmap went: page number and pixel rectangle; page -1 when it could not be placed.
    struct Slot {
        int page = -1;
        int x = 0, y = 0, w = 0, h = 0;
    };

    explicit GlyphAtlas(int pageSize = 1024);

    // Copies a coverage bitmap (pitch bytes per row, top row first) into the atlas, with a one-pixel
    // empty border so that linear filtering does not bleed. A 0x0 bitmap gets an empty slot on page 0.
    Slot Add(int width, int height, const std::uint8_t* pixels, int pitch);
    // The slot's rectangle in 0..1 page coordinates.
    Rect Uv(const Slot& slot) const;

    const std::vector<GlyphAtlasPage>& Pages() const { return _pages; }
    GlyphAtlasPage& Page(int index) { return _pages[static_cast<std::size_t>(index)]; }
    int PageSize() const { return _pageSize; }
    // Forgets every glyph; the owner must forget its slots too.
    void Clear();

private:
    struct Shelf {
        int y, height, nextX;
    };
    struct PageShelves {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool Place(int page, int w, int h, Slot& slot);

    int _pageSize;
    std::vector<GlyphAtlasPage> _pages;
    std::vector<PageShelves> _shelves;
};

}  // namespace engine::ui
