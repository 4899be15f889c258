/*
 * Turns the JSON text of a tile map into layers, tile sets and properties. Parse checks the root
 * and hands each list to small checked readers, while TileLayers walks nested groups and appends
 * to one shared list, so layers keep document order. The readers throw at the first fault they
 * find, with a message that carries the document's name and the path to the value, so the caller
 * gets a whole record or none. A path is built up on the way down, which is why nearly all helpers
 * take it along.
 */
#include "model/LevelDescription.h"

#include <limits>
#include <optional>

#include "engine/io/Json.h"

namespace {
using Value = engine::Json::Value;

// Gives texts such as "[level] $.layers[0].width", the start of the error messages.
std::string Where(std::string_view what, const std::string& path) {
    return "[" + std::string(what) + "] " + path;
}

// The value as a 32-bit integer; none for any other value or a whole number out of range.
std::optional<std::int32_t> Int32(const Value& value) {
    // Unsigned numbers are tested first because reading a very large one as a signed 64-bit value
    // would wrap: 18446744073709551615 would come out as -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(v);
        }
        return std::nullopt;
    }
    // Only negative or otherwise signed integers get past this line. A number written as 3.0 is a
    // float to the JSON library and yields none.
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(v);
}

// A missing or null member reads as 0, whereas one that is present but of the wrong kind throws.
std::int32_t IntMember(const Value& object, const char* key, std::string_view what, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    if (!it->is_number_integer())
        throw LevelDescription::FormatError(Where(what, path + "." + key) + " is not an integer");
    const std::optional<std::int32_t> v = Int32(*it);
    if (!v) throw LevelDescription::FormatError(Where(what, path + "." + key) + " is out of range");
    return *v;
}

// The pointer leads into the parsed document, so it is valid only while that document lives. Null
// means missing and is treated by the callers as an empty list.
const Value* ListMember(const Value& object, const char* key, std::string_view what,
                        const std::string& path) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array())
        throw LevelDescription::FormatError(Where(what, path + "." + key) + " is not a list");
    return &*it;
}

// The index is not checked here, so callers must keep it below the list's size.
const Value& ObjectAt(const Value& list, std::size_t i, std::string_view what, const std::string& path) {
    const Value& item = list[i];
    if (!item.is_object()) throw LevelDescription::FormatError(Where(what, path) + " is not an object");
    return item;
}

// Groups inside groups deeper than this are taken as damage, not as an author's layout.
constexpr int kMaxGroupDepth = 16;

// The flip test has to come before the range test: 2147483649 is tile 1 with its top bit set, and
// would otherwise be reported merely as out of range. An id such as 268435457 fits 32 signed bits
// but carries a flip bit, so it is refused too.
std::int32_t TileId(const Value& tile, std::string_view what, const std::string& path) {
    if (!tile.is_number_integer())
        throw LevelDescription::FormatError(Where(what, path) + " is not an integer");
    // The editor writes ids as unsigned numbers and keeps its flip flags in the top bits.
    if (tile.is_number_unsigned() && tile.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max() &&
        (tile.get<std::uint64_t>() & LevelDescription::FLIP_BITS) != 0) {
        throw LevelDescription::FormatError(Where(what, path) + " is a flipped or rotated tile (id " +
                                            std::to_string(tile.get<std::uint64_t>()) +
                                            "); place tiles unflipped and unrotated");
    }
    const std::optional<std::int32_t> v = Int32(tile);
    if (!v) throw LevelDescription::FormatError(Where(what, path) + " is out of range");
    return *v;
}

