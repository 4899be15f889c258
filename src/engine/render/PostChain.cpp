/*
 * Turns the rendered scene texture into the picture on the default framebuffer by drawing
 * full-screen triangles. Apply drives it: Prepare builds the shaders once and keeps two bloom
 * targets at a quarter of the screen size, then the bright parts are extracted and blurred between
 * those targets, and one composite pass adds bloom, Panini mapping, colour fringes and vignette.
 * The Panini formula exists both in the shader and on the CPU, where it finds how far the picture
 * has to be scaled so that its corner stays inside the scene.
 */
#include "engine/render/PostChain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A triangle that covers the screen, made from gl_VertexID alone.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBrightFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
out vec4 fragColour;
void main() {
    // Four taps around the pixel: the quarter-size target still sees every source pixel.
    vec3 sum = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
               texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    vec3 colour = sum * 0.25;
    float brightness = max(colour.r, max(colour.g, colour.b));
    float knee = smoothstep(uThreshold, min(uThreshold + 0.25, 1.0), brightness);
    fragColour = vec4(colour * knee, 1.0);
}
)";

// Blurs along one axis per draw, the one uStep points to. The fractional offsets fall between two
// texels, so the folding relies on linear filtering; the weights add up to 1, which keeps the
// overall brightness through repeated passes.
constexpr const char* kBlurFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColour;
void main() {
    // Nine-tap Gaussian folded into five bilinear taps.
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
    sum += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    sum += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColour = vec4(sum, 1.0);
}
)";

// The Panini mapping runs backwards, from a screen pixel to its place in the rectilinear scene,
// and bloom is read at that same place so the glow stays on its source. The vignette uses vUv and
// so stays fixed to the screen. Fringes grow with the cube of the distance from the centre: at
// intensity 1 a corner shifts by 0.0125 of the picture on each axis.
constexpr const char* kCompositeFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform int uPanini;
uniform float uPaniniDistance;
uniform vec2 uPaniniExtent;
uniform vec2 uTanHalfFov;
uniform int uChromatic;
uniform float uChromaticIntensity;
uniform int uBloomOn;
uniform float uBloomIntensity;
uniform float uVignette;
out vec4 fragColour;

vec2 PaniniUv(vec2 uv) {
    vec2 p = (uv * 2.0 - 1.0) * uPaniniExtent;
    float d = uPaniniDistance;
    float k = p.x * p.x / ((d + 1.0) * (d + 1.0));
    float discriminant = k * k * d * d - (k + 1.0) * (k * d * d - 1.0);
    float c = (-k * d + sqrt(max(discriminant, 0.0))) / (k + 1.0);
    float s = (d + 1.0) / (d + c);
    vec2 rect = vec2(p.x / s, p.y / s) / c;
    return rect / uTanHalfFov * 0.5 + 0.5;
}

void main() {
    vec2 uv = uPanini != 0 ? PaniniUv(vUv) : vUv;
    vec3 colour;
    if (uChromatic != 0) {
        vec2 fromCentre = uv - 0.5;
        vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uChromaticIntensity * 0.05;
        colour = vec3(texture(uScene, uv + shift).r, texture(uScene, uv).g, texture(uScene, uv - shift).b);
    } else {
        colour = texture(uScene, uv).rgb;
    }
    if (uBloomOn != 0) colour += texture(uBloom, uv).rgb * uBloomIntensity;
    vec2 edge = vUv - 0.5;
    colour *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(edge, edge) * 2.0);
    // A gentle shoulder instead of a hard clip where the glow piles up.
    colour = colour / (1.0 + max(colour - 0.85, 0.0) * 0.6);
    fragColour = vec4(colour, 1.0);
}
)";

}  // namespace

PostChain::~PostChain() {
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
}

// Has to stay the same formula as PaniniUv in the composite shader, or the fit is worked out for a
// different picture. With d = 1 and x = 1, k is 0.25, c is 0.6 and s is 1.25, so x becomes 1.333;
// with d = 0 a point maps to itself.
glm::vec2 PostChain::PaniniToRectilinear(const glm::vec2& panini, float d) {
    const float k = panini.x * panini.x / ((d + 1.0f) * (d + 1.0f));
    const float discriminant = k * k * d * d - (k + 1.0f) * (k * d * d - 1.0f);
    const float c = (-k * d + std::sqrt(std::max(discriminant, 0.0f))) / (k + 1.0f);
    const float s = (d + 1.0f) / (d + c);
    return glm::vec2(panini.x / s, panini.y / s) / c;
}

