/*
 * Turns a JSON index and its PNG page into named sprites that can be looked up by string. Load
 * takes a path and LoadFromContent the packaged content; both read the index first, because it
 * names the page, and pass the two on to LoadFromBytes. That decodes the PNG and hands over to
 * LoadFromMemory, the one place that changes the atlas. It fills a local map and replaces sprites,
 * page and version together at its end, so an early return on any route leaves the earlier atlas
 * in use.
 */
#include "engine/ui/text/IconAtlas.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::ui {

namespace {

constexpr const char* INDEX_IN_CONTENT = "icons/atlas/icons.json";

// Asks stb_image for four channels whatever the file holds, so a grey or RGB page also comes out
// as RGBA; `channels` receives the file's own count and must not be used as the buffer's.
std::optional<engine::PixelBuffer> DecodePng(std::string_view bytes) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    engine::PixelBuffer image;
    image.width = width;
    image.height = height;
    image.channels = 4;
    // The pixels are copied because stb_image's buffer is freed just below. The casts make the
    // product a size_t rather than an int: a 256 x 256 page gives 262144 bytes.
    image.pixels.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

// The page file the index names (next to the index), "icons.png" when it names none; nullopt (logged)
// when the index is not JSON, so that no page is read for it.
std::optional<std::string> PageName(std::string_view indexJson) {
    const auto index = Json::Parse(indexJson, "icon atlas index");
    if (!index) return std::nullopt;
    return Json::Get<std::string>(*index, "page", "icons.png");
}

}  // namespace

IconAtlas& IconAtlas::Shared() {
    static IconAtlas atlas;
    return atlas;
}

std::string IconAtlas::DefaultIndexPath(const std::string& contentDir) {
    return (std::filesystem::path(contentDir) / INDEX_IN_CONTENT).string();
}

bool IconAtlas::Load(const std::string& indexPath) {
    const auto index = Files::ReadFile(indexPath);
    if (!index) {
        Log::Error("[Icons] Cannot read the icon atlas index [" + indexPath + "]");
        return false;
    }
    const auto pageName = PageName(*index);
    if (!pageName) return false;
    // The page name is relative to the index's folder, not to the working directory.
    const auto pagePath = std::filesystem::path(indexPath).parent_path() / *pageName;
    const auto png = Files::ReadFile(pagePath);
    if (!png) {
        Log::Error("[Icons] Cannot read the icon atlas page [" + pagePath.string() + "]");
        return false;
    }
    return LoadFromBytes(*index, *png);
}

// Follows the same steps as Load through the content reader. A missing index or page returns false
// here without a log line from this method.
bool IconAtlas::LoadFromContent() {
    const auto index = Files::ReadContentText(INDEX_IN_CONTENT);
    const auto pageName = index ? PageName(*index) : std::nullopt;
    if (!pageName) return false;
    const auto png = Files::ReadContentText("icons/atlas/" + *pageName);
    if (!png) return false;
    return LoadFromBytes(*index, *png);
}

bool IconAtlas::LoadFromBytes(std::string_view indexJson, std::string_view pngBytes) {
    auto page = DecodePng(pngBytes);
    if (!page) {
        Log::Error("[Icons] The icon atlas page is not a readable PNG");
        return false;
    }
    return LoadFromMemory(indexJson, std::move(*page));
}

bool IconAtlas::LoadFromMemory(std::string_view indexJson, engine::PixelBuffer page) {
    if (!page.IsValid()) {
        Log::Error("[Icons] The icon atlas page is not a valid image");
        return false;
    }
    const auto json = Json::Parse(indexJson, "icon atlas index");
    // The tests run left to right, so "sprites" is looked up only after the key is known to exist.
    if (!json || !json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_object()) {
        Log::Error("[Icons] The icon atlas index is not an object with [sprites]");
        return false;
    }
    std::map<std::string, IconSprite, std::less<>> sprites;
    for (const auto& item : (*json)["sprites"].items()) {
        const std::string& name = item.key();
        const auto& entry = item.value();
        // A missing number becomes -1 and so fails the range test below, which drops that sprite
        // and keeps the others.
        const double x = Json::Get(entry, "x", -1.0), y = Json::Get(entry, "y", -1.0);
        const double w = Json::Get(entry, "w", -1.0), h = Json::Get(entry, "h", -1.0);
        // Touching the page edge is allowed: on a page 256 wide, x 240 with w 16 ends at 256 and
        // passes, while w 17 is skipped.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > page.width || y + h > page.height) {
            Log::Error("[Icons] Sprite [" + name + "] lies outside the atlas page or has no size; skipped");
            continue;
        }
        IconSprite sprite;
        sprite.name = name;
        sprite.x = static_cast<int>(x);
        sprite.y = static_cast<int>(y);
        sprite.width = static_cast<int>(w);
        sprite.height = static_cast<int>(h);
        const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
        // Page fractions, with width and height rather than a second corner: x 64 and w 32 on a
        // page 256 wide give u 0.25 and a u width of 0.125.
        sprite.uv = Rect{static_cast<float>(x) / pw, static_cast<float>(y) / ph, static_cast<float>(w) / pw,
                         static_cast<float>(h) / ph};
        if (const auto border = entry.find("border");
            border != entry.end() && border->is_array() && border->size() == 4) {
            float values[4] = {0, 0, 0, 0};
            // The index order is left, right, top, bottom; negative borders become 0.
            for (std::size_t k = 0; k < 4; ++k) values[k] = std::max(0.0f, Json::As((*border)[k], 0.0f));
            sprite.borderLeft = values[0];
            sprite.borderRight = values[1];
            sprite.borderTop = values[2];
            sprite.borderBottom = values[3];
        }
        sprites.emplace(name, std::move(sprite));
    }
    if (sprites.empty()) {
        Log::Error("[Icons] The icon atlas index names no usable sprite");
        return false;
    }
    // Reached only with at least one usable sprite, which is what IsLoaded tests.
    _sprites = std::move(sprites);
    _page = std::move(page);
    ++_version;
    return true;
}

// The pointer leads into the map, so do not keep it past the next successful load, which replaces
// the map. An unknown name gives null.
const IconSprite* IconAtlas::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

std::vector<std::string> IconAtlas::Names() const {
    std::vector<std::string> names;
    names.reserve(_sprites.size());
    for (const auto& [name, sprite] : _sprites) names.push_back(name);
    return names;
}

}  // namespace engine::ui