// Does not compare the number of tiles with width x height; ParseSingleTerraforming does that for
// shapes.
LevelDescription::Layer TileLayer(const Value& item, std::string_view what, const std::string& path) {
    LevelDescription::Layer layer;
    layer.height = IntMember(item, "height", what, path);
    layer.width = IntMember(item, "width", what, path);
    // Infinite maps keep their tiles in chunks instead of data. Without this test such a layer
    // would read as one with no tiles.
    if (item.contains("chunks") && !item.contains("data")) {
        throw LevelDescription::FormatError(Where(what, path) +
                                            " is a layer of an infinite map; save the map with a fixed size");
    }
    if (const Value* data = ListMember(item, "data", what, path)) {
        layer.data.reserve(data->size());
        for (std::size_t k = 0; k < data->size(); ++k) {
            layer.data.push_back(TileId((*data)[k], what, path + ".data[" + std::to_string(k) + "]"));
        }
    }
    return layer;
}

// Appends the tile layers of `layers` (the document's list or a group's) in order; a layer without a
// type is a tile layer, as in documents written by hand.
void TileLayers(const Value& layers, std::string_view what, const std::string& path, int depth,
                std::vector<LevelDescription::Layer>& out) {
    // Layers A, a group of B and C, then D come out as A, B, C, D, since a group is walked at the
    // point where it stands.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::string itemPath = path + "[" + std::to_string(i) + "]";
        const Value& item = ObjectAt(layers, i, what, itemPath);
        const std::string type = engine::Json::Get<std::string>(item, "type", "tilelayer");
        if (type == "tilelayer") {
            out.push_back(TileLayer(item, what, itemPath));
        } else if (type == "group") {
            // Depth is 0 for the document's own list, so sixteen groups inside one another pass
            // and a seventeenth throws. This also bounds the recursion on a damaged document.
            if (depth >= kMaxGroupDepth) {
                throw LevelDescription::FormatError(Where(what, itemPath) + " nests groups more than " +
                                                    std::to_string(kMaxGroupDepth) + " deep");
            }
            if (const Value* inner = ListMember(item, "layers", what, itemPath)) {
                TileLayers(*inner, what, itemPath + ".layers", depth + 1, out);
            }
        }
        // Object and image layers hold nothing the game reads.
    }
}
}  // namespace

LevelDescription LevelDescription::Parse(std::string_view text, std::string_view what) {
    // The last argument turns exceptions off, so bad text comes back as a discarded value and can
    // be reported as a FormatError like the other faults.
    const Value root = Value::parse(text, nullptr, false);
    if (root.is_discarded()) throw FormatError(Where(what, "$") + " is not JSON");
    if (!root.is_object()) throw FormatError(Where(what, "$") + " is not an object");

    LevelDescription level;
    if (const Value* layers = ListMember(root, "layers", what, "$")) {
        TileLayers(*layers, what, "$.layers", 0, level.layers);
    }
    if (const Value* tilesets = ListMember(root, "tilesets", what, "$")) {
        for (std::size_t i = 0; i < tilesets->size(); ++i) {
            const std::string path = "$.tilesets[" + std::to_string(i) + "]";
            const Value& item = ObjectAt(*tilesets, i, what, path);
            Tileset tileset;
            // IntMember would read a missing member as 0. Skipping it leaves firstgid without a
            // value, so a reader can tell "left out" from a written 0.
            if (item.contains("firstgid") && !item["firstgid"].is_null()) {
                tileset.firstgid = IntMember(item, "firstgid", what, path);
            }
            level.tilesets.push_back(tileset);
        }
    }
    if (const Value* properties = ListMember(root, "properties", what, "$")) {
        for (std::size_t i = 0; i < properties->size(); ++i) {
            const std::string path = "$.properties[" + std::to_string(i) + "]";
            const Value& item = ObjectAt(*properties, i, what, path);
            Property property;
            property.name = engine::Json::Get<std::string>(item, "name", "");
            property.type = engine::Json::Get<std::string>(item, "type", "");
            const Value value = item.contains("value") ? item["value"] : Value();
            property.written = engine::Json::Dump(value);
            // A value that is no 32-bit integer is no error here: 12.5 or a text gives isInteger
            // false and value 0, and the reader of the property decides what to do.
            const std::optional<std::int32_t> number = Int32(value);
            property.isInteger = number.has_value();
            property.value = number.value_or(0);
            level.properties.push_back(std::move(property));
        }
    }
    return level;
}
