/*
 * Turns a character, size and style into a cached glyph whose bitmap lies in the atlas, using
 * FreeType. Glyph finds the family, looks in the cache, then tries faces in an order that depends
 * on the character; OpenFace opens each file on first need and Rasterise renders the outline and
 * copies it into the atlas. Metrics uses the same faces but only their design measurements. The
 * glyph cache and the atlas describe the same bitmaps and must be cleared together, as SetFamily
 * does. Faces belong to the FreeType library object and must be closed before it.
 */
#include "engine/ui/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {

constexpr int SLOT_REGULAR = 0;
constexpr int SLOT_BOLD = 1;
// Slots 2 to 5 are the regular CJK faces and 6 to 9 the bold ones: bold Traditional Chinese is 2 +
// 3 + 4 = 9. The variant values of CjkVariant are therefore part of this layout.
constexpr int SLOT_CJK = 2;  // + variant, + 4 for bold
constexpr int SLOT_COUNT = 10;
constexpr int MAX_PIXELS = 512;

// Characters whose glyph should come from the CJK face even when the main face has one, so that
// punctuation and symbols inside CJK text match the ideographs around them.
bool PrefersCjkFace(char32_t ch) {
    return (ch >= 0x1100 && ch <= 0x11FF) ||  // Hangul Jamo
           (ch >= 0x2E80 && ch <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (ch >= 0xA960 && ch <= 0xA97F) ||  // Hangul Jamo Extended-A
           (ch >= 0xAC00 && ch <= 0xD7FF) ||  // Hangul syllables
           (ch >= 0xF900 && ch <= 0xFAFF) ||  // compatibility ideographs
           (ch >= 0xFE30 && ch <= 0xFE4F) ||  // compatibility forms
           (ch >= 0xFF00 && ch <= 0xFFEF) ||  // full-width forms
           (ch >= 0x20000 && ch <= 0x3FFFF);  // supplementary ideographs
}

// Clamped while still a float: converting a size beyond int (or infinite) to int is undefined.
int PixelsOf(float size) {
    // 12.5 becomes 13 and 0.3 becomes 1. The negated comparison below catches NaN, for which every
    // ordered comparison is false.
    const float rounded = std::round(size);
    if (!(rounded >= 1)) return 1;  // also not a number
    if (rounded >= static_cast<float>(MAX_PIXELS)) return MAX_PIXELS;
    return static_cast<int>(rounded);
}

std::string HexCode(char32_t ch) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
    return buffer;
}

}  // namespace

struct FontLibrary::Face {
    FT_Face face = nullptr;
    // Set at the first attempt, whether or not it worked, so a missing file is looked for and
    // logged once per slot.
    bool tried = false;
    int pixels = 0;  // the size last set on the face
};

// Holds raw FT_Face handles without a destructor of its own, so whoever drops a Family must close
// its faces first. Its address is part of the glyph cache key.
struct FontLibrary::Family {
    std::string name;
    FontPaths paths;
    Face faces[SLOT_COUNT];
};

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontPaths FontLibrary::DefaultPaths() {
    return FontPaths{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
                     "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                     "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                     "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"};
}

// Ignores ASCII case. Any language without its own branch, English included, gets Simplified
// Chinese.
FontLibrary::CjkVariant FontLibrary::VariantForLanguage(std::string_view language) {
    std::string lower(language);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "japanese") return CjkVariant::Japanese;
    if (lower == "korean") return CjkVariant::Korean;
    if (lower == "chinesetraditional") return CjkVariant::TraditionalChinese;
    return CjkVariant::SimplifiedChinese;
}

FontLibrary::FontLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("[Text] FreeType did not start; no text will be drawn");
        // With a null library OpenFace opens nothing, so Glyph returns null and Metrics falls back
        // to its estimates.
        library = nullptr;
    }
    _library = library;
    SetFamily("sans", DefaultPaths());
}

