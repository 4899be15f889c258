#include "model/LevelDescription.h"

#include <limits>

#include "engine/io/Json.h"

namespace {
using Value = engine::Json::Value;

std::string Where(std::string_view what, const std::string& path) {
    return "[" + std::string(what) + "] " + path;
}

std::int32_t IntMember(const Value& object, const char* key, std::string_view what, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    if (!it->is_number_integer())
        throw LevelDescription::FormatError(Where(what, path + "." + key) + " is not an integer");
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        throw LevelDescription::FormatError(Where(what, path + "." + key) + " is out of range");
    }
    return static_cast<std::int32_t>(v);
}

const Value* ListMember(const Value& object, const char* key, std::string_view what,
                        const std::string& path) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array())
        throw LevelDescription::FormatError(Where(what, path + "." + key) + " is not a list");
    return &*it;
}

const Value& ObjectAt(const Value& list, std::size_t i, std::string_view what, const std::string& path) {
    const Value& item = list[i];
    if (!item.is_object()) throw LevelDescription::FormatError(Where(what, path) + " is not an object");
    return item;
}
}  // namespace

LevelDescription LevelDescription::Parse(std::string_view text, std::string_view what) {
    const Value root = Value::parse(text, nullptr, false);
    if (root.is_discarded()) throw FormatError(Where(what, "$") + " is not JSON");
    if (!root.is_object()) throw FormatError(Where(what, "$") + " is not an object");

    LevelDescription level;
    if (const Value* layers = ListMember(root, "layers", what, "$")) {
        for (std::size_t i = 0; i < layers->size(); ++i) {
            const std::string path = "$.layers[" + std::to_string(i) + "]";
            const Value& item = ObjectAt(*layers, i, what, path);
            Layer layer;
            layer.height = IntMember(item, "height", what, path);
            layer.width = IntMember(item, "width", what, path);
            if (const Value* data = ListMember(item, "data", what, path)) {
                layer.data.reserve(data->size());
                for (std::size_t k = 0; k < data->size(); ++k) {
                    const Value& tile = (*data)[k];
                    const std::string tilePath = path + ".data[" + std::to_string(k) + "]";
                    if (!tile.is_number_integer())
                        throw FormatError(Where(what, tilePath) + " is not an integer");
                    const auto v = tile.get<std::int64_t>();
                    if (v < std::numeric_limits<std::int32_t>::min() ||
                        v > std::numeric_limits<std::int32_t>::max()) {
                        throw FormatError(Where(what, tilePath) + " is out of range");
                    }
                    layer.data.push_back(static_cast<std::int32_t>(v));
                }
            }
            level.layers.push_back(std::move(layer));
        }
    }
    if (const Value* tilesets = ListMember(root, "tilesets", what, "$")) {
        for (std::size_t i = 0; i < tilesets->size(); ++i) {
            const std::string path = "$.tilesets[" + std::to_string(i) + "]";
            level.tilesets.push_back({IntMember(ObjectAt(*tilesets, i, what, path), "firstgid", what, path)});
        }
    }
    if (const Value* properties = ListMember(root, "properties", what, "$")) {
        for (std::size_t i = 0; i < properties->size(); ++i) {
            const std::string path = "$.properties[" + std::to_string(i) + "]";
            const Value& item = ObjectAt(*properties, i, what, path);
            Property property;
            property.name = engine::Json::Get<std::string>(item, "name", "");
            property.type = engine::Json::Get<std::string>(item, "type", "");
            property.value =
                engine::Json::Get<std::int32_t>(item, "value", 0);  // other kinds of property read as 0
            level.properties.push_back(std::move(property));
        }
    }
    return level;
}
