#pragma once

#include <cstdint>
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
        std::int32_t firstgid = 0;
    };
    struct Property {
        std::string name;
        std::string type;
        std::int32_t value = 0;
    };

    // A document that cannot be read as a tile map.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::vector<Layer> layers;
    std::vector<Tileset> tilesets;
    std::vector<Property> properties;

    // Reads a document; throws FormatError for text that is not JSON, a document that is not an
    // object, or members of the wrong shape (a missing member reads as 0 or an empty list).
    static LevelDescription Parse(std::string_view text, std::string_view what = "level");
};
