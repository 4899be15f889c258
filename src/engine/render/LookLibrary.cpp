/*
 * Turns JSON text into an environment, named materials and looks, and builds scene objects from
 * the looks. LoadText reads materials before looks, because parts are checked against them, and
 * resolves a look's base before the look itself. Most faults are recorded and the faulty piece
 * skipped, so a load that returns false can still leave usable looks behind. Build merges a look's
 * unanimated parts into one cached mesh, gives each animated part its own child object, and passes
 * their tracks to a LookAnimator when the look has a lifetime.
 */
#include "engine/render/LookLibrary.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Hex.h"
#include "engine/io/JsonReader.h"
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
// Bounds the recursion between ReadPart and ReadUse, which a group that uses itself would
// otherwise never leave.
constexpr int kMaxDepth = 8;

std::string Range(float low, float high) {
    return "must lie between " + std::to_string(low) + " and " + std::to_string(high);
}

}  // namespace

// The validating reader of one look file: every problem is recorded with its JSON path.
struct LookLibrary::Reader {
    using Node = JsonReader::Node;

    // Results are written straight into the library while reading goes on, so what was read before
    // a fault stays.
    LookLibrary& library;
    JsonReader json;
    std::optional<Node> groups{};
    // Must be set before ResolveLook runs, which dereferences it unchecked; groups may stay empty,
    // as ReadUse tests for that.
    std::optional<Node> looks{};
    // The looks being read at this moment, from the one asked for down its chain of bases.
    std::set<std::string> resolving{};
    std::set<std::string> failed{};  // reported once, not again for every look built on them

    Reader(LookLibrary& owner, std::string source) : library(owner), json(std::move(source)) {}

    // Hands the problems found to the library, each logged.
    void Finish() {
        // Problems gather in the JsonReader until this runs, so every way out of LoadText calls it
        // first; a return without it would lose them.
        for (const std::string& line : json.Errors()) {
            Log::Error("[Looks] " + line);
            library._errors.push_back(line);
        }
    }

    // A missing member gives the fallback, or an error when there is none. A faulty member gives
    // nullopt even when a fallback exists, so callers that assign only on a value keep what they
    // had.
    std::optional<float> Number(const Node& v, std::optional<float> fallback, float low, float high) {
        if (!v.Exists()) {
            if (!fallback) v.Error("is missing");
            return fallback;
        }
        if (!v->is_number()) {
            v.Error("must be a number");
            return std::nullopt;
        }
        const double value = v->get<double>();
        // The test is negated so that NaN fails too, and made on the double, so a huge number is
        // refused before narrowing could turn it into infinity.
        if (!(value >= low && value <= high)) {
            v.Error(Range(low, high));
            return std::nullopt;
        }
        return static_cast<float>(value);
    }

    std::optional<glm::vec3> Vector(const Node& v, float low, float high) {
        // The size is tested before the elements are indexed, and a wrong length or type is
        // reported once for the whole list. A value out of range is reported on its own element
        // instead.
        if (!v.IsList() || v->size() != 3 || !v[0]->is_number() || !v[1]->is_number() || !v[2]->is_number()) {
            v.Error("must be a list of three numbers");
            return std::nullopt;
        }
        glm::vec3 result;
        for (int i = 0; i < 3; ++i) {
            const double value = v[i]->get<double>();
            if (!(value >= low && value <= high)) {
                v[i].Error(Range(low, high));
                return std::nullopt;
            }
            result[i] = static_cast<float>(value);
        }
        return result;
    }

    std::optional<glm::vec3> VectorField(const Node& v, std::optional<glm::vec3> fallback, float low,
                                         float high) {
        if (!v.Exists()) {
            if (!fallback) v.Error("is missing");
            return fallback;
        }
        return Vector(v, low, high);
    }

    // Has no required form: a missing flag is never an error. Numbers and strings are refused, so
    // 1 does not count as true.
    std::optional<bool> Flag(const Node& v, bool fallback) {
        if (!v.Exists()) return fallback;
        if (!v->is_boolean()) {
            v.Error("must be true or false");
            return std::nullopt;
        }
        return v->get<bool>();
    }

