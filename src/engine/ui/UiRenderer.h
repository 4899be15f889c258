#pragma once

#include <map>
#include <memory>

#include "engine/render/Gl.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Canvas;

// Draws the canvases over the 3D scene, lowest sortingOrder first: each canvas's quads (images,
// 9-slices, glyphs of the text atlases, strike-through bars) in a few batches, clipped by scissor
// where masks ask for it. Uploads the icon atlas and the glyph pages when they change. GLES 3.0;
// needs the GL context current. Building the quads needs no GPU (Build).
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Sets Screen's size, brings every canvas's layout up to date and draws them.
    void Render(int width, int height);

    // The quads of one canvas in draw order (layout as it stands).
    static void Build(const Canvas& canvas, UiDrawList& list);

    // Quads drawn by the last Render (tests and statistics).
    std::size_t LastQuadCount() const { return _lastQuads; }
    std::size_t LastBatchCount() const { return _lastBatches; }

private:
    bool EnsureResources();
    void UploadAtlases();
    const Texture* TextureFor(const UiDrawList::TextureRef& ref) const;
    void Draw(const Canvas& canvas, int width, int height);

    Shader _shader;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ibo = 0;
    bool _failed = false;
    Texture _white;
    Texture _icons;
    int _iconsVersion = -1;
    std::map<int, Texture> _glyphPages;
    std::map<int, int> _glyphVersions;
    UiDrawList _list;
    std::size_t _lastQuads = 0;
    std::size_t _lastBatches = 0;
};

}  // namespace engine::ui
