#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The reader record of a tile-map editor JSON document (mission levels and terraforming shapes): its
// tile layers, tile sets and map properties; every other member of the document is ignored.
struct LevelDescription {
    // One tile layer: width x height global tile ids, row by row from the top.
    struct Layer {
        std::int32_t height = 0;
        std::int32_t width = 0;
        std::vector<std::int32_t> data;
    };
    struct Tileset {
        std::optional<std::int32_t> firstgid;  // none when the document leaves it out
    };
    struct Property {
        std::string name;
        std::string type;
        std::int32_t value = 0;
        bool isInteger = true;  // false when the value is not a whole number (then `value` is 0)
        std::string written;    // the value as the document has it, for messages
    };

    // A document that cannot be read as a tile map.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::vector<Layer> layers;  // the tile layers only, groups flattened, in document order
    std::vector<Tileset> tilesets;
    std::vector<Property> properties;

    // The tile-id bits the editor uses for flipped and rotated tiles.
    static constexpr std::uint32_t FLIP_BITS = 0xF0000000u;

    // Reads a document; throws FormatError for text that is not JSON, a document that is not an
    // object, members of the wrong shape (a missing member reads as 0 or an empty list), or a flipped
    // or rotated tile. Object and image layers are skipped; the tile layers of groups are read in
    // place. `what` names the document in every message.
    static LevelDescription Parse(std::string_view text, std::string_view what = "level");
};