    // Accepts two forms with different ranges: the text form ends at 1 per channel, while the list
    // form goes up to 4 for colours brighter than white.
    std::optional<glm::vec3> Colour(const Node& v) {
        if (v->is_string()) {
            const std::string text = v->get<std::string>();
            if (text.size() == 7 && text[0] == '#') {
                glm::vec3 colour;
                bool ok = true;
                for (int i = 0; i < 3; ++i) {
                    const int high = Hex::Digit(text[static_cast<std::size_t>(1 + 2 * i)]);
                    const int low = Hex::Digit(text[static_cast<std::size_t>(2 + 2 * i)]);
                    ok = ok && high >= 0 && low >= 0;
                    // "#ff8000" gives 1, 0.502 and 0. A bad digit still passes through this sum,
                    // but ok is false by then and the colour is dropped.
                    colour[i] = static_cast<float>(high * 16 + low) / 255.0f;
                }
                if (ok) return colour;
            }
            v.Error("colour '" + text + "' is not of the form #rrggbb");
            return std::nullopt;
        }
        if (v.IsList()) return Vector(v, 0.0f, 4.0f);
        v.Error("must be a colour, \"#rrggbb\" or [r, g, b]");
        return std::nullopt;
    }

    std::optional<glm::vec3> ColourField(const Node& v, std::optional<glm::vec3> fallback) {
        if (!v.Exists()) {
            if (!fallback) v.Error("is missing");
            return fallback;
        }
        return Colour(v);
    }

    void ReadEnvironment(const Node& root) {
        const Node env = root["environment"];
        if (!env.Exists()) return;
        if (!env.IsObject()) {
            env.Error("must be an object");
            return;
        }
        // Each field falls back to the value the library already holds, so a missing or faulty
        // member leaves it unchanged, including one set by an earlier load.
        Environment& e = library._environment;
        if (const Node sun = env["sun"]; sun.Exists()) {
            if (!sun.IsObject()) {
                sun.Error("must be an object");
            } else {
                // The range is wide because only the direction counts; the length is divided out
                // below.
                if (auto v = VectorField(sun["direction"], e.sunDirection, -1e3f, 1e3f)) {
                    // Normalising a vector of no length would divide by zero and spread NaN into
                    // the light's angles.
                    if (glm::length(*v) < 1e-4f) {
                        sun["direction"].Error("must not be zero");
                    } else {
                        e.sunDirection = glm::normalize(*v);
                    }
                }
                if (auto v = ColourField(sun["colour"], e.sunColour)) e.sunColour = *v;
                if (auto v = Number(sun["intensity"], e.sunIntensity, 0.0f, 10.0f)) e.sunIntensity = *v;
            }
        }
        if (auto v = ColourField(env["ambientSky"], e.ambientSky)) e.ambientSky = *v;
        if (auto v = ColourField(env["ambientGround"], e.ambientGround)) e.ambientGround = *v;
        if (auto v = ColourField(env["background"], e.background)) e.background = *v;
        if (auto v = Number(env["shadowStrength"], e.shadowStrength, 0.0f, 1.0f)) e.shadowStrength = *v;
        if (const Node fog = env["fog"]; fog.Exists()) {
            if (!fog.IsObject()) {
                fog.Error("must be an object");
            } else {
                if (auto v = ColourField(fog["colour"], e.fogColour)) e.fogColour = *v;
                if (auto v = Number(fog["density"], e.fogDensity, 0.0f, 1.0f)) e.fogDensity = *v;
            }
        }
    }

