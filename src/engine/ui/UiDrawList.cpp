/*
 * Turns rectangles into canvas-space vertices and indices, and groups them into batches in the
 * order they are added. AddQuad extends the last batch while texture and clip stay the same, so
 * draw order is kept and an interleaved texture starts a new batch. The clip stack decides the
 * rectangle each new quad is drawn under; Clear empties it together with the geometry.
 */
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void UiDrawList::AddQuad(const glm::mat4& toCanvas, const Rect& local, const Rect& uv, const Color& color,
                         TextureRef texture) {
    if (color.a <= 0.0f || local.w == 0.0f || local.h == 0.0f) return;
    const std::optional<Rect> clip = CurrentClip();
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;  // clipped away entirely
    if (_batches.empty() || !(_batches.back().texture == texture) || _batches.back().clip != clip) {
        _batches.push_back(Batch{texture, clip, static_cast<std::uint32_t>(_indices.size()), 0});
    }
    auto corner = [&](float x, float y, float u, float v) {
        const glm::vec4 p = toCanvas * glm::vec4(x, y, 0.0f, 1.0f);
        _vertices.push_back(Vertex{p.x, p.y, u, v, color});
    };
    // Taken before the corners are added: with 4 vertices stored, the indices are 4, 5, 6 and 4,
    // 6, 7.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    // Local y grows upwards while v grows downwards: the top edge takes the top of the uv rectangle.
    corner(local.x, local.y, uv.x, uv.y + uv.h);
    corner(local.Right(), local.y, uv.x + uv.w, uv.y + uv.h);
    corner(local.Right(), local.Bottom(), uv.x + uv.w, uv.y);
    corner(local.x, local.Bottom(), uv.x, uv.y);
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + i);
    _batches.back().indexCount += 6;
}

void UiDrawList::PushClip(const Rect& canvasRect) {
    _clips.push_back(_clips.empty() ? canvasRect : _clips.back().Intersect(canvasRect));
}

void UiDrawList::PopClip() {
    // A pop without a push is ignored.
    if (!_clips.empty()) _clips.pop_back();
}

std::optional<Rect> UiDrawList::CurrentClip() const {
    if (_clips.empty()) return std::nullopt;
    return _clips.back();
}

void UiDrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clips.clear();
}

}  // namespace engine::ui
