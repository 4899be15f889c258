#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// The quads of one frame's interface in canvas space, grouped into batches that share a texture
// and a clip rectangle. Plain data: widgets fill it, the renderer uploads and draws it, tests read
// it. Texture coordinates have v = 0 at the top row of the page.
class UiDrawList {
public:
    // Which page a quad samples: the plain white texel, the icon atlas or a glyph atlas page.
    struct TextureRef {
        enum class Kind { White, Icons, Glyphs };
        Kind kind = Kind::White;
        int page = 0;
        bool operator==(const TextureRef&) const = default;
    };

    struct Vertex {
        float x, y;  // canvas units
        float u, v;
        Color color;
    };

    struct Batch {
        TextureRef texture;
        std::optional<Rect> clip;  // canvas units; none: unclipped
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // A quad given in an object's own space (y up) and mapped to canvas space by `toCanvas`; `uv`
    // is x, y (top-left) and size on the page.
    void AddQuad(const glm::mat4& toCanvas, const Rect& local, const Rect& uv, const Color& color,
                 TextureRef texture);
    // Clipping nests: each push intersects with the rectangle in force.
    void PushClip(const Rect& canvasRect);
    void PopClip();
    std::optional<Rect> CurrentClip() const;

    void Clear();
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<Batch>& Batches() const { return _batches; }
    std::size_t QuadCount() const { return _vertices.size() / 4; }

private:
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch> _batches;
    std::vector<Rect> _clips;
};

}  // namespace engine::ui