    void ReadMaterials(const Node& root) {
        const Node materials = root["materials"];
        // A missing or empty list is an error but does not stop the load: the looks are still
        // read, so their faults show up in the same run.
        if (!materials.IsObject() || materials->empty()) {
            materials.Error("must be an object naming at least one material");
            return;
        }
        for (const auto& [name, entry] : materials.Members()) {
            if (!entry.IsObject()) {
                entry.Error("must be an object");
                continue;
            }
            // Colour is the one required member; without it the material is not registered. A
            // fault in one of the others costs only that member, which keeps its default.
            std::optional<glm::vec3> colour = ColourField(entry["colour"], std::nullopt);
            if (!colour) continue;
            auto material = Material::Make(name, glm::vec4(*colour, 1.0f));
            if (auto v = Number(entry["opacity"], 1.0f, 0.0f, 1.0f)) material->colour.a = *v;
            if (auto v = ColourField(entry["emissive"], glm::vec3(0.0f))) material->emissive = *v;
            if (auto v = Number(entry["specular"], material->specular, 0.0f, 4.0f)) material->specular = *v;
            if (auto v = Number(entry["shininess"], material->shininess, 1.0f, 512.0f))
                material->shininess = *v;
            if (auto v = Flag(entry["shadows"], material->castsShadows)) material->castsShadows = *v;
            // A name loaded before is pointed at the new material; holders of the old pointer keep
            // the old one.
            library._materials[name] = material;
        }
    }

    // The transform a part's "at", "turn" and "scale" give; nullopt when one is faulty.
    std::optional<glm::mat4> Placement(const Node& part) {
        glm::vec3 at(0.0f);
        glm::vec3 turn(0.0f);
        glm::vec3 scale(1.0f);
        // Collects the outcome of all three members, so that faults in several of them are
        // reported together.
        bool ok = true;
        if (auto v = VectorField(part["at"], at, -kMaxSize, kMaxSize)) {
            at = *v;
        } else {
            ok = false;
        }
        if (const Node t = part["turn"]; t.Exists()) {
            // A single number turns about the vertical axis: 90 means the same as [0, 90, 0].
            if (t->is_number()) {
                turn.y = t->get<float>();
            } else {
                auto v = Vector(t, -3600.0f, 3600.0f);
                ok = ok && v.has_value();
                if (v) turn = *v;
            }
        }
        if (const Node s = part["scale"]; s.Exists()) {
            // A single number scales all axes alike and must be positive; the list form also takes
            // negative factors, which mirror the part.
            if (s->is_number()) {
                const float value = s->get<float>();
                if (!(value > 0.0f && value <= kMaxSize)) {
                    s.Error("must be a number above 0");
                    ok = false;
                } else {
                    scale = glm::vec3(value);
                }
            } else {
                auto v = Vector(s, -kMaxSize, kMaxSize);
                ok = ok && v.has_value();
                if (v) scale = *v;
            }
        }
        if (!ok) return std::nullopt;
        // The matrices act on a point from the last to the first: it is scaled, turned about z,
        // then x, then y, and moved last. Another order would place existing looks differently.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(turn.y), glm::vec3(0, 1, 0));
        m = glm::rotate(m, glm::radians(turn.x), glm::vec3(1, 0, 0));
        m = glm::rotate(m, glm::radians(turn.z), glm::vec3(0, 0, 1));
        return glm::scale(m, scale);
    }

