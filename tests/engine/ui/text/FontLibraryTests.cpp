/*
 * Checks how the font library finds glyphs, keeps them in its atlas, limits sizes and falls back
 * when a family or a font file is missing. The first tests use the shared library, so glyphs made
 * by one may already be there for the next; the tests that register families or ask for an unknown
 * one make a library of their own. The fonts behind the default paths must be readable for these
 * tests to pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/ui/text/FontLibrary.h"

namespace engine::ui {
namespace {

TEST(FontLibraryTest, EveryScriptOfTheGameHasItsGlyphs) {
    FontLibrary& fonts = FontLibrary::Shared();
    // Latin with Polish and Turkish letters, Cyrillic, and the three CJK scripts (from the CJK face).
    for (char32_t ch : {U'A', U'ł', U'ğ', U'İ', U'Ж', U'ї', U'中', U'あ', U'カ', U'한', U'，'}) {
        // Bold has a font path of its own, so one weight may lack a letter that the other has.
        for (bool bold : {false, true}) {
            const FontGlyph* glyph =
                fonts.Glyph("sans", ch, 32, bold, false, FontLibrary::CjkVariant::Japanese);
            ASSERT_NE(glyph, nullptr);
            // A missing letter can also come back as a replacement glyph, which is not null, so
            // the flag has to be checked as well.
            EXPECT_FALSE(glyph->replacement) << static_cast<unsigned>(ch);
            EXPECT_GT(glyph->width, 0) << static_cast<unsigned>(ch);
            EXPECT_GT(glyph->advance, 0) << static_cast<unsigned>(ch);
        }
    }
}

TEST(FontLibraryTest, GlyphsAreRasterisedOnceIntoTheAtlas) {
    FontLibrary& fonts = FontLibrary::Shared();
    const FontGlyph* first = fonts.Glyph("sans", U'Q', 41, false, true, FontLibrary::CjkVariant::Korean);
    ASSERT_NE(first, nullptr);
    const GlyphAtlasPage& page = fonts.Atlas().Pages()[static_cast<std::size_t>(first->page)];
    // The same pointer and an unchanged version together show that the second request was met from
    // the cache, without drawing into the page again.
    const int version = page.version;
    EXPECT_EQ(fonts.Glyph("sans", U'Q', 41, false, true, FontLibrary::CjkVariant::Korean), first);
    EXPECT_EQ(page.version, version);
    // The bitmap really is in the page where the uv rect says.
    const int x = static_cast<int>(first->uv.x * static_cast<float>(page.width) + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest pixel. The product can fall just short of a
    // whole number, and a bare cast would then read from the pixel before.
    const int y = static_cast<int>(first->uv.y * static_cast<float>(page.height) + 0.5f);
    int ink = 0;
    for (int row = 0; row < first->height; ++row) {
        for (int col = 0; col < first->width; ++col) {
            // The page holds its pixels row after row, page.width to a row; only those more than
            // half covered count as ink.
            ink += page.alpha[static_cast<std::size_t>((y + row) * page.width + x + col)] > 128;
        }
    }
    EXPECT_GT(ink, 20);
}

TEST(FontLibraryTest, SizesOutsideTheRangeAreCutBeforeAnyConversion) {
    FontLibrary& fonts = FontLibrary::Shared();
    const float largest = fonts.Metrics("sans", 512, false).lineHeight;
    const float smallest = fonts.Metrics("sans", 1, false).lineHeight;
    // Converting a float to an integer type that cannot hold it is undefined in C++, so such sizes
    // must be cut while they are still floats. 513 tests the first whole step past the end.
    const float huge[] = {513, 1e30f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity()};
    for (float size : huge) EXPECT_FLOAT_EQ(fonts.Metrics("sans", size, false).lineHeight, largest) << size;
    // Comparisons with NaN are false, so a plain pair of < and > checks would let it through; it
    // has to end up at the smallest size.
    const float tiny[] = {0, -1e30f, -std::numeric_limits<float>::infinity(), std::nanf("")};
    for (float size : tiny) EXPECT_FLOAT_EQ(fonts.Metrics("sans", size, false).lineHeight, smallest) << size;
    const FontGlyph* glyph =
        fonts.Glyph("sans", U'A', 1e30f, false, false, FontLibrary::CjkVariant::Japanese);
    ASSERT_NE(glyph, nullptr);
    // The same pointer shows that the glyph is stored under the cut size, so oversized requests do
    // not fill the atlas with copies.
    EXPECT_EQ(glyph, fonts.Glyph("sans", U'A', 512, false, false, FontLibrary::CjkVariant::Japanese));
}

TEST(FontLibraryTest, FontPathsAreSettingsAndBadOnesAreReported) {
    FontLibrary fonts;
    int reports = 0;
    ScopedLogSink sink([&reports](const std::string& message, const std::string&, LogLevel) {
        // Only messages that name the missing file count, so other log output cannot upset the
        // total.
        if (message.find("/nowhere/Main.ttf") != std::string::npos) ++reports;
    });
    FontPaths paths = FontLibrary::DefaultPaths();
    paths.regular = "/nowhere/Main.ttf";
    paths.bold = "";
    fonts.SetFamily("packaged", paths);
    ASSERT_TRUE(fonts.HasFamily("packaged"));
    // The main face is missing, so Latin letters come from the CJK face.
    const FontGlyph* glyph = fonts.Glyph("packaged", U'a', 32, false, false, FontLibrary::CjkVariant::Korean);
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->replacement);
    // The missing file must be reported, but registering the family and looking up a glyph may
    // name it only once between them.
    EXPECT_EQ(reports, 1);
    EXPECT_GT(fonts.Metrics("packaged", 32, false).lineHeight, 32);

    fonts.SetFamily("broken", FontPaths{"/nowhere/a.ttf", "", "/nowhere/b.ttc", ""});
    // With neither the main nor the CJK file there is no face left to fall back to, so the result
    // is null and not a replacement glyph. Callers have to allow for that.
    EXPECT_EQ(fonts.Glyph("broken", U'a', 32, false, false, FontLibrary::CjkVariant::Korean), nullptr);
}

TEST(FontLibraryTest, AnUnknownFamilyFallsBackToSans) {
    FontLibrary fonts;
    // No SetFamily call comes first: a new library already knows "sans" and uses it for a name it
    // was never given.
    const FontGlyph* glyph = fonts.Glyph("fancy", U'a', 32, false, false, FontLibrary::CjkVariant::Japanese);
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->replacement);
}

TEST(FontLibraryTest, LanguagesPickTheirCjkGlyphSet) {
    EXPECT_EQ(FontLibrary::VariantForLanguage("Japanese"), FontLibrary::CjkVariant::Japanese);
    // The lower-case name must be recognised just like the capitalised ones.
    EXPECT_EQ(FontLibrary::VariantForLanguage("korean"), FontLibrary::CjkVariant::Korean);
    EXPECT_EQ(FontLibrary::VariantForLanguage("ChineseSimplified"),
              FontLibrary::CjkVariant::SimplifiedChinese);
    // A language with no CJK script of its own still needs a glyph set for such characters, and
    // gets the simplified Chinese one.
    EXPECT_EQ(FontLibrary::VariantForLanguage("English"), FontLibrary::CjkVariant::SimplifiedChinese);
}

}  // namespace
}  // namespace engine::ui