FontLibrary::~FontLibrary() {
    for (auto& [name, family] : _families) {
        for (Face& face : family->faces) {
            // FT_Done_FreeType destroys the faces still open, so closing them after it would touch
            // freed memory.
            if (face.face != nullptr) FT_Done_Face(face.face);
        }
    }
    _families.clear();
    if (_library != nullptr) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

// Also invalidates every pointer Glyph has returned, for all families, because they share one
// cache and one atlas.
void FontLibrary::SetFamily(const std::string& name, const FontPaths& paths) {
    auto family = std::make_unique<Family>();
    family->name = name;
    family->paths = paths;
    const auto found = _families.find(name);
    if (found != _families.end()) {
        for (Face& face : found->second->faces) {
            if (face.face != nullptr) FT_Done_Face(face.face);
        }
        found->second = std::move(family);
    } else {
        _families.emplace(name, std::move(family));
    }
    // Needed even for a family under a new name to keep cache and atlas in step. After a
    // replacement it also removes keys holding the old Family's address, which a later allocation
    // could reuse.
    _glyphs.clear();
    _atlas.Clear();
}

bool FontLibrary::HasFamily(std::string_view name) const { return _families.find(name) != _families.end(); }

FontLibrary::Family* FontLibrary::FindFamily(std::string_view name) {
    auto found = _families.find(name);
    if (found != _families.end()) return found->second.get();
    // insert reports true only for a name not seen before, which limits the warning to once per
    // name.
    if (_unknownFamiliesReported.insert(std::string(name)).second) {
        Log::Warning("[Text] Unknown font [" + std::string(name) + "]; using [sans]");
    }
    found = _families.find(std::string_view("sans"));
    return found == _families.end() ? nullptr : found->second.get();
}

// Returns null when the slot has no path, its file does not open or FreeType is not running; the
// result of the first attempt is kept either way.
FontLibrary::Face* FontLibrary::OpenFace(Family& family, int slot) {
    Face& face = family.faces[slot];
    if (!face.tried) {
        face.tried = true;
        std::string path;
        long index = 0;
        if (slot == SLOT_REGULAR) {
            path = family.paths.regular;
        } else if (slot == SLOT_BOLD) {
            path = family.paths.bold;
        } else {
            const bool bold = slot >= SLOT_CJK + 4;
            path = bold ? family.paths.cjkBold : family.paths.cjkRegular;
            // Regular and bold share the face numbering: slot 8 gives (8 - 2) % 4 = 2, the
            // Simplified Chinese face of the bold file.
            index = (slot - SLOT_CJK) % 4;
        }
        if (!path.empty() && _library != nullptr) {
            FT_Face opened = nullptr;
            if (FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), index, &opened) != 0) {
                // A single font file instead of a collection has only face 0.
                if (index == 0 ||
                    FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), 0, &opened) != 0) {
                    Log::Warning("[Text] Cannot open the font file [" + path + "] of [" + family.name + "]");
                    opened = nullptr;
                }
            }
            face.face = opened;
        }
    }
    return face.face != nullptr ? &face : nullptr;
}