    std::optional<Mesh> Geometry(const Node& part, const std::string& shape) {
        auto number = [&](std::string_view key, std::optional<float> fallback, float low = 0.0f,
                          float high = kMaxSize) { return Number(part[key], fallback, low, high); };
        // Returns -1 for a fault that Number has already reported. Fractions are cut off after the
        // range check, so 12.7 gives 12.
        auto count = [&](std::string_view key, int fallback, int low) {
            auto v = Number(part[key], static_cast<float>(fallback), static_cast<float>(low),
                            static_cast<float>(kMaxSegments));
            return v ? static_cast<int>(*v) : -1;
        };
        if (shape == "box") {
            auto size = VectorField(part["size"], std::nullopt, 0.0f, kMaxSize);
            if (!size) return std::nullopt;
            return Mesh::Box(*size);
        }
        if (shape == "panel") {
            const Node size = part["size"];
            if (!size.IsList() || size->size() != 2 || !size[0]->is_number() || !size[1]->is_number()) {
                size.Error("must be a list of two numbers (x and z)");
                return std::nullopt;
            }
            return Mesh::Panel(size[0]->get<float>(), size[1]->get<float>());
        }
        if (shape == "cylinder" || shape == "cone") {
            // All members are read before the first return, so one pass reports each faulty one;
            // the other shapes below do likewise.
            auto radius = number("radius", std::nullopt);
            auto height = number("height", std::nullopt);
            const int segments = count("segments", 16, 3);
            if (!radius || !height || segments < 0) return std::nullopt;
            // A cone is a cylinder whose top radius defaults to 0 instead of the bottom radius.
            // Giving "top" makes either one a truncated cone. The read waits until radius is known
            // to hold a value, since it is the default here.
            auto top = shape == "cone" ? number("top", 0.0f) : number("top", *radius);
            if (!top) return std::nullopt;
            auto smooth = Flag(part["smooth"], true);
            if (!smooth) return std::nullopt;
            return Mesh::Cylinder(*radius, *top, *height, segments, *smooth);
        }
        if (shape == "dome" || shape == "sphere") {
            auto radius = number("radius", std::nullopt);
            const int segments = count("segments", 16, 3);
            // The lowest count is 1 ring, against 3 for segments, which go round the full circle.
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
            // Whole numbers up to a million are exact in a float, so such seeds reach Mesh::Rock
            // unchanged; a fraction is cut off.
            auto seed = number("seed", 1.0f, 0.0f, 1e6f);
            if (!radius || !seed) return std::nullopt;
            return Mesh::Rock(*radius, static_cast<std::uint32_t>(*seed));
        }
        // The list in the message is written by hand and has to be extended together with the
        // branches above.
        part["shape"].Error("unknown shape '" + shape +
                            "' (box, panel, cylinder, cone, dome, sphere, mast, torus, vault, rock)");
        return std::nullopt;
    }

    // No value means the part stands still and is merged into the body. A faulty "animate" still
    // returns an animation with default values, so the part stays a separate object.
    std::optional<Animation> ReadAnimation(const Node& part) {
        const Node animate = part["animate"];
        if (!animate.Exists()) return std::nullopt;
        Animation animation;
        if (!animate.IsObject()) {
            animate.Error("must be an object");
            return animation;
        }
        if (auto v = VectorField(animate["rise"], animation.rise, -kMaxSize, kMaxSize)) animation.rise = *v;
        if (auto v = Number(animate["spin"], 0.0f, -3600.0f, 3600.0f)) animation.spin = *v;
        if (const Node grow = animate["grow"]; grow.Exists()) {
            // Zero is allowed, so a part can grow from nothing or shrink away; a negative scale is
            // refused.
            if (!grow.IsList() || grow->size() != 2 || !grow[0]->is_number() || !grow[1]->is_number() ||
                grow[0]->get<float>() < 0.0f || grow[1]->get<float>() < 0.0f) {
                grow.Error("must be two scales, at the start and at the end");
            } else {
                animation.grow = {grow[0]->get<float>(), grow[1]->get<float>()};
            }
        }
        if (auto v = Flag(animate["fade"], animation.fade)) animation.fade = *v;
        return animation;
    }

    // Appends the parts a part entry stands for (one, a repeated row, or a whole group). A part left
    // out for a fault is not also reported for the members after it that were never read.
    void ReadPart(const Node& part, const glm::mat4& outer, int depth,
                  std::vector<std::shared_ptr<const Part>>& out) {
        // False means this part itself was left out. Faults inside a group it uses are reported
        // there and do not count.
        if (!TryReadPart(part, outer, depth, out)) part.MarkAllRead();
    }

