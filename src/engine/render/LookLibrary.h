#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class GameObject;
class Light;

// Named looks read from a look file (content/looks/*.json, described in content/looks/README.md):
// each look is a list of parts made of procedural primitives with a material, optional anchor
// points (where labels and icons hang) and, for effects, a lifetime and part animations. Looks are
// keyed by plain strings ("building/House/2"); the library knows nothing of what the keys mean.
// Loading validates everything and reports each problem with its JSON path; faulty parts and looks
// are left out, the rest still loads. Building a look makes GameObjects with MeshRenderers; the
// static parts of a look are merged into one mesh (one sub-mesh per material), built once and shared.
class LookLibrary {
public:
    struct Animation {
        glm::vec3 rise{0.0f};
        float spin = 0.0f;
        glm::vec2 grow{1.0f, 1.0f};
        bool fade = false;
    };
    struct Part {
        std::string shape;
        std::shared_ptr<const Mesh> geometry;  // in the part's own frame, shared by its repeats
        glm::mat4 transform{1.0f};
        std::string material;
        std::optional<Animation> animation;
    };
    struct Look {
        std::string key;
        std::vector<std::shared_ptr<const Part>> parts;
        std::map<std::string, glm::vec3> anchors;
        float lifetime = 0.0f;  // > 0: an effect that ends by itself
    };
    // The light and background a look file asks for.
    struct Environment {
        glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));  // unit length
        glm::vec3 sunColour{1.0f};
        float sunIntensity = 1.0f;
        glm::vec3 ambientSky{0.3f};
        glm::vec3 ambientGround{0.15f};
        float shadowStrength = 0.85f;
        glm::vec3 background{0.02f};
        glm::vec3 fogColour{0.0f};
        float fogDensity = 0.0f;
    };

    // Reads and validates a look file; false when anything was wrong (each problem logged as
    // "[Looks] <source>: <json path>: <problem>" and kept in Errors()).
    bool LoadFile(const std::filesystem::path& path);
    // The same from text; `source` names it in the messages.
    bool LoadText(std::string_view text, std::string_view source);

    const std::vector<std::string>& Errors() const { return _errors; }
    const std::string& Name() const { return _name; }
    const Environment& GetEnvironment() const { return _environment; }

    bool Has(std::string_view key) const;
    const Look* Find(std::string_view key) const;
    // Every key, sorted.
    std::vector<std::string> Keys() const;
    // The keys directly under a prefix ending in '/': "surface/Land/" gives "surface/Land/0",
    // "surface/Land/1", ... but not "surface/Land/watered/0". Sorted.
    std::vector<std::string> KeysUnder(std::string_view prefix) const;
    std::shared_ptr<Material> GetMaterial(std::string_view name) const;

    // A new object for the look under `parent` (top of the active scene when null), named after the
    // key: a child "body" with the merged static parts, one child per animated part, and one empty
    // child per anchor named "anchor/<name>". An unknown key is logged and gives an empty object.
    GameObject& Build(std::string_view key, GameObject* parent = nullptr) const;
    // The anchor's point in the look's own frame; nullopt when it has none of that name.
    std::optional<glm::vec3> Anchor(std::string_view key, std::string_view anchor) const;

    // Puts the file's light, ambient light and background on a light and a camera.
    void ApplyEnvironment(Light& light, Camera& camera) const;

    // The merged static parts of a look with a material per sub-mesh, made once and shared.
    struct Body {
        std::shared_ptr<const Mesh> mesh;
        std::vector<std::shared_ptr<Material>> materials;
    };
    // The static parts of a look, for a caller that draws it without the objects Build makes (one
    // renderer on an object of its own); null for an unknown key.
    const Body* StaticParts(std::string_view key) const;

private:
    struct Reader;

    const Body& StaticBody(const Look& look) const;

    std::string _name;
    std::vector<std::string> _errors;
    Environment _environment;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> _materials;
    std::map<std::string, Look, std::less<>> _looks;
    mutable std::map<std::string, Body, std::less<>> _bodies;
};

}  // namespace engine
