/*
 * Packs bitmaps into square pages, row by row on shelves. Add tries the last page, and when Place
 * finds no room there it appends a page and places the bitmap on that. `_pages` and `_shelves` run
 * in parallel by page index, so they must grow and be cleared together. Space is given back only
 * by Clear.
 */
#include "engine/ui/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

namespace {

constexpr int PADDING = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(std::clamp(pageSize, 64, 8192)) {}

void GlyphAtlas::Clear() {
    _pages.clear();
    _shelves.clear();
}

// Sizes include the border. On false neither the shelves nor `slot` have changed.
bool GlyphAtlas::Place(int page, int w, int h, Slot& slot) {
    PageShelves& shelves = _shelves[static_cast<std::size_t>(page)];
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    for (Shelf& shelf : shelves.shelves) {
        // A 30-pixel shelf takes heights 20 to 30: 20 * 3 reaches 30 * 2, but 19 * 3 = 57 does
        // not.
        if (h <= shelf.height && h * 3 >= shelf.height * 2 && shelf.nextX + w <= _pageSize) {
            slot = Slot{page, shelf.nextX, shelf.y, w, h};
            shelf.nextX += w;
            return true;
        }
    }
    if (shelves.nextY + h > _pageSize || w > _pageSize) return false;
    shelves.shelves.push_back(Shelf{shelves.nextY, h, w});
    slot = Slot{page, 0, shelves.nextY, w, h};
    shelves.nextY += h;
    return true;
}

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const std::uint8_t* pixels, int pitch) {
    if (_pages.empty()) {
        _pages.push_back(GlyphAtlasPage{
            _pageSize, _pageSize, std::vector<std::uint8_t>(static_cast<std::size_t>(_pageSize) * _pageSize),
            true, 1});
        _shelves.emplace_back();
    }
    if (width <= 0 || height <= 0 || pixels == nullptr) return Slot{0, 0, 0, 0, 0};
    const int w = width + 2 * PADDING;
    const int h = height + 2 * PADDING;
    // Checked before a page is added, so an oversized bitmap leaves no empty page behind.
    if (w > _pageSize || h > _pageSize) return Slot{};
    Slot slot;
    const int last = static_cast<int>(_pages.size()) - 1;
    if (!Place(last, w, h, slot)) {
        _pages.push_back(GlyphAtlasPage{
            _pageSize, _pageSize, std::vector<std::uint8_t>(static_cast<std::size_t>(_pageSize) * _pageSize),
            true, 1});
        _shelves.emplace_back();
        if (!Place(last + 1, w, h, slot)) return Slot{};
    }
    GlyphAtlasPage& page = _pages[static_cast<std::size_t>(slot.page)];
    for (int row = 0; row < height; ++row) {
        std::uint8_t* dst =
            page.alpha.data() +
            static_cast<std::size_t>(slot.y + PADDING + row) * static_cast<std::size_t>(_pageSize) +
            static_cast<std::size_t>(slot.x + PADDING);
        // Copied by row because the pitch can exceed the width or be negative. The border keeps
        // the zeros the page was created with.
        std::memcpy(dst, pixels + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
    }
    page.dirty = true;
    ++page.version;
    // Excludes the border: a 10x12 bitmap reserves 12x14, and at the page's corner its slot is 1,
    // 1, 10, 12.
    return Slot{slot.page, slot.x + PADDING, slot.y + PADDING, width, height};
}

Rect GlyphAtlas::Uv(const Slot& slot) const {
    const float size = static_cast<float>(_pageSize);
    return Rect{static_cast<float>(slot.x) / size, static_cast<float>(slot.y) / size,
                static_cast<float>(slot.w) / size, static_cast<float>(slot.h) / size};
}

}  // namespace engine::ui