float PostChain::PaniniFitScale(float distance, const glm::vec2& tanHalfFov) {
    // The largest scale whose corner still lands inside the picture; the mapping grows with the scale.
    auto fits = [&](float scale) {
        const glm::vec2 rect = PaniniToRectilinear(tanHalfFov * scale, distance);
        return rect.x <= tanHalfFov.x && rect.y <= tanHalfFov.y;
    };
    float low = 0.05f;
    float high = 1.0f;
    if (fits(high)) return high;
    // Bisection: low moves only to scales that passed the test, so the result errs to the small
    // side. For distance 1 and a horizontal tangent of 4/3 it closes in on 0.75, because 4/3 *
    // 0.75 = 1 maps back to 4/3.
    for (int step = 0; step < 30; ++step) {
        const float middle = 0.5f * (low + high);
        if (fits(middle)) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

bool PostChain::Prepare(int width, int height) {
    if (_failed) return false;
    if (!_prepared) {
        _bright = Shader::FromSource("bloom bright pass", kFullScreenVertex, kBrightFragment);
        _blur = Shader::FromSource("bloom blur", kFullScreenVertex, kBlurFragment);
        _composite = Shader::FromSource("post composite", kFullScreenVertex, kCompositeFragment);
        glGenVertexArrays(1, &_vao);
        // Set before the check: together with _failed it makes a broken build get tried and logged
        // once, not on every call.
        _prepared = true;
        if (!_bright.IsValid() || !_blur.IsValid() || !_composite.IsValid()) {
            Log::Error("[PostChain] The screen effects are off: their shaders did not build");
            _failed = true;
            return false;
        }
    }
    const int bloomWidth = std::max(1, width / 4);
    const int bloomHeight = std::max(1, height / 4);
    // Both targets share one size, so checking the first is enough; they are remade only when the
    // quarter size changes, for example to 480 by 270 for a 1920 by 1080 screen.
    if (_bloomA.Width() != bloomWidth || _bloomA.Height() != bloomHeight) {
        _bloomA = RenderTarget::Create(bloomWidth, bloomHeight, RenderTarget::Kind::Colour);
        _bloomB = RenderTarget::Create(bloomWidth, bloomHeight, RenderTarget::Kind::Colour);
    }
    return _bloomA.IsValid() && _bloomB.IsValid();
}

void PostChain::Apply(const Texture& scene, int width, int height, const PostEffects* effects,
                      const glm::vec2& tanHalfFov) {
    const bool ready = Prepare(width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // The triangle has no attributes, but a core profile still refuses to draw without a bound
    // vertex array.
    if (_vao != 0) glBindVertexArray(_vao);

    const bool bloom =
        ready && effects != nullptr && effects->bloom.active && effects->bloom.intensity > 0.0f;
    if (bloom) {
        _bloomA.Bind();
        _bright.Use();
        scene.Bind(0);
        _bright.Set("uSource", 0);
        _bright.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height)));
        _bright.Set("uThreshold", std::clamp(effects->bloom.threshold, 0.0f, 1.0f));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        _blur.Use();
        _blur.Set("uSource", 0);
        const glm::vec2 texel(1.0f / static_cast<float>(_bloomA.Width()),
                              1.0f / static_cast<float>(_bloomA.Height()));
        // Each pass goes from A to B horizontally and back to A vertically, so no target is
        // sampled while it is drawn into and the result ends in A, where the composite reads it.
        // The second pass doubles the step for a wider glow.
        for (int pass = 0; pass < 2; ++pass) {
            const float spread = 1.0f + static_cast<float>(pass);
            _bloomB.Bind();
            _bloomA.GetTexture().Bind(0);
            _blur.Set("uStep", glm::vec2(texel.x * spread, 0.0f));
            glDrawArrays(GL_TRIANGLES, 0, 3);
            _bloomA.Bind();
            _bloomB.GetTexture().Bind(0);
            _blur.Set("uStep", glm::vec2(0.0f, texel.y * spread));
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!ready) {
        glBindVertexArray(0);
        glDepthMask(GL_TRUE);
        return;
    }
    _composite.Use();
    scene.Bind(0);
    _composite.Set("uScene", 0);
    _bloomA.GetTexture().Bind(1);
    _composite.Set("uBloom", 1);
    // A keeps old contents when bloom is off, so this switch is what keeps them out of the
    // picture.
    _composite.Set("uBloomOn", bloom ? 1 : 0);
    _composite.Set("uBloomIntensity", bloom ? effects->bloom.intensity : 0.0f);
    const bool panini =
        effects != nullptr && effects->paniniProjection.active && effects->paniniProjection.distance > 0.0f;
    _composite.Set("uPanini", panini ? 1 : 0);
    if (panini) {
        const float distance = std::clamp(effects->paniniProjection.distance, 0.0f, 1.0f);
        const float fit = PaniniFitScale(distance, tanHalfFov);
        const float crop = std::clamp(effects->paniniProjection.cropToFit, 0.0f, 1.0f);
        _composite.Set("uPaniniDistance", distance);
        // Crop blends between the full extent and the fitted one: with fit 0.75 and crop 0.5 the
        // factor is 0.875.
        _composite.Set("uPaniniExtent", tanHalfFov * (1.0f + (fit - 1.0f) * crop));
        _composite.Set("uTanHalfFov", tanHalfFov);
    }
    const bool chromatic = effects != nullptr && effects->chromaticAberration.active;
    _composite.Set("uChromatic", chromatic ? 1 : 0);
    _composite.Set("uChromaticIntensity",
                   chromatic ? std::clamp(effects->chromaticAberration.intensity, 0.0f, 1.0f) : 0.0f);
    _composite.Set("uVignette", effects != nullptr ? std::clamp(effects->vignette, 0.0f, 1.0f) : 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    // Depth clears obey this mask too, so it has to be on again before the next frame. Depth test,
    // blending and culling stay off; whoever draws next sets what it needs.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
