#pragma once

#include <glm/glm.hpp>

#include "engine/render/PostEffects.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace engine {

// The passes between the drawn scene and the screen: a bright pass and blur for the bloom, then one
// composite that warps (panini), splits colours (chromatic aberration), adds the glow and darkens the
// corners, into the default framebuffer. Plain RGBA8 targets and GLSL ES 300 only, which llvmpipe and
// every GLES 3.0 phone can render to. Needs the GL context.
class PostChain {
public:
    PostChain() = default;
    ~PostChain();
    PostChain(const PostChain&) = delete;
    PostChain& operator=(const PostChain&) = delete;

    // `scene` is the resolved colour of the frame; the result goes to framebuffer 0 at the given
    // size. Without effects (null) the scene is copied through unchanged. `tanHalfFov` is the
    // camera's tangent of half its field of view (x, y), which the panini warp needs.
    void Apply(const Texture& scene, int width, int height, const PostEffects* effects,
               const glm::vec2& tanHalfFov);

    // How much of the rectilinear picture the panini warp keeps when it must show no border: the
    // panini-plane scale (0..1] at which the screen's corners map just inside the picture.
    static float PaniniFitScale(float distance, const glm::vec2& tanHalfFov);
    // The rectilinear point (tangent space) seen at a point of the panini plane.
    static glm::vec2 PaniniToRectilinear(const glm::vec2& panini, float distance);

private:
    bool Prepare(int width, int height);

    Shader _bright;
    Shader _blur;
    Shader _composite;
    RenderTarget _bloomA;
    RenderTarget _bloomB;
    GLuint _vao = 0;
    bool _prepared = false;
    bool _failed = false;
};

}  // namespace engine
