#include "engine/render/LookLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Hex.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LookAnimator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

using Value = Json::Value;

// Keeps one part or group from asking for absurd geometry.
constexpr float kMaxSize = 100.0f;
constexpr int kMaxSegments = 64;
constexpr int kMaxRepeat = 64;
constexpr int kMaxDepth = 8;

std::string Member(const std::string& path, std::string_view key) {
    return path + "[\"" + std::string(key) + "\"]";
}

std::string Field(const std::string& path, std::string_view key) { return path + "." + std::string(key); }

std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Range(float low, float high) {
    return "must lie between " + std::to_string(low) + " and " + std::to_string(high);
}

}  // namespace

// The validating reader of one look file: every problem is recorded with its JSON path.
struct LookLibrary::Reader {
    LookLibrary& library;
    std::string source;
    const Value* groups = nullptr;
    const Value* looks = nullptr;
    std::set<std::string> resolving{};
    std::set<std::string> failed{};  // reported once, not again for every look built on them

    void Problem(const std::string& path, const std::string& what) {
        const std::string line = source + ": " + path + ": " + what;
        Log::Error("[Looks] " + line);
        library._errors.push_back(line);
    }

    std::optional<float> Number(const Value& object, const std::string& path, std::string_view key,
                                std::optional<float> fallback, float low, float high) {
        auto found = object.find(key);
        if (found == object.end()) {
            if (!fallback) Problem(Field(path, key), "is missing");
            return fallback;
        }
        if (!found->is_number()) {
            Problem(Field(path, key), "must be a number");
            return std::nullopt;
        }
        const double value = found->get<double>();
        if (!(value >= low && value <= high)) {
            Problem(Field(path, key), Range(low, high));
            return std::nullopt;
        }
        return static_cast<float>(value);
    }