    bool TryReadPart(const Node& part, const glm::mat4& outer, int depth,
                     std::vector<std::shared_ptr<const Part>>& out) {
        if (!part.IsObject()) {
            part.Error("must be an object");
            return false;
        }
        // Read once, before any repetition, and shared by all the copies.
        std::optional<glm::mat4> placement = Placement(part);
        if (!placement) return false;
        int repeat = 1;
        glm::vec3 step(0.0f);
        float stepTurn = 0.0f;
        if (const Node r = part["repeat"]; r.Exists()) {
            if (!r.IsObject()) {
                r.Error("must be an object");
                return false;
            }
            // A fault in "repeat" drops the whole part instead of placing a single copy.
            auto n = Number(r["count"], std::nullopt, 1.0f, static_cast<float>(kMaxRepeat));
            if (!n) return false;
            repeat = static_cast<int>(*n);
            auto v = VectorField(r["step"], step, -kMaxSize, kMaxSize);
            if (!v) return false;
            step = *v;
            auto t = Number(r["turn"], 0.0f, -360.0f, 360.0f);
            if (!t) return false;
            stepTurn = *t;
        }
        // Copy i is computed from the start, not from the copy before it, so rounding does not
        // build up. The turn acts after the part's own placement and about the group's origin, so
        // without a step an offset part forms a ring: count 4, turn 90 and "at" [1, 0, 0] give
        // four copies round the centre.
        auto copy = [&](int i) {
            glm::mat4 each = glm::translate(glm::mat4(1.0f), step * static_cast<float>(i));
            each = glm::rotate(each, glm::radians(stepTurn * static_cast<float>(i)), glm::vec3(0, 1, 0));
            return outer * each * *placement;
        };
        // "use" wins over "shape". The group is read again for each copy, because every part in it
        // needs that copy's transform.
        if (const Node use = part["use"]; use.Exists()) {
            for (int i = 0; i < repeat; ++i) ReadUse(use, copy(i), depth, out);
            return true;
        }
        std::optional<Part> primitive = ReadPrimitive(part);
        if (!primitive) return false;
        for (int i = 0; i < repeat; ++i) {
            // The copies share one geometry through its pointer and differ only in their
            // transform.
            auto built = std::make_shared<Part>(*primitive);
            built->transform = copy(i);
            out.push_back(std::move(built));
        }
        return true;
    }

    // A part's shape, material and animation, in its own frame.
    std::optional<Part> ReadPrimitive(const Node& part) {
        // The transform is left at its default here; TryReadPart sets it for each copy.
        const Node shapeValue = part["shape"];
        if (!shapeValue->is_string()) {
            shapeValue.Error("is missing (or give \"use\" with a group name)");
            return std::nullopt;
        }
        const std::string shape = shapeValue->get<std::string>();
        const Node materialValue = part["material"];
        if (!materialValue->is_string()) {
            materialValue.Error("is missing");
            return std::nullopt;
        }
        const std::string material = materialValue->get<std::string>();
        // Checked against the library, so a material from an earlier load can be used too.
        if (library._materials.find(material) == library._materials.end()) {
            materialValue.Error("unknown material '" + material + "'");
            return std::nullopt;
        }
        std::optional<Mesh> geometry = Geometry(part, shape);
        if (!geometry) return std::nullopt;
        Part primitive;
        primitive.shape = shape;
        primitive.geometry = std::make_shared<const Mesh>(std::move(*geometry));
        primitive.material = material;
        // Faults in the animation do not drop the part, unlike those in shape, material or
        // geometry.
        primitive.animation = ReadAnimation(part);
        return primitive;
    }

    void ReadUse(const Node& use, const glm::mat4& transform, int depth,
                 std::vector<std::shared_ptr<const Part>>& out) {
        if (!use->is_string()) {
            use.Error("must be the name of a group");
            return;
        }
        const std::string name = use->get<std::string>();
        // Also covers a file without usable groups.
        if (!groups || !(*groups)->contains(name)) {
            use.Error("unknown group '" + name + "'");
            return;
        }
        // A look's own parts are at depth 0 and each group adds one, so eight groups can nest and
        // the ninth is refused.
        if (depth >= kMaxDepth) {
            use.Error("groups nest deeper than " + std::to_string(kMaxDepth) + " (a group using itself?)");
            return;
        }
        const Node group = groups->Entry(name);
        if (!group.IsList()) {
            group.Error("must be a list of parts");
            return;
        }
        // The using part's transform becomes the outer one, so the group is placed, turned and
        // scaled as a whole.
        for (const Node& part : group.Elements()) ReadPart(part, transform, depth + 1, out);
    }

