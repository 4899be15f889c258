#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PixelBuffer.h"
#include "engine/ui/text/IconSprite.h"

namespace engine::ui {

// The sprites of the game's icon atlas by name ("res_food", "building_house", "ui_button", ...):
// one RGBA page and an index made by tools/icons from the SVGs in content/icons.
class IconAtlas {
public:
    static IconAtlas& Shared();
    // icons/atlas/icons.json (next to icons.png) under the given content folder.
    static std::string DefaultIndexPath(const std::string& contentDir);

    // Reads the JSON index and the PNG it names (relative to the index). On failure (logged) the
    // atlas stays as it was.
    bool Load(const std::string& indexPath);
    // The atlas from the packaged content ("icons/atlas/icons.json").
    bool LoadFromContent();
    // The same from memory: the index text and the decoded page.
    bool LoadFromMemory(std::string_view indexJson, engine::PixelBuffer page);
    // Index text and PNG bytes.
    bool LoadFromBytes(std::string_view indexJson, std::string_view pngBytes);

    const IconSprite* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    const engine::PixelBuffer& Page() const { return _page; }
    // Bumped whenever the page changes, so a renderer knows to upload it again.
    int Version() const { return _version; }
    bool IsLoaded() const { return !_sprites.empty(); }

private:
    std::map<std::string, IconSprite, std::less<>> _sprites;
    engine::PixelBuffer _page;
    int _version = 0;
};

}  // namespace engine::ui