    std::optional<glm::vec3> Vector(const Value& value, const std::string& path, float low, float high) {
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Problem(path, "must be a list of three numbers");
            return std::nullopt;
        }
        glm::vec3 result;
        for (int i = 0; i < 3; ++i) {
            const double v = value[static_cast<std::size_t>(i)].get<double>();
            if (!(v >= low && v <= high)) {
                Problem(Index(path, static_cast<std::size_t>(i)), Range(low, high));
                return std::nullopt;
            }
            result[i] = static_cast<float>(v);
        }
        return result;
    }

    std::optional<glm::vec3> VectorField(const Value& object, const std::string& path, std::string_view key,
                                         std::optional<glm::vec3> fallback, float low, float high) {
        auto found = object.find(key);
        if (found == object.end()) {
            if (!fallback) Problem(Field(path, key), "is missing");
            return fallback;
        }
        return Vector(*found, Field(path, key), low, high);
    }

    std::optional<bool> Flag(const Value& object, const std::string& path, std::string_view key,
                             bool fallback) {
        auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (!found->is_boolean()) {
            Problem(Field(path, key), "must be true or false");
            return std::nullopt;
        }
        return found->get<bool>();
    }

    std::optional<glm::vec3> Colour(const Value& value, const std::string& path) {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (text.size() == 7 && text[0] == '#') {
                glm::vec3 colour;
                bool ok = true;
                for (int i = 0; i < 3; ++i) {
                    const int high = Hex::Digit(text[static_cast<std::size_t>(1 + 2 * i)]);
                    const int low = Hex::Digit(text[static_cast<std::size_t>(2 + 2 * i)]);
                    ok = ok && high >= 0 && low >= 0;
                    colour[i] = static_cast<float>(high * 16 + low) / 255.0f;
                }
                if (ok) return colour;
            }
            Problem(path, "colour '" + text + "' is not of the form #rrggbb");
            return std::nullopt;
        }
        if (value.is_array()) return Vector(value, path, 0.0f, 4.0f);
        Problem(path, "must be a colour, \"#rrggbb\" or [r, g, b]");
        return std::nullopt;
    }

    std::optional<glm::vec3> ColourField(const Value& object, const std::string& path, std::string_view key,
                                         std::optional<glm::vec3> fallback) {
        auto found = object.find(key);
        if (found == object.end()) {
            if (!fallback) Problem(Field(path, key), "is missing");
            return fallback;
        }
        return Colour(*found, Field(path, key));
    }

    void ReadEnvironment(const Value& root) {
        auto found = root.find("environment");
        if (found == root.end()) return;
        const std::string path = "$.environment";
        if (!found->is_object()) {
            Problem(path, "must be an object");
            return;
        }
        Environment& e = library._environment;
        const Value& env = *found;
        if (auto sun = env.find("sun"); sun != env.end()) {
            const std::string sunPath = Field(path, "sun");
            if (!sun->is_object()) {
                Problem(sunPath, "must be an object");
            } else {
                if (auto v = VectorField(*sun, sunPath, "direction", e.sunDirection, -1e3f, 1e3f)) {
                    if (glm::length(*v) < 1e-4f) {
                        Problem(Field(sunPath, "direction"), "must not be zero");
                    } else {
                        e.sunDirection = glm::normalize(*v);
                    }
                }
                if (auto v = ColourField(*sun, sunPath, "colour", e.sunColour)) e.sunColour = *v;
                if (auto v = Number(*sun, sunPath, "intensity", e.sunIntensity, 0.0f, 10.0f))
                    e.sunIntensity = *v;
            }
        }
        if (auto v = ColourField(env, path, "ambientSky", e.ambientSky)) e.ambientSky = *v;
        if (auto v = ColourField(env, path, "ambientGround", e.ambientGround)) e.ambientGround = *v;
        if (auto v = ColourField(env, path, "background", e.background)) e.background = *v;
        if (auto v = Number(env, path, "shadowStrength", e.shadowStrength, 0.0f, 1.0f)) e.shadowStrength = *v;
        if (auto fog = env.find("fog"); fog != env.end()) {
            const std::string fogPath = Field(path, "fog");
            if (!fog->is_object()) {
                Problem(fogPath, "must be an object");
            } else {
                if (auto v = ColourField(*fog, fogPath, "colour", e.fogColour)) e.fogColour = *v;
                if (auto v = Number(*fog, fogPath, "density", e.fogDensity, 0.0f, 1.0f)) e.fogDensity = *v;
            }
        }
    }

    void ReadMaterials(const Value& root) {
        auto found = root.find("materials");
        if (found == root.end() || !found->is_object() || found->empty()) {
            Problem("$.materials", "must be an object naming at least one material");
            return;
        }
        for (auto it = found->begin(); it != found->end(); ++it) {
            const std::string path = Member("$.materials", it.key());
            const Value& entry = it.value();
            if (!entry.is_object()) {
                Problem(path, "must be an object");
                continue;
            }
            std::optional<glm::vec3> colour = ColourField(entry, path, "colour", std::nullopt);
            if (!colour) continue;
            auto material = Material::Make(it.key(), glm::vec4(*colour, 1.0f));
            if (auto v = Number(entry, path, "opacity", 1.0f, 0.0f, 1.0f)) material->colour.a = *v;
            if (auto v = ColourField(entry, path, "emissive", glm::vec3(0.0f))) material->emissive = *v;
            if (auto v = Number(entry, path, "specular", material->specular, 0.0f, 4.0f))
                material->specular = *v;
            if (auto v = Number(entry, path, "shininess", material->shininess, 1.0f, 512.0f))
                material->shininess = *v;
            if (auto v = Flag(entry, path, "shadows", material->castsShadows)) material->castsShadows = *v;
            library._materials[it.key()] = material;
        }
    }

    // The transform a part's "at", "turn" and "scale" give; nullopt when one is faulty.
    std::optional<glm::mat4> Placement(const Value& part, const std::string& path) {
        glm::vec3 at(0.0f);
        glm::vec3 turn(0.0f);
        glm::vec3 scale(1.0f);
        bool ok = true;
        if (auto v = VectorField(part, path, "at", at, -kMaxSize, kMaxSize)) {
            at = *v;
        } else {
            ok = false;
        }
        if (auto found = part.find("turn"); found != part.end()) {
            if (found->is_number()) {
                turn.y = found->get<float>();
            } else {
                auto v = Vector(*found, Field(path, "turn"), -3600.0f, 3600.0f);
                ok = ok && v.has_value();
                if (v) turn = *v;
            }
        }
        if (auto found = part.find("scale"); found != part.end()) {
            if (found->is_number()) {
                const float s = found->get<float>();
                if (!(s > 0.0f && s <= kMaxSize)) {
                    Problem(Field(path, "scale"), "must be a number above 0");
                    ok = false;
                } else {
                    scale = glm::vec3(s);
                }
            } else {
                auto v = Vector(*found, Field(path, "scale"), -kMaxSize, kMaxSize);
                ok = ok && v.has_value();
                if (v) scale = *v;
            }
        }
        if (!ok) return std::nullopt;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(turn.y), glm::vec3(0, 1, 0));
        m = glm::rotate(m, glm::radians(turn.x), glm::vec3(1, 0, 0));
        m = glm::rotate(m, glm::radians(turn.z), glm::vec3(0, 0, 1));
        return glm::scale(m, scale);
    }

    std::optional<Mesh> Geometry(const Value& part, const std::string& path, const std::string& shape) {
        auto number = [&](std::string_view key, std::optional<float> fallback, float low = 0.0f,
                          float high = kMaxSize) { return Number(part, path, key, fallback, low, high); };
        auto count = [&](std::string_view key, int fallback, int low) {
            auto v = Number(part, path, key, static_cast<float>(fallback), static_cast<float>(low),
                            static_cast<float>(kMaxSegments));
            return v ? static_cast<int>(*v) : -1;
        };
        if (shape == "box") {
            auto size = VectorField(part, path, "size", std::nullopt, 0.0f, kMaxSize);
            if (!size) return std::nullopt;
            return Mesh::Box(*size);
        }
        if (shape == "panel") {
            auto found = part.find("size");
            if (found == part.end() || !found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
                !(*found)[1].is_number()) {
                Problem(Field(path, "size"), "must be a list of two numbers (x and z)");
                return std::nullopt;
            }
            return Mesh::Panel((*found)[0].get<float>(), (*found)[1].get<float>());
        }
        if (shape == "cylinder" || shape == "cone") {
            auto radius = number("radius", std::nullopt);
            auto height = number("height", std::nullopt);
            const int segments = count("segments", 16, 3);
            if (!radius || !height || segments < 0) return std::nullopt;
            auto top = shape == "cone" ? number("top", 0.0f) : number("top", *radius);
            if (!top) return std::nullopt;
            auto smooth = Flag(part, path, "smooth", true);
            if (!smooth) return std::nullopt;
            return Mesh::Cylinder(*radius, *top, *height, segments, *smooth);
        }
        if (shape == "dome" || shape == "sphere") {
            auto radius = number("radius", std::nullopt);
            const int segments = count("segments", 16, 3);
            const int rings = count("rings", shape == "dome" ? 6 : 10, 1);
            if (!radius || segments < 0 || rings < 0) return std::nullopt;
            return shape == "dome" ? Mesh::Dome(*radius, segments, rings)
                                   : Mesh::Sphere(*radius, segments, rings);
        }
        if (shape == "mast") {
            auto height = number("height", std::nullopt);
            auto radius = number("radius", 0.02f);
            if (!height || !radius) return std::nullopt;
            return Mesh::Mast(*height, *radius, 8);
        }
        if (shape == "torus") {
            auto radius = number("radius", std::nullopt);
            auto tube = number("tube", std::nullopt);
            const int segments = count("segments", 24, 3);
            const int sides = count("sides", 8, 3);
            if (!radius || !tube || segments < 0 || sides < 0) return std::nullopt;
            return Mesh::Torus(*radius, *tube, segments, sides);
        }
        if (shape == "vault") {
            auto radius = number("radius", std::nullopt);
            auto length = number("length", std::nullopt);
            const int segments = count("segments", 10, 2);
            if (!radius || !length || segments < 0) return std::nullopt;
            return Mesh::Vault(*radius, *length, segments);
        }
        if (shape == "rock") {
            auto radius = number("radius", std::nullopt);
            auto seed = number("seed", 1.0f, 0.0f, 1e6f);
            if (!radius || !seed) return std::nullopt;
            return Mesh::Rock(*radius, static_cast<std::uint32_t>(*seed));
        }
        Problem(Field(path, "shape"),
                "unknown shape '" + shape +
                    "' (box, panel, cylinder, cone, dome, sphere, mast, torus, vault, rock)");
        return std::nullopt;
    }

    std::optional<Animation> ReadAnimation(const Value& part, const std::string& path) {
        auto found = part.find("animate");
        if (found == part.end()) return std::nullopt;
        const std::string animPath = Field(path, "animate");
        Animation animation;
        if (!found->is_object()) {
            Problem(animPath, "must be an object");
            return animation;
        }
        if (auto v = VectorField(*found, animPath, "rise", animation.rise, -kMaxSize, kMaxSize))
            animation.rise = *v;
        if (auto v = Number(*found, animPath, "spin", 0.0f, -3600.0f, 3600.0f)) animation.spin = *v;
        if (auto grow = found->find("grow"); grow != found->end()) {
            if (!grow->is_array() || grow->size() != 2 || !(*grow)[0].is_number() ||
                !(*grow)[1].is_number() || (*grow)[0].get<float>() < 0.0f || (*grow)[1].get<float>() < 0.0f) {
                Problem(Field(animPath, "grow"), "must be two scales, at the start and at the end");
            } else {
                animation.grow = {(*grow)[0].get<float>(), (*grow)[1].get<float>()};
            }
        }
        if (auto v = Flag(*found, animPath, "fade", animation.fade)) animation.fade = *v;
        return animation;
    }

    // Appends the parts a part entry stands for (one, a repeated row, or a whole group).
    void ReadPart(const Value& part, const std::string& path, const glm::mat4& outer, int depth,
                  std::vector<std::shared_ptr<const Part>>& out) {
        if (!part.is_object()) {
            Problem(path, "must be an object");
            return;
        }
        std::optional<glm::mat4> placement = Placement(part, path);
        if (!placement) return;
        int repeat = 1;
        glm::vec3 step(0.0f);
        float stepTurn = 0.0f;
        if (auto found = part.find("repeat"); found != part.end()) {
            const std::string repeatPath = Field(path, "repeat");
            if (!found->is_object()) {
                Problem(repeatPath, "must be an object");
                return;
            }
            auto n = Number(*found, repeatPath, "count", std::nullopt, 1.0f, static_cast<float>(kMaxRepeat));
            if (!n) return;
            repeat = static_cast<int>(*n);
            auto v = VectorField(*found, repeatPath, "step", step, -kMaxSize, kMaxSize);
            if (!v) return;
            step = *v;
            auto t = Number(*found, repeatPath, "turn", 0.0f, -360.0f, 360.0f);
            if (!t) return;
            stepTurn = *t;
        }
        auto copy = [&](int i) {
            glm::mat4 each = glm::translate(glm::mat4(1.0f), step * static_cast<float>(i));
            each = glm::rotate(each, glm::radians(stepTurn * static_cast<float>(i)), glm::vec3(0, 1, 0));
            return outer * each * *placement;
        };
        if (auto use = part.find("use"); use != part.end()) {
            for (int i = 0; i < repeat; ++i) ReadUse(*use, Field(path, "use"), copy(i), depth, out);
            return;
        }
        std::optional<Part> primitive = ReadPrimitive(part, path);
        if (!primitive) return;
        for (int i = 0; i < repeat; ++i) {
            auto built = std::make_shared<Part>(*primitive);
            built->transform = copy(i);
            out.push_back(std::move(built));
        }
    }

    // A part's shape, material and animation, in its own frame.
    std::optional<Part> ReadPrimitive(const Value& part, const std::string& path) {
        auto shapeValue = part.find("shape");
        if (shapeValue == part.end() || !shapeValue->is_string()) {
            Problem(Field(path, "shape"), "is missing (or give \"use\" with a group name)");
            return std::nullopt;
        }
        const std::string shape = shapeValue->get<std::string>();
        auto materialValue = part.find("material");
        if (materialValue == part.end() || !materialValue->is_string()) {
            Problem(Field(path, "material"), "is missing");
            return std::nullopt;
        }
        const std::string material = materialValue->get<std::string>();
        if (library._materials.find(material) == library._materials.end()) {
            Problem(Field(path, "material"), "unknown material '" + material + "'");
            return std::nullopt;
        }
        std::optional<Mesh> geometry = Geometry(part, path, shape);
        if (!geometry) return std::nullopt;
        Part primitive;
        primitive.shape = shape;
        primitive.geometry = std::make_shared<const Mesh>(std::move(*geometry));
        primitive.material = material;
        primitive.animation = ReadAnimation(part, path);
        return primitive;
    }

    void ReadUse(const Value& use, const std::string& path, const glm::mat4& transform, int depth,
                 std::vector<std::shared_ptr<const Part>>& out) {
        if (!use.is_string()) {
            Problem(path, "must be the name of a group");
            return;
        }
        const std::string name = use.get<std::string>();
        if (groups == nullptr || groups->find(name) == groups->end()) {
            Problem(path, "unknown group '" + name + "'");
            return;
        }
        if (depth >= kMaxDepth) {
            Problem(path,
                    "groups nest deeper than " + std::to_string(kMaxDepth) + " (a group using itself?)");
            return;
        }
        const Value& group = (*groups)[name];
        const std::string groupPath = Member("$.groups", name);
        if (!group.is_array()) {
            Problem(groupPath, "must be a list of parts");
            return;
        }
        for (std::size_t i = 0; i < group.size(); ++i)
            ReadPart(group[i], Index(groupPath, i), transform, depth + 1, out);
    }

    // Reads a look (and, first, the look it builds on); false when it cannot be had.
    bool ResolveLook(const std::string& key) {
        if (library._looks.count(key) != 0) return true;
        if (failed.count(key) != 0) return false;
        const std::string path = Member("$.looks", key);
        auto found = looks->find(key);
        if (found == looks->end()) return false;
        if (resolving.count(key) != 0) {
            Problem(Field(path, "base"), "looks build on each other in a circle");
            return false;
        }
        const Value& entry = *found;
        if (!entry.is_object()) {
            Problem(path, "must be an object");
            failed.insert(key);
            return false;
        }
        resolving.insert(key);
        Look look;
        look.key = key;
        if (auto base = entry.find("base"); base != entry.end()) {
            if (!base->is_string()) {
                Problem(Field(path, "base"), "must be the key of another look");
            } else if (looks->find(base->get<std::string>()) == looks->end()) {
                Problem(Field(path, "base"), "unknown look '" + base->get<std::string>() + "'");
            } else if (ResolveLook(base->get<std::string>())) {
                const Look& under = library._looks.at(base->get<std::string>());
                look.parts = under.parts;
                look.anchors = under.anchors;
                look.lifetime = under.lifetime;
            }
        }
        auto parts = entry.find("parts");
        if (parts != entry.end()) {
            if (!parts->is_array()) {
                Problem(Field(path, "parts"), "must be a list");
            } else {
                for (std::size_t i = 0; i < parts->size(); ++i) {
                    ReadPart((*parts)[i], Index(Field(path, "parts"), i), glm::mat4(1.0f), 0, look.parts);
                }
            }
        }
        if (look.parts.empty()) Problem(Field(path, "parts"), "the look has no parts");
        if (auto anchors = entry.find("anchors"); anchors != entry.end()) {
            if (!anchors->is_object()) {
                Problem(Field(path, "anchors"), "must be an object of points");
            } else {
                for (auto it = anchors->begin(); it != anchors->end(); ++it) {
                    if (auto v = Vector(it.value(), Member(Field(path, "anchors"), it.key()), -kMaxSize,
                                        kMaxSize)) {
                        look.anchors[it.key()] = *v;
                    }
                }
            }
        }
        if (auto v = Number(entry, path, "lifetime", look.lifetime, 0.0f, 600.0f)) look.lifetime = *v;
        resolving.erase(key);
        if (look.parts.empty()) {
            failed.insert(key);
            return false;
        }
        library._looks.emplace(key, std::move(look));
        return true;
    }
};