    // Reads a look (and, first, the look it builds on); false when it cannot be had.
    bool ResolveLook(const std::string& key) {
        // A look already held is kept as it is, whether it came from this load or an earlier one.
        // This also makes it harmless to ask for a base that was read ahead of its turn.
        if (library._looks.count(key) != 0) return true;
        if (failed.count(key) != 0) return false;
        if (!(*looks)->contains(key)) return false;
        const Node entry = looks->Entry(key);
        // If A builds on B and B on A, reading A reaches B, which asks for A again and gets false
        // here. B then goes on with its own parts alone, and A can still build on B.
        if (resolving.count(key) != 0) {
            entry["base"].Error("looks build on each other in a circle");
            return false;
        }
        if (!entry.IsObject()) {
            entry.Error("must be an object");
            failed.insert(key);
            return false;
        }
        // Stays in place while the base is read, which is what exposes a circle. No return may
        // come between this and the erase, or the key would look circular for the rest of the
        // load.
        resolving.insert(key);
        Look look;
        look.key = key;
        if (const Node base = entry["base"]; base.Exists()) {
            if (!base->is_string()) {
                base.Error("must be the key of another look");
            } else if (!(*looks)->contains(base->get<std::string>())) {
                base.Error("unknown look '" + base->get<std::string>() + "'");
            } else if (ResolveLook(base->get<std::string>())) {
                // The base is copied, so later changes to this look do not reach it; the parts
                // themselves are shared as pointers to const. A base that cannot be had is
                // reported, and the look goes on with its own parts.
                const Look& under = library._looks.at(base->get<std::string>());
                look.parts = under.parts;
                look.anchors = under.anchors;
                look.lifetime = under.lifetime;
            }
        }
        const Node parts = entry["parts"];
        if (parts.Exists()) {
            if (!parts.IsList()) {
                parts.Error("must be a list");
            } else {
                // Own parts are added after those of the base; a base part cannot be removed or
                // replaced.
                for (const Node& part : parts.Elements()) ReadPart(part, glm::mat4(1.0f), 0, look.parts);
            }
        }
        if (look.parts.empty()) parts.Error("the look has no parts");
        if (const Node anchors = entry["anchors"]; anchors.Exists()) {
            if (!anchors.IsObject()) {
                anchors.Error("must be an object of points");
            } else {
                for (const auto& [name, point] : anchors.Members()) {
                    // An anchor with the name of a base anchor replaces it; a faulty one leaves
                    // the base's point in place.
                    if (auto v = Vector(point, -kMaxSize, kMaxSize)) look.anchors[name] = *v;
                }
            }
        }
        // The default is the base's lifetime, or the plain default without a base.
        if (auto v = Number(entry["lifetime"], look.lifetime, 0.0f, 600.0f)) look.lifetime = *v;
        resolving.erase(key);
        // One good part is enough to keep a look. Only a look with none is refused, and marked so
        // that looks built on it do not repeat its faults.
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
        // Made only to report the failure in the same form as a fault in the text, where "$"
        // stands for the document's root.
        Reader reader(*this, path.string());
        reader.json.Error("$", "the file cannot be read");
        reader.Finish();
        return false;
    }
    return LoadText(*text, path.filename().string());
}

