#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/text/FontGlyph.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/FontPaths.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace engine::ui {

// The FreeType faces of every font family and the glyph atlas they rasterise into. The family "sans"
// is Noto Sans with Noto Sans CJK; its paths are settings (the Android package ships its own files).
// A character no face has is drawn as the main face's replacement box and reported once.
// Main thread only.
class FontLibrary {
public:
    // Which face of the CJK collection serves a language's ideographs.
    enum class CjkVariant { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

    static FontLibrary& Shared();
    // The Debian locations of Noto Sans and Noto Sans CJK.
    static FontPaths DefaultPaths();
    static CjkVariant VariantForLanguage(std::string_view language);

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Registers or replaces a family; its faces open on first use. Clears the glyph atlas.
    void SetFamily(const std::string& name, const FontPaths& paths);
    bool HasFamily(std::string_view name) const;

    // The glyph of `ch` rasterised at `pixelSize` (rounded to whole pixels, 1..512). An unknown
    // family falls back to "sans" (logged once). Null only when no face of the family opens.
    const FontGlyph* Glyph(std::string_view family, char32_t ch, float pixelSize, bool bold, bool italic,
                           CjkVariant variant);
    // Metrics of the main face (or the CJK face when the main one does not open).
    FontMetrics Metrics(std::string_view family, float pixelSize, bool bold);

    GlyphAtlas& Atlas() { return _atlas; }
    // Characters reported missing so far (tests read this).
    const std::set<char32_t>& MissingReported() const { return _missingReported; }

private:
    struct Face;
    struct Family;
    Family* FindFamily(std::string_view name);
    Face* OpenFace(Family& family, int slot);
    bool Rasterise(Face& face, unsigned glyphIndex, int pixels, bool italic, bool emboldenFake,
                   FontGlyph& out);

    void* _library = nullptr;  // FT_Library, kept opaque so that users need no FreeType headers
    std::map<std::string, std::unique_ptr<Family>, std::less<>> _families;
    std::map<std::tuple<const Family*, char32_t, int, int, int>, FontGlyph> _glyphs;
    std::set<char32_t> _missingReported;
    std::set<std::string, std::less<>> _unknownFamiliesReported;
    GlyphAtlas _atlas;
};

}  // namespace engine::ui