bool LookLibrary::LoadFile(const std::filesystem::path& path) {
    std::optional<std::string> text = Files::ReadFile(path);
    if (!text) {
        Reader{*this, path.string()}.Problem("$", "the file cannot be read");
        return false;
    }
    return LoadText(*text, path.filename().string());
}

bool LookLibrary::LoadText(std::string_view text, std::string_view source) {
    const std::size_t errorsBefore = _errors.size();
    Reader reader{*this, std::string(source)};
    std::optional<Value> root = Json::Parse(text, source);
    if (!root || !root->is_object()) {
        reader.Problem("$", root ? "must be an object" : "is not JSON");
        return false;
    }
    _name = Json::Get<std::string>(*root, "name", std::string(source));
    reader.ReadEnvironment(*root);
    reader.ReadMaterials(*root);
    if (auto groups = root->find("groups"); groups != root->end()) {
        if (!groups->is_object()) {
            reader.Problem("$.groups", "must be an object of part lists");
        } else {
            reader.groups = &*groups;
        }
    }
    auto looks = root->find("looks");
    if (looks == root->end() || !looks->is_object() || looks->empty()) {
        reader.Problem("$.looks", "must be an object naming at least one look");
        return false;
    }
    reader.looks = &*looks;
    for (auto it = looks->begin(); it != looks->end(); ++it) reader.ResolveLook(it.key());
    _bodies.clear();
    return _errors.size() == errorsBefore;
}