bool LookLibrary::LoadText(std::string_view text, std::string_view source) {
    // Errors from earlier loads stay in the list, so success is judged by whether this load added
    // any.
    const std::size_t errorsBefore = _errors.size();
    Reader reader(*this, std::string(source));
    std::optional<Value> root = Json::Parse(text, source);
    if (!root || !root->is_object()) {
        reader.json.Error("$", root ? "must be an object" : "is not JSON");
        reader.Finish();
        return false;
    }
    const Reader::Node top = reader.json.Root(*root);
    _name = top["name"].Text(std::string(source));
    reader.ReadEnvironment(top);
    reader.ReadMaterials(top);
    if (const Reader::Node groups = top["groups"]; groups.Exists()) {
        if (!groups.IsObject()) {
            groups.Error("must be an object of part lists");
        } else {
            reader.groups = groups;
            // A group's parts are read where a look uses it; a group no look uses is not a fault.
            (void)groups.Members();
        }
    }
    const Reader::Node looks = top["looks"];
    // Without looks the load ends here, but the environment and materials already read remain in
    // the library.
    if (!looks.IsObject() || looks->empty()) {
        looks.Error("must be an object naming at least one look");
        reader.Finish();
        return false;
    }
    reader.looks = looks;
    // The order of looks in the file does not matter: a base further down is resolved when first
    // needed, and its own turn then returns at once.
    for (const auto& [key, look] : looks.Members()) reader.ResolveLook(key);
    // Has to wait until all looks are resolved, since group parts count as read only once a look
    // uses them, and has to come before Finish, which passes its reports on.
    reader.json.ReportUnreadMembers();
    reader.Finish();
    // Cached bodies hold pointers to the materials known when they were merged; dropping them lets
    // replaced materials take effect in later builds.
    _bodies.clear();
    return _errors.size() == errorsBefore;
}

bool LookLibrary::Has(std::string_view key) const { return _looks.find(key) != _looks.end(); }

// The pointer leads into the library's own map, so the caller must not keep it beyond the
// library's life.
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
        // Keeps only the keys one level below the prefix: "house/" finds "house/small" but neither
        // "house/" itself nor "house/small/ruin". The search for a slash starts behind the prefix,
        // so slashes within it do not count.
        if (key.size() > prefix.size() && key.starts_with(prefix) &&
            key.find('/', prefix.size()) == std::string::npos) {
            keys.push_back(key);
        }
    }
    return keys;
}

// Hands out the shared material itself, so a change to it shows on everything that uses it.
std::shared_ptr<Material> LookLibrary::GetMaterial(std::string_view name) const {
    auto found = _materials.find(name);
    return found != _materials.end() ? found->second : nullptr;
}

// The point is in the look's own frame. An unknown look and an unknown anchor give the same empty
// answer.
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
        // Animated parts move on their own, so Build gives them separate meshes.
        if (part->animation) continue;
        if (std::find(order.begin(), order.end(), part->material) == order.end())
            order.push_back(part->material);
    }
    auto mesh = std::make_shared<Mesh>();
    Body body;
    for (const std::string& name : order) {
        // Sub-mesh i is drawn with materials[i], so each pass must begin one sub-mesh and add one
        // material. Parts in wood, stone and wood give two sub-meshes, wood first.
        mesh->BeginSubMesh();
        for (const auto& part : look.parts) {
            if (!part->animation && part->material == name) mesh->Append(*part->geometry, part->transform);
        }
        body.materials.push_back(GetMaterial(name));
    }
    body.mesh = std::move(mesh);
    // A look with animated parts only is cached as well, with an empty mesh, which Build tests
    // for.
    return _bodies.emplace(look.key, std::move(body)).first->second;
}

const LookLibrary::Body* LookLibrary::StaticParts(std::string_view key) const {
    const Look* look = Find(key);
    return look != nullptr ? &StaticBody(*look) : nullptr;
}

