/*
 * Draws the canvases with OpenGL in their draw order. For each canvas Render rebuilds the layout,
 * and Draw then collects quads into _list, brings the atlas textures up to date, streams the
 * geometry and issues a draw call per visible batch. The order matters: layout settles the
 * rectangles, and building can add glyphs that must be uploaded before drawing. Shader, buffers
 * and white texture are made on first use and shared by the canvases, while stored version numbers
 * keep unchanged atlas pages from being uploaded again. A GL context must be current when
 * rendering and when the buffers are deleted.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/IconAtlas.h"

namespace engine::ui {

namespace {

// The attribute locations 0, 1 and 2 must match the pointers set in EnsureResources.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Glyph pages hold coverage only: the colour comes from the vertex.
constexpr const char* kFragmentSource = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uCoverage;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColor;
}
)";

void Collect(const GameObject& object, float parentAlpha, UiDrawList& list) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    float alpha = parentAlpha;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores its
        // parents starts again from 1.
        alpha = (group->ignoreParentGroups ? 1.0f : alpha) * std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.0f) return;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) graphic->Draw(list, alpha);
    }
    const RectMask* mask = object.GetComponent<RectMask>();
    const RectTransform* rect = RectTransform::Of(object);
    const bool clips = mask && mask->Enabled() && rect;
    // Pushed after the object's own graphics, so the mask clips its children only, and popped
    // under the same condition to keep the stack balanced.
    if (clips) list.PushClip(rect->CanvasRect());
    for (const GameObject* child : object.Children()) Collect(*child, alpha, list);
    if (clips) list.PopClip();
}

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void UiRenderer::Build(const Canvas& canvas, UiDrawList& list) { Collect(canvas.gameObject(), 1.0f, list); }

bool UiRenderer::EnsureResources() {
    // After one failed build the answer stays false, so the shader is not compiled and the error
    // not logged again every frame.
    if (_failed) return false;
    if (_shader.IsValid()) return true;
    _shader = Shader::FromSource("UiRenderer", kVertexSource, kFragmentSource);
    if (!_shader.IsValid()) {
        _failed = true;
        Log::Error("[UiRenderer] The interface shader did not build; the interface is not drawn");
        return false;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = Texture::Blank(1, 1, Texture::Format::Rgba8);
    _white.Update(0, 0, 1, 1, white);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The element buffer binding and the attribute layout are recorded in the vertex array, so
    // Render gets them back by binding _vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiDrawList::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiDrawList::Vertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::UploadAtlases() {
    const IconAtlas& icons = IconAtlas::Shared();
    // Uploaded only when the atlas version differs from the last upload; until there is a texture,
    // TextureFor falls back to white.
    if (icons.IsLoaded() && icons.Version() != _iconsVersion && icons.Page().IsValid()) {
        const PixelBuffer& page = icons.Page();
        Texture::Options options;
        options.mipmaps = true;
        _icons = Texture::Blank(page.width, page.height, Texture::Format::Rgba8, options);
        if (page.channels == 4) {
            // Rows go up as they are, top row first, so that v = 0 samples the top of the page.
            _icons.Update(0, 0, page.width, page.height, page.pixels.data());
        } else {
            // Other pages are read as three bytes per pixel and widened; alpha comes from the fill
            // value 255. Pixel 2 takes source bytes 6 to 8 into 8 to 10, and byte 11 stays 255.
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(page.width) * page.height * 4, 255);
            for (std::size_t i = 0, n = static_cast<std::size_t>(page.width) * page.height; i < n; ++i) {
                for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = page.pixels[i * 3 + c];
            }
            _icons.Update(0, 0, page.width, page.height, rgba.data());
        }
        _iconsVersion = icons.Version();
    }
    auto& pages = FontLibrary::Shared().Atlas();
    for (int i = 0; i < static_cast<int>(pages.Pages().size()); ++i) {
        GlyphAtlasPage& page = pages.Page(i);
        auto known = _glyphVersions.find(i);
        if (known != _glyphVersions.end() && known->second == page.version) continue;
        Texture& texture = _glyphPages[i];
        // A page that kept its size reuses its texture, and only the contents are replaced.
        if (!texture.IsValid() || texture.Width() != page.width || texture.Height() != page.height) {
            texture = Texture::Blank(page.width, page.height, Texture::Format::R8);
        }
        texture.Update(0, 0, page.width, page.height, page.alpha.data());
        _glyphVersions[i] = page.version;
        page.dirty = false;
    }
}

// Gives the white texture for a page that has not been uploaded, so the result is never null and
// Draw can bind it unchecked.
const Texture* UiRenderer::TextureFor(const UiDrawList::TextureRef& ref) const {
    switch (ref.kind) {
        case UiDrawList::TextureRef::Kind::White:
            return &_white;
        case UiDrawList::TextureRef::Kind::Icons:
            return _icons.IsValid() ? &_icons : &_white;
        case UiDrawList::TextureRef::Kind::Glyphs: {
            auto found = _glyphPages.find(ref.page);
            return found != _glyphPages.end() ? &found->second : &_white;
        }
    }
    return &_white;
}

void UiRenderer::Render(int width, int height) {
    Screen::SetSize(width, height);
    _lastQuads = 0;
    _lastBatches = 0;
    const std::vector<Canvas*> canvases = Canvas::DrawOrder();
    if (canvases.empty() || !EnsureResources()) return;
    // The 3D renderer leaves its own off-screen viewport behind; the interface covers the window.
    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    _shader.Use();
    _shader.Set("uTexture", 0);
    glBindVertexArray(_vao);
    for (Canvas* canvas : canvases) {
        if (RectTransform* rect = canvas->gameObject().GetComponent<RectTransform>()) {
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        Draw(*canvas, width, height);
    }
    glBindVertexArray(0);
    // The last batch may have left the scissor on, which would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    // glClear obeys the depth mask, so leaving it off would keep later depth clears from working.
    glDepthMask(GL_TRUE);
}

void UiRenderer::Draw(const Canvas& canvas, int width, int height) {
    _list.Clear();
    Build(canvas, _list);
    if (_list.Batches().empty()) return;
    UploadAtlases();  // after building: laying out text may have added glyphs
    // The scene's depth stays in its own render target, so in-map labels draw over the scene too.
    const bool world = canvas.renderMode == Canvas::RenderMode::WorldSpace;
    glDisable(GL_DEPTH_TEST);
    _shader.Set("uMatrix", canvas.CanvasToClip());
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Replaces the whole store, so the same two buffers can serve each canvas in turn while
    // earlier draws keep their data.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_list.Vertices().size() * sizeof(UiDrawList::Vertex)),
                 _list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_list.Indices().size() * sizeof(std::uint32_t)),
                 _list.Indices().data(), GL_STREAM_DRAW);
    for (const UiDrawList::Batch& batch : _list.Batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clip) {
            // Canvas units to drawable pixels; GL's scissor counts from the bottom-left, as the canvas does.
            Rect pixels = *batch.clip;
            if (!world) {
                const float scale = canvas.ScaleFactor();
                pixels = {pixels.x * scale, pixels.y * scale, pixels.w * scale, pixels.h * scale};
            } else {
                const auto a = canvas.CanvasToScreen({pixels.x, pixels.y});
                const auto b = canvas.CanvasToScreen({pixels.x + pixels.w, pixels.y + pixels.h});
                // No screen position for a corner means the clip cannot be placed, so the batch is
                // left out.
                if (!a || !b) continue;
                const float h = static_cast<float>(height);
                // Screen y counts from the top, so it is flipped: with height 600 and corners at y
                // 400 and 300, the box starts 200 up and is 100 tall.
                pixels = {std::min(a->x, b->x), h - std::max(a->y, b->y), std::abs(b->x - a->x),
                          std::abs(b->y - a->y)};
            }
            // Rounded outwards so partly covered pixels stay: x 10.4 with width 5.2 gives 10 to
            // 16. Clamping keeps the box within the window.
            const int x0 = std::clamp(static_cast<int>(std::floor(pixels.x)), 0, width);
            const int y0 = std::clamp(static_cast<int>(std::floor(pixels.y)), 0, height);
            const int x1 = std::clamp(static_cast<int>(std::ceil(pixels.x + pixels.w)), 0, width);
            const int y1 = std::clamp(static_cast<int>(std::ceil(pixels.y + pixels.h)), 0, height);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const Texture* texture = TextureFor(batch.texture);
        texture->Bind(0);
        _shader.Set("uCoverage", batch.texture.kind == UiDrawList::TextureRef::Kind::Glyphs ? 1 : 0);
        // The last argument is a byte offset into the bound index buffer: firstIndex 12 means byte
        // 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++_lastBatches;
    }
    // Counts the whole list, including quads of batches skipped above, unlike _lastBatches.
    _lastQuads += _list.QuadCount();
}

}  // namespace engine::ui