bool LookLibrary::Has(std::string_view key) const { return _looks.find(key) != _looks.end(); }

const LookLibrary::Look* LookLibrary::Find(std::string_view key) const {
    auto found = _looks.find(key);
    return found != _looks.end() ? &found->second : nullptr;
}

std::vector<std::string> LookLibrary::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, look] : _looks) keys.push_back(key);
    return keys;
}

std::vector<std::string> LookLibrary::KeysUnder(std::string_view prefix) const {
    std::vector<std::string> keys;
    for (const auto& [key, look] : _looks) {
        if (key.size() > prefix.size() && key.starts_with(prefix) &&
            key.find('/', prefix.size()) == std::string::npos) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::shared_ptr<Material> LookLibrary::GetMaterial(std::string_view name) const {
    auto found = _materials.find(name);
    return found != _materials.end() ? found->second : nullptr;
}

std::optional<glm::vec3> LookLibrary::Anchor(std::string_view key, std::string_view anchor) const {
    const Look* look = Find(key);
    if (look == nullptr) return std::nullopt;
    auto found = look->anchors.find(std::string(anchor));
    if (found == look->anchors.end()) return std::nullopt;
    return found->second;
}

const LookLibrary::Body& LookLibrary::StaticBody(const Look& look) const {
    auto cached = _bodies.find(look.key);
    if (cached != _bodies.end()) return cached->second;
    // One sub-mesh per material, in the order the materials first appear.
    std::vector<std::string> order;
    for (const auto& part : look.parts) {
        if (part->animation) continue;
        if (std::find(order.begin(), order.end(), part->material) == order.end())
            order.push_back(part->material);
    }
    auto mesh = std::make_shared<Mesh>();
    Body body;
    for (const std::string& name : order) {
        mesh->BeginSubMesh();
        for (const auto& part : look.parts) {
            if (!part->animation && part->material == name) mesh->Append(*part->geometry, part->transform);
        }
        body.materials.push_back(GetMaterial(name));
    }
    body.mesh = std::move(mesh);
    return _bodies.emplace(look.key, std::move(body)).first->second;
}

GameObject& LookLibrary::Build(std::string_view key, GameObject* parent) const {
    Scene& scene = parent != nullptr ? parent->GetScene() : SceneManager::Active();
    GameObject& root = scene.CreateObject(std::string(key), parent);
    const Look* look = Find(key);
    if (look == nullptr) {
        Log::Error("[Looks] No look '" + std::string(key) + "' in " + _name);
        return root;
    }
    const Body& body = StaticBody(*look);
    if (!body.mesh->Empty()) {
        GameObject& bodyObject = scene.CreateObject("body", &root);
        bodyObject.AddComponent<MeshRenderer>(body.mesh, body.materials);
    }
    std::vector<LookAnimator::Track> tracks;
    for (const auto& part : look->parts) {
        if (!part->animation) continue;
        // The part turns and grows about its own place: its offset stays on the object.
        glm::mat4 shape = part->transform;
        const glm::vec3 position(shape[3]);
        shape[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        auto mesh = std::make_shared<Mesh>();
        mesh->Append(*part->geometry, shape);
        std::shared_ptr<Material> material = GetMaterial(part->material);
        if (part->animation->fade) material = std::make_shared<Material>(*material);
        GameObject& child = scene.CreateObject(part->shape, &root);
        child.transform().position = position;
        child.AddComponent<MeshRenderer>(std::move(mesh), std::vector<std::shared_ptr<Material>>{material});
        LookAnimator::Track track;
        track.child = root.ChildCount() - 1;
        track.rise = part->animation->rise;
        track.spin = part->animation->spin;
        track.grow = part->animation->grow;
        track.fade = part->animation->fade;
        track.startPosition = position;
        if (track.fade) {
            track.materials = {material};
            track.startAlpha = {material->colour.a};
        }
        tracks.push_back(std::move(track));
    }
    for (const auto& [name, point] : look->anchors) {
        GameObject& anchor = scene.CreateObject("anchor/" + name, &root);
        anchor.transform().position = point;
    }
    if (look->lifetime > 0.0f) {
        LookAnimator& animator = root.AddComponent<LookAnimator>(look->lifetime);
        for (auto& track : tracks) animator.AddTrack(std::move(track));
        animator.Seek(0.0f);
    }
    return root;
}

void LookLibrary::ApplyEnvironment(Light& light, Camera& camera) const {
    const Environment& e = _environment;
    // The light object is aimed so that its +z runs along the sun's direction.
    const glm::vec3 d = e.sunDirection;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    const float pitch = glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f)));
    light.gameObject().transform().eulerDegrees = glm::vec3(pitch, yaw, 0.0f);
    light.colour = e.sunColour;
    light.intensity = e.sunIntensity;
    light.ambientSky = e.ambientSky;
    light.ambientGround = e.ambientGround;
    light.shadowStrength = e.shadowStrength;
    light.fogColour = e.fogColour;
    light.fogDensity = e.fogDensity;
    camera.background = e.background;
}

}  // namespace engine