// Renders one glyph by its index in the face, not by character; index 0 is the replacement box.
// `out` is written only after every step has succeeded, so a failed attempt leaves the caller's
// glyph as it was.
bool FontLibrary::Rasterise(Face& face, unsigned glyphIndex, int pixels, bool italic, bool emboldenFake,
                            FontGlyph& out) {
    FT_Face ft = face.face;
    // The size stays set on the FT_Face between calls, so it is changed only when it differs.
    // `pixels` is recorded after success, so a failed change is tried again next time.
    if (face.pixels != pixels) {
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
        face.pixels = pixels;
    }
    // A slanted outline stands in for italic faces, which are not shipped.
    FT_Matrix shear{0x10000, 0x3666, 0, 0x10000};
    // The matrix is in 16.16 fixed point: 0x3666 / 0x10000 is about 0.21, so a point 100 units
    // above the baseline moves about 21 to the right.
    FT_Set_Transform(ft, italic ? &shear : nullptr, nullptr);
    // Embedded bitmaps are refused because the slant and the thickening work on outlines only.
    const FT_Error loaded = FT_Load_Glyph(ft, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP);
    // Reset before the error check, because the face is shared and a later upright glyph would
    // otherwise come out slanted.
    FT_Set_Transform(ft, nullptr, nullptr);
    if (loaded != 0) return false;
    FT_GlyphSlot slot = ft->glyph;
    float extra = 0;
    if (emboldenFake && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Strength is in 1/64 pixel, 1/24 of the size but at least half a pixel: 48 px gives 128,
        // or 2 pixels, while 10 px gives 26, raised to 32.
        const FT_Pos strength = std::max<FT_Pos>(32, pixels * 64 / 24);
        FT_Outline_Embolden(&slot->outline, strength);
        // Thickening the outline does not widen the advance, so the same amount is added to it
        // below.
        extra = static_cast<float>(strength) / 64.0f;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    const std::uint8_t* top = bitmap.buffer;
    int pitch = bitmap.pitch;
    // With a negative pitch the top row is last in memory. For pitch -8 and height 3 this starts
    // at byte 16, and the atlas then steps through 16, 8 and 0.
    if (pitch < 0 && top != nullptr) top += static_cast<std::ptrdiff_t>(-pitch) * (height - 1);
    // A glyph without ink, such as a space, gets an empty slot on page 0 and so still succeeds
    // with its advance.
    const GlyphAtlas::Slot placed = _atlas.Add(width, height, top, pitch);
    if (placed.page < 0) {
        Log::Warning("[Text] A glyph of " + std::to_string(pixels) + " px does not fit the glyph atlas");
        return false;
    }
    out.advance = static_cast<float>(slot->advance.x) / 64.0f + extra;
    out.left = static_cast<float>(slot->bitmap_left);
    out.top = static_cast<float>(slot->bitmap_top);
    out.width = width;
    out.height = height;
    out.page = placed.page;
    out.uv = _atlas.Uv(placed);
    return true;
}

// The returned pointer stays valid until the next SetFamily: std::map does not move its entries
// when others are added.
const FontGlyph* FontLibrary::Glyph(std::string_view familyName, char32_t ch, float pixelSize, bool bold,
                                    bool italic, CjkVariant variant) {
    Family* family = FindFamily(familyName);
    if (family == nullptr) return nullptr;
    const int pixels = PixelsOf(pixelSize);
    // Uses the rounded size, so 15.6 and 16.4 share one entry. Style is a bit set: 1 bold, 2
    // italic, 3 both. The variant counts for every character, since any of them may come from the
    // CJK face.
    const auto key = std::make_tuple(static_cast<const Family*>(family), ch, pixels,
                                     (bold ? 1 : 0) | (italic ? 2 : 0), static_cast<int>(variant));
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return &found->second;

    const int cjkSlot = SLOT_CJK + static_cast<int>(variant);
    std::vector<int> order;
    if (PrefersCjkFace(ch)) {
        order = {cjkSlot, SLOT_REGULAR};
    } else {
        order = {SLOT_REGULAR, cjkSlot};
    }
    FontGlyph glyph;
    bool done = false;
    for (int slot : order) {
        // Bold comes from the bold file; when that does not open, the regular outline is thickened.
        bool fake = false;
        Face* face = nullptr;
        if (bold) {
            // The bold CJK face lies four slots above its regular one.
            face = OpenFace(*family, slot == SLOT_REGULAR ? SLOT_BOLD : slot + 4);
            if (face == nullptr) fake = true;
        }
        if (face == nullptr) face = OpenFace(*family, slot);
        if (face == nullptr) continue;
        const FT_UInt index = FT_Get_Char_Index(face->face, static_cast<FT_ULong>(ch));
        // Index 0 means the face lacks the character, so the next face in the order gets its turn.
        if (index == 0) continue;
        done = Rasterise(*face, index, pixels, italic, fake, glyph);
        if (done) break;
    }
    if (!done) {
        if (_missingReported.insert(ch).second) {
            Log::Warning("[Text] No font of [" + family->name + "] has the character [" + HexCode(ch) +
                         "]; it is drawn as a box");
        }
        // The main face's .notdef glyph is a visible box.
        for (int slot : {SLOT_REGULAR, cjkSlot}) {
            Face* face = OpenFace(*family, slot);
            // These are the regular slots, so bold is always imitated here by thickening.
            if (face != nullptr && Rasterise(*face, 0, pixels, italic, bold, glyph)) {
                done = true;
                break;
            }
        }
        // Nothing is cached in this case, so the next request for the character searches again.
        if (!done) return nullptr;
        glyph.replacement = true;
    }
    // Replacement boxes are cached like real glyphs, which spares later requests the search
    // through the faces.
    return &_glyphs.emplace(key, glyph).first->second;
}

// Starts from estimates proportional to the size, which remain when no face opens: at 100 px they
// are 107 above and 29 below the baseline, 136 in all. Unlike Glyph it does not change the size
// set on the face.
FontMetrics FontLibrary::Metrics(std::string_view familyName, float pixelSize, bool bold) {
    const int pixels = PixelsOf(pixelSize);
    FontMetrics metrics;
    metrics.ascender = 1.07f * static_cast<float>(pixels);
    metrics.descender = 0.29f * static_cast<float>(pixels);
    metrics.lineHeight = 1.36f * static_cast<float>(pixels);
    metrics.strikeOffset = 0.29f * static_cast<float>(pixels);
    metrics.strikeThickness = std::max(1.0f, 0.05f * static_cast<float>(pixels));
    Family* family = FindFamily(familyName);
    if (family == nullptr) return metrics;
    Face* face = bold ? OpenFace(*family, SLOT_BOLD) : nullptr;
    if (face == nullptr) face = OpenFace(*family, SLOT_REGULAR);
    if (face == nullptr) face = OpenFace(*family, SLOT_CJK + static_cast<int>(CjkVariant::SimplifiedChinese));
    if (face == nullptr) return metrics;
    FT_Face ft = face->face;
    // Font units to pixels: at 20 px with 1000 units per em the scale is 0.02, so an ascender of
    // 1050 becomes 21.
    const float scale = static_cast<float>(pixels) / static_cast<float>(ft->units_per_EM);
    metrics.ascender = static_cast<float>(ft->ascender) * scale;
    // FreeType gives the descender as negative below the baseline; FontMetrics wants it positive.
    metrics.descender = -static_cast<float>(ft->descender) * scale;
    metrics.lineHeight = static_cast<float>(ft->height) * scale;
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)); os2 != nullptr) {
        // Without a usable bar size in the font, the estimated offset and thickness both stay.
        if (os2->yStrikeoutSize > 0) {
            metrics.strikeOffset = static_cast<float>(os2->yStrikeoutPosition) * scale;
            metrics.strikeThickness = std::max(1.0f, static_cast<float>(os2->yStrikeoutSize) * scale);
        }
    }
    return metrics;
}

}  // namespace engine::ui