GameObject& LookLibrary::Build(std::string_view key, GameObject* parent) const {
    Scene& scene = parent != nullptr ? parent->GetScene() : SceneManager::Active();
    // Created before the look is searched for, so an unknown key still returns a valid, empty
    // object under that name.
    GameObject& root = scene.CreateObject(std::string(key), parent);
    const Look* look = Find(key);
    if (look == nullptr) {
        Log::Error("[Looks] No look '" + std::string(key) + "' in " + _name);
        return root;
    }
    const Body& body = StaticBody(*look);
    if (!body.mesh->Empty()) {
        GameObject& bodyObject = scene.CreateObject("body", &root);
        // Every build of a look shares the one merged mesh and its materials.
        bodyObject.AddComponent<MeshRenderer>(body.mesh, body.materials);
    }
    std::vector<LookAnimator::Track> tracks;
    for (const auto& part : look->parts) {
        if (!part->animation) continue;
        // The part turns and grows about its own place: its offset stays on the object.
        glm::mat4 shape = part->transform;
        const glm::vec3 position(shape[3]);
        // Turn and scale go into the vertices and the offset goes to the child object. With the
        // offset left in the mesh, a spin would swing the part round the look's centre. This is
        // also why the track's start scale and yaw can stay at 1 and 0.
        shape[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        auto mesh = std::make_shared<Mesh>();
        mesh->Append(*part->geometry, shape);
        std::shared_ptr<Material> material = GetMaterial(part->material);
        // Fading writes to the material's alpha, so the part gets its own copy; otherwise every
        // object with that material would fade along.
        if (part->animation->fade) material = std::make_shared<Material>(*material);
        GameObject& child = scene.CreateObject(part->shape, &root);
        child.transform().position = position;
        child.AddComponent<MeshRenderer>(std::move(mesh), std::vector<std::shared_ptr<Material>>{material});
        LookAnimator::Track track;
        // Taken from the child count, as the body object may hold the first place and the part's
        // position in the list would then be off by one.
        track.child = root.ChildCount() - 1;
        track.rise = part->animation->rise;
        track.spin = part->animation->spin;
        track.grow = part->animation->grow;
        track.fade = part->animation->fade;
        track.startPosition = position;
        if (track.fade) {
            track.materials = {material};
            // The fade multiplies this value, so a material with opacity 0.5 starts at 0.5 and not
            // at 1.
            track.startAlpha = {material->colour.a};
        }
        tracks.push_back(std::move(track));
    }
    for (const auto& [name, point] : look->anchors) {
        // Anchors are added after the parts, so they do not shift the child indexes stored in the
        // tracks.
        GameObject& anchor = scene.CreateObject("anchor/" + name, &root);
        anchor.transform().position = point;
    }
    // Without a lifetime the tracks are dropped and the animated parts stand still at their plain
    // size.
    if (look->lifetime > 0.0f) {
        LookAnimator& animator = root.AddComponent<LookAnimator>(look->lifetime);
        for (auto& track : tracks) animator.AddTrack(std::move(track));
        // Puts the parts into their starting pose at once; a part growing from 0.2 would otherwise
        // show at full size until the first Update.
        animator.Seek(0.0f);
    }
    return root;
}

void LookLibrary::ApplyEnvironment(Light& light, Camera& camera) const {
    const Environment& e = _environment;
    // The light object is aimed so that its +z runs along the sun's direction.
    const glm::vec3 d = e.sunDirection;
    // A sun along +x gives yaw 90 and pitch 0; one straight down gives pitch 90.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // Rounding can leave a unit vector's y slightly beyond 1, where asin would return NaN, hence
    // the clamp.
    const float pitch = glm::degrees(std::asin(std::clamp(-d.y, -1.0f, 1.0f)));
    light.gameObject().transform().eulerDegrees = glm::vec3(pitch, yaw, 0.0f);
    light.colour = e.sunColour;
    light.intensity = e.sunIntensity;
    light.ambientSky = e.ambientSky;
    light.ambientGround = e.ambientGround;
    light.shadowStrength = e.shadowStrength;
    light.fogColour = e.fogColour;
    light.fogDensity = e.fogDensity;
    // The background is the only value that goes to the camera; fog is kept with the light.
    camera.background = e.background;
}

}  // namespace engine
