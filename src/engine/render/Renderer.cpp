/*
 * Draws one frame in passes: gather, shadow map, scene, post effects. Render drives them in that
 * order, since each uses what the one before left. Collect fills the opaque and translucent lists,
 * DrawShadows renders the opaque casters into the shadow map, and DrawScene draws both lists into
 * the scene target while sampling that map. The light matrix from FitShadow goes to both drawing
 * passes and has to be the same in each. PostChain then takes the resolved scene texture to the
 * screen.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Plane.h"
#include "engine/render/PostEffects.h"
#include "engine/render/StaticBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

// Lights with the true surface point, but looks up the shadow from a point moved uNormalOffset
// along the normal, which helps keep a surface from shadowing itself.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vLight = uLightViewProjection * vec4(world.xyz + vNormal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Lit averages twelve depth comparisons spread over a small disc, so shadow edges come out soft;
// points beyond the map count as lit. If 9 of 12 pass, it gives 0.75, and a strength of 0.5 lifts
// that to 0.875. Surfaces turned from the light skip reliance on the map and get at most 1 minus
// the strength. Fog is mixed in after the emissive colour, so glowing parts fade with distance
// too: density 0.01 at 100 units gives about 0.63 fog.
constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
uniform vec4 uColour;
uniform vec3 uEmissive;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform float uFogDensity;
out vec4 fragColour;

const vec2 kDisc[12] = vec2[](
    vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
    vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
    vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float Lit() {
    if (uShadows == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float sum = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum += texture(uShadowMap, vec3(p.xy + kDisc[i] * uShadowTexel * 1.8, p.z - 0.0015));
    }
    return sum / 12.0;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -uLightDirection;
    float facing = dot(n, toLight);
    // Wrapped diffuse keeps the sides of things from going flat black.
    float diffuse = clamp((facing + 0.15) / 1.15, 0.0, 1.0);
    float lit = mix(1.0, Lit(), uShadowStrength);
    if (facing <= 0.0) lit = min(lit, mix(1.0, 0.0, uShadowStrength));
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 halfway = normalize(toLight + toEye);
    float highlight = facing > 0.0 ? pow(max(dot(n, halfway), 0.0), uShininess) * uSpecular : 0.0;
    // A thin bright rim toward the light makes silhouettes read against dark ground.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.12;
    vec3 colour = uColour.rgb * (ambient + uLightColour * diffuse * lit) + uLightColour * (highlight * lit + rim * lit);
    colour += uEmissive;
    if (uFogDensity > 0.0) {
        float fog = 1.0 - exp(-uFogDensity * length(uCameraPosition - vWorld));
        colour = mix(colour, uFogColour, clamp(fog, 0.0, 1.0));
    }
    fragColour = vec4(colour, uColour.a);
}
)";

// Must transform positions as the lit shader does for its lookup, or stored and compared depths
// would not match.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because the pipeline writes the depth by itself and the target has no colour.
constexpr const char* kDepthFragment = R"(
precision mediump float;
void main() {}
)";

}  // namespace

// The render targets delete their GL objects as members are destroyed, so the context must still
// be current.
Renderer::~Renderer() = default;

bool Renderer::Prepare(int width, int height) {
    if (_failed) return false;
    if (!_prepared) {
        // Set before building, so the shaders are tried once; a failure sets _failed and later
        // frames return at the top instead of logging again.
        _prepared = true;
        _lit = Shader::FromSource("lit", kLitVertex, kLitFragment);
        _depth = Shader::FromSource("shadow depth", kDepthVertex, kDepthFragment);
        if (!_lit.IsValid() || !_depth.IsValid()) {
            Log::Error("[Renderer] 3D drawing is off: its shaders did not build");
            _failed = true;
            return false;
        }
    }
    // Rebuilt when the drawable size changes. A failed Create leaves width 0, so the next frame
    // tries again, while a fallback target without multisampling is valid and is kept.
    if (_scene.Width() != width || _scene.Height() != height || !_scene.IsValid()) {
        _scene = RenderTarget::Create(width, height, RenderTarget::Kind::ColourWithDepth, _samples);
        if (!_scene.IsValid() && _samples > 1) {
            Log::Warning("[Renderer] No multisampled target; drawing without smoothing the edges");
            _scene = RenderTarget::Create(width, height, RenderTarget::Kind::ColourWithDepth, 1);
        }
    }
    if (_shadowSize > 0 && _shadow.Width() != _shadowSize) {
        _shadow = RenderTarget::Create(_shadowSize, _shadowSize, RenderTarget::Kind::DepthOnly);
        // The lit shader reads the map through a sampler2DShadow, which needs comparison mode on
        // the texture. A failed shadow map does not fail Prepare; Render then draws without
        // shadows.
        if (_shadow.IsValid()) _shadow.GetTexture().SetDepthCompare(true);
    }
    return _scene.IsValid();
}

// Rebuilds both lists from scratch. The items hold raw mesh and material pointers, so they are
// meant for the frame that gathered them.
void Renderer::Collect(const glm::vec3& cameraPosition) {
    _opaque.clear();
    _translucent.clear();
    SceneManager::ForEachObject([&](GameObject& object) {
        const std::vector<MeshRenderer*> renderers = object.GetComponents<MeshRenderer>();
        if (renderers.empty()) return true;
        glm::mat4 model(1.0f);
        bool haveModel = false;
        for (const MeshRenderer* renderer : renderers) {
            // Renderers that belong to a batch are left out here. The mesh is dereferenced without
            // a check below, so ShouldDraw has to rule out a missing one.
            if (renderer->Batch() != nullptr || !renderer->ShouldDraw()) continue;
            if (!haveModel) {
                model = object.WorldMatrix();
                haveModel = true;
            }
            const Mesh& mesh = *renderer->GetMesh();
            const glm::vec3 centre =
                glm::vec3(model * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
            // The longest matrix column is the largest axis scale, so the sphere still encloses a
            // mesh scaled unevenly. A 2x2x2 box scaled by (1, 3, 2) has half-diagonal 1.73 and
            // gets radius 5.2.
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            const float radius = 0.5f * glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * scale;
            const float distance = glm::length(centre - cameraPosition);
            for (std::size_t i = 0; i < mesh.SubMeshes().size(); ++i) {
                const Material* material = renderer->MaterialFor(i).get();
                DrawItem item{&mesh, i, material, model, distance, centre, radius};
                if (material != nullptr && material->IsTranslucent()) {
                    _translucent.push_back(item);
                } else {
                    _opaque.push_back(item);
                }
            }
        }
        return true;
    });
    // Farthest first, because blending needs what lies behind to be drawn already. Submeshes of
    // one mesh share a distance, and the stable sort keeps their order.
    std::stable_sort(_translucent.begin(), _translucent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Builds an orthographic light view around eight points: where the four screen corners meet the
// ground, and the same points raised by kTallest.
glm::mat4 Renderer::FitShadow(const Camera& camera, const glm::vec3& lightDirection) const {
    // The part of the ground the camera sees, up to the height of the tallest things on it.
    constexpr float kReach = 60.0f;
    constexpr float kTallest = 4.0f;
    std::vector<glm::vec3> points;
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const glm::vec2& corner : corners) {
        const Ray ray = camera.ViewportPointToRay(corner);
        std::optional<float> along = Plane::Ground().Raycast(ray);
        // A ray that misses the ground, or hits it too far off, stops at kReach and is then
        // dropped to height 0. A hit 100 units away is thus cut to 60.
        float distance = along ? std::min(*along, kReach) : kReach;
        glm::vec3 point = ray.GetPoint(distance);
        point.y = 0.0f;
        points.push_back(point);
        points.push_back(point + glm::vec3(0.0f, kTallest, 0.0f));
    }
    glm::vec3 centre(0.0f);
    for (const glm::vec3& point : points) centre += point;
    centre /= static_cast<float>(points.size());
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses the z axis instead.
    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(centre - lightDirection * 50.0f, centre, up);
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const glm::vec3& point : points) {
        const glm::vec3 inView(view * glm::vec4(point, 1.0f));
        low = glm::min(low, inView);
        high = glm::max(high, inView);
    }
    // Snap to whole texels so the shadows do not crawl while the camera pans.
    const float size = std::max(high.x - low.x, high.y - low.y);
    // World size of one shadow texel: a box 81.92 units wide on a 2048 map gives 0.04.
    const float texel = size / static_cast<float>(std::max(1, _shadowSize));
    if (texel > 0.0f) {
        low.x = std::floor(low.x / texel) * texel;
        low.y = std::floor(low.y / texel) * texel;
    }
    // The light looks down negative z, so depths are negated. Points between z -40 and -60 give a
    // near plane of 10 and a far plane of 65; the extra 30 units toward the light take in casters
    // standing outside the fitted box.
    const glm::mat4 projection =
        glm::ortho(low.x, low.x + size, low.y, low.y + size, -high.z - 30.0f, -low.z + 5.0f);
    return projection * view;
}

// Draws opaque items without a view test, since something off screen can still throw a shadow into
// view. Translucent items cast none.
void Renderer::DrawShadows(const glm::mat4& lightViewProjection) {
    _shadow.Bind();
    // The clear only reaches what the depth mask lets through.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, against surfaces
    // shadowing themselves. It is switched off again below so the scene pass is not shifted.
    glPolygonOffset(1.5f, 3.0f);
    _depth.Use();
    _depth.Set("uLightViewProjection", lightViewProjection);
    for (const DrawItem& item : _opaque) {
        if (item.material != nullptr && !item.material->castsShadows) continue;
        _depth.Set("uModel", item.model);
        item.mesh->Draw(item.subMesh);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Expects the lit shader to be in use with its per-frame uniforms already set.
void Renderer::Draw(const DrawItem& item) {
    static const Material fallback;
    const Material& material = item.material != nullptr ? *item.material : fallback;
    _lit.Set("uModel", item.model);
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where
    // the plain model matrix would tilt them.
    _lit.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(item.model))));
    _lit.Set("uColour", material.colour);
    _lit.Set("uEmissive", material.emissive);
    _lit.Set("uSpecular", material.specular);
    // The shader raises a value that may be 0 to this power, and GLSL leaves pow(0, 0) undefined.
    _lit.Set("uShininess", std::max(1.0f, material.shininess));
    item.mesh->Draw(item.subMesh);
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(item.mesh->SubMeshes()[item.subMesh].indexCount / 3);
}

// Works on signed distances, so the planes must be normalised. With radius 2, a centre 1.5 outside
// a plane is kept and one 2.5 outside is culled. Near the corners of the view a sphere may be kept
// though nothing of it shows.
bool Renderer::OutOfView(const DrawItem& item, const glm::vec4 (&planes)[6]) {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), item.centre) + plane.w < -item.radius) return true;
    }
    return false;
}

void Renderer::DrawScene(const Camera& camera, const Light* light, const glm::mat4& lightViewProjection,
                         bool shadows) {
    _scene.Bind();
    glDepthMask(GL_TRUE);
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // The camera's frame is mirrored against GL's eye space, which turns the winding round.
    glFrontFace(GL_CW);

    static const Light defaults;
    // Without a Light, colours and fog come from a default one and the direction is the fixed
    // slant below.
    const Light& sun = light != nullptr ? *light : defaults;
    const glm::vec3 direction =
        light != nullptr ? light->Direction() : glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // The six sides of the view, each as (normal, offset) pointing inwards.
    const glm::mat4 m = glm::transpose(viewProjection);
    // Transposing makes m[i] a row of the matrix. A point is inside when -w <= x <= w, so row 3
    // plus or minus row 0 gives the left and right planes; y and z work alike.
    glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Dividing by the normal's length turns the plane equation into a distance in world units,
    // which OutOfView compares with the radius.
    for (glm::vec4& plane : planes) plane /= std::max(1e-6f, glm::length(glm::vec3(plane)));
    _lit.Use();
    _lit.Set("uViewProjection", viewProjection);
    _lit.Set("uLightViewProjection", lightViewProjection);
    _lit.Set("uLightDirection", direction);
    _lit.Set("uLightColour", sun.colour * sun.intensity);
    _lit.Set("uAmbientSky", sun.ambientSky);
    _lit.Set("uAmbientGround", sun.ambientGround);
    _lit.Set("uShadowStrength", shadows ? std::clamp(sun.shadowStrength, 0.0f, 1.0f) : 0.0f);
    _lit.Set("uCameraPosition", camera.Position());
    _lit.Set("uFogColour", sun.fogColour);
    _lit.Set("uFogDensity", std::max(0.0f, sun.fogDensity));
    if (shadows) _shadow.GetTexture().Bind(1);
    _lit.Set("uShadowMap", 1);
    // The map's width is 0 when it was never made, hence the lower bound of 1 on the divisor.
    _lit.Set("uShadowTexel", glm::vec2(1.0f / static_cast<float>(std::max(1, _shadow.Width()))));
    _lit.Set("uNormalOffset", shadows ? 0.02f : 0.0f);

    // Holds for the whole pass when shadows are off; otherwise each item sets its own value from
    // its material, and items without a material receive shadows.
    _lit.Set("uShadows", shadows ? 1 : 0);
    for (const DrawItem& item : _opaque) {
        if (OutOfView(item, planes)) {
            ++_stats.culled;
            continue;
        }
        if (shadows) _lit.Set("uShadows", item.material == nullptr || item.material->receivesShadows ? 1 : 0);
        Draw(item);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent items still test against opaque depth but write none, so they do not hide one
    // another.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : _translucent) {
        if (OutOfView(item, planes)) {
            ++_stats.culled;
            continue;
        }
        if (shadows) _lit.Set("uShadows", item.material == nullptr || item.material->receivesShadows ? 1 : 0);
        Draw(item);
        ++_stats.translucent;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Puts winding back to GL's default for the passes that follow.
    glFrontFace(GL_CCW);
    _scene.Resolve();
}

void Renderer::Render(int width, int height) {
    // Cleared before the early return, so a frame that draws nothing reports zeros.
    _stats = Stats();
    Camera* camera = Camera::Main();
    if (camera == nullptr || width <= 0 || height <= 0 || !Prepare(width, height)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        // A negative viewport size is a GL error, so it is raised to 0.
        glViewport(0, 0, std::max(0, width), std::max(0, height));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    camera->SetPixelSize(width, height);
    const Light* light = Light::Main();
    // Must come before Collect, which reads each renderer's batch to decide what to skip.
    StaticBatch::RebuildAll();
    Collect(camera->Position());

    // FitShadow below dereferences the light, so the null test here is required as well as the map
    // being valid.
    const bool shadows =
        _shadowSize > 0 && _shadow.IsValid() && light != nullptr && light->shadowStrength > 0.0f;
    glm::mat4 lightViewProjection(1.0f);
    if (shadows) {
        lightViewProjection = FitShadow(*camera, light->Direction());
        DrawShadows(lightViewProjection);
    }
    DrawScene(*camera, light, lightViewProjection, shadows);

    // Half the vertical field of view as a tangent: 60 degrees gives 0.577, and an aspect of 16:9
    // makes the horizontal one 1.026. The clamp stays clear of 180 degrees, where the tangent
    // blows up.
    const float tanY = std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 170.0f)) * 0.5f);
    _post.Apply(_scene.GetTexture(), width, height, PostEffects::Main(),
                glm::vec2(tanY * camera->Aspect(), tanY));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
