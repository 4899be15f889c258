#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/PostChain.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;

// Draws the loaded scenes into the window's back buffer: every MeshRenderer that should draw, seen
// through Camera::Main and lit by Light::Main, opaque objects first, then translucent ones back to
// front; soft shadows from a shadow map filtered with PCF; then the PostEffects of the scene. With no
// camera it only clears the screen to the current clear colour, as before anything 3D exists.
// Creates its GL objects on the first frame; needs the context current. Main thread only.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int translucent = 0;
        int culled = 0;  // outside the view, not drawn
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame at the drawable size; leaves framebuffer 0 bound so the frame can be read back.
    void Render(int width, int height);

    // Multisampling of the scene (1 = off). Default 4, lowered to what the driver offers.
    void SetSamples(int samples) { _samples = samples; }
    // Side of the square shadow map in texels; 0 turns shadows off. Default 2048.
    void SetShadowMapSize(int size) { _shadowSize = size; }

    const Stats& LastFrame() const { return _stats; }

private:
    struct DrawItem {
        const Mesh* mesh = nullptr;
        std::size_t subMesh = 0;
        const Material* material = nullptr;
        glm::mat4 model{1.0f};
        float distance = 0.0f;
        glm::vec3 centre{0.0f};  // bounding sphere in world space
        float radius = 0.0f;
    };

    bool Prepare(int width, int height);
    void Collect(const glm::vec3& cameraPosition);
    glm::mat4 FitShadow(const Camera& camera, const glm::vec3& lightDirection) const;
    void DrawShadows(const glm::mat4& lightViewProjection);
    void DrawScene(const Camera& camera, const Light* light, const glm::mat4& lightViewProjection,
                   bool shadows);
    void Draw(const DrawItem& item);
    // Outside the camera's view: skipped in the main pass (it may still cast a shadow into view).
    static bool OutOfView(const DrawItem& item, const glm::vec4 (&planes)[6]);

    Shader _lit;
    Shader _depth;
    RenderTarget _scene;
    RenderTarget _shadow;
    PostChain _post;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _translucent;
    Stats _stats;
    int _samples = 4;
    int _shadowSize = 2048;
    bool _prepared = false;
    bool _failed = false;
};

}  // namespace engine
