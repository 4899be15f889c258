/*
 * Turns a sprite name into textured quads in canvas space. The active sprite (override first) is
 * looked up in the shared icon atlas on each use, so sizing, preferred size and drawing follow a
 * changed name without any cached state here. Draw takes one of four ways: a plain quad when no
 * sprite is found, a cropped quad for Filled, one quad for Simple, and up to nine for Sliced. Each
 * way maps a local rectangle and a matching uv rectangle through the same LocalToCanvas matrix.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/text/IconAtlas.h"

namespace engine::ui {

namespace {

constexpr Rect kWholePage{0, 0, 1, 1};

// The set lives as long as the program and is shared by all images. Draw looks its sprite up on
// every call, so without the set a wrong name would be logged each time.
void WarnUnknownSprite(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Log::Warning("[Image] No sprite named \"" + name + "\" in the icon atlas");
}

}  // namespace

void Image::SetSprite(std::string name) { _sprite = std::move(name); }

const IconSprite* Image::FindSprite() const {
    const std::string& name = ActiveSprite();
    // An empty name is a deliberate plain quad, so it returns before the lookup and is not
    // reported.
    if (name.empty()) return nullptr;
    const IconAtlas& atlas = IconAtlas::Shared();
    const IconSprite* sprite = atlas.Find(name);
    // A miss is reported only once the atlas is loaded; before that it says nothing about the
    // name.
    if (!sprite && atlas.IsLoaded()) WarnUnknownSprite(name);
    return sprite;
}

void Image::SetNativeSize() {
    const IconSprite* sprite = FindSprite();
    RectTransform* rect = rectTransform();
    if (!sprite || !rect) return;
    // Sprite pixels are taken one to one as canvas units; pixelsPerUnit plays no part. Without a
    // sprite or a rectangle the size stays as it was.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(sprite->width));
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(sprite->height));
}

float Image::PreferredSize(int axis) const {
    const IconSprite* sprite = FindSprite();
    // With no sprite there is no natural size to ask for, so a plain quad reports 0 on both axes.
    if (!sprite) return 0.0f;
    return static_cast<float>(axis == 0 ? sprite->width : sprite->height);
}

void Image::Draw(UiDrawList& list, float alpha) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    const glm::mat4 toCanvas = rect->LocalToCanvas();
    Rect r = rect->GetRect();
    const Color tint = (color * stateTint).Faded(alpha);
    const IconSprite* sprite = FindSprite();
    if (!sprite) {
        // Only the width shrinks, so the bar keeps its left edge and empties towards it.
        if (type == Type::Filled) r.w *= std::clamp(fillAmount, 0.0f, 1.0f);
        list.AddQuad(toCanvas, r, kWholePage, tint, {});
        return;
    }
    const UiDrawList::TextureRef icons{UiDrawList::TextureRef::Kind::Icons, 0};
    const Rect uv = sprite->uv;

    if (type == Type::Filled) {
        const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
        // The quad and its uv are cut by the same share, so the sprite is cropped, not squeezed:
        // at 0.25 a 200 wide rectangle shows the left quarter of the sprite in 50 units.
        list.AddQuad(toCanvas, {r.x, r.y, r.w * fill, r.h}, {uv.x, uv.y, uv.w * fill, uv.h}, tint, icons);
        return;
    }
    if (type == Type::Simple) {
        if (preserveAspect && sprite->width > 0 && sprite->height > 0 && r.w > 0 && r.h > 0) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            // The side with room to spare is cut and the image centred along it. A 64x32 sprite
            // has aspect 2: in 300x100 it becomes 200 wide, moved in by 50; in 100x100 it becomes
            // 50 high, moved up by 25.
            if (r.w / r.h > aspect) {
                const float w = r.h * aspect;
                r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
            } else {
                const float h = r.w / aspect;
                r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
            }
        }
        list.AddQuad(toCanvas, r, uv, tint, icons);
        return;
    }

    // Sliced: three columns and three rows; the borders keep their size unless the rectangle is too
    // small for both, in which case they shrink in proportion.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    float left = sprite->borderLeft / ppu, right = sprite->borderRight / ppu;
    float top = sprite->borderTop / ppu, bottom = sprite->borderBottom / ppu;
    // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the middle
    // column has no width left. The second test keeps the division from a zero sum.
    if (left + right > r.w && left + right > 0) {
        const float k = r.w / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > r.h && top + bottom > 0) {
        const float k = r.h / (top + bottom);
        top *= k;
        bottom *= k;
    }
    // At least 1, because both are divisors below.
    const float sw = static_cast<float>(std::max(1, sprite->width));
    const float sh = static_cast<float>(std::max(1, sprite->height));
    const float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};  // upwards
    // The uv cuts use the full borders in sprite pixels, not the shrunken ones, so a squeezed
    // border still shows its whole strip of the sprite.
    float us[4] = {uv.x, uv.x + uv.w * (sprite->borderLeft / sw),
                   uv.x + uv.w * (1 - sprite->borderRight / sw), uv.x + uv.w};
    // v runs downwards: the bottom row of the rectangle takes the bottom of the sprite.
    float vs[4] = {uv.y + uv.h, uv.y + uv.h * (1 - sprite->borderBottom / sh),
                   uv.y + uv.h * (sprite->borderTop / sh), uv.y};
    // A middle shown smaller than it is drawn would be minified, and mipmapping would then blur the
    // borders beside it into the atlas padding. The middle of a 9-slice is plain, so a central strip
    // of the shown size looks the same and stays at full resolution.
    auto narrow = [](float& from, float& to, float shownPixels, float uvPerPixel) {
        // Negative for v, where `from` is the larger value; the sign carried into `cut` moves both
        // ends inwards in either direction.
        const float middle = (to - from) / uvPerPixel;  // signed, in sprite pixels
        const float size = std::abs(middle);
        if (shownPixels <= 0 || shownPixels >= size || size <= 0) return;
        // Half of the surplus goes from each end: a 64 pixel middle shown at 20 loses 22 pixels on
        // either side.
        const float cut = (size - shownPixels) * 0.5f * uvPerPixel * (middle < 0 ? -1.0f : 1.0f);
        from += cut;
        to -= cut;
    };
    // Multiplying by ppu turns the shown canvas units back into sprite pixels, the unit `narrow`
    // compares in.
    narrow(us[1], us[2], (xs[2] - xs[1]) * ppu, uv.w / sw);
    narrow(vs[1], vs[2], (ys[2] - ys[1]) * ppu, uv.h / sh);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Sides without a border and middles squeezed away give empty cells, which add no
            // quad.
            if (cell.w <= 0 || cell.h <= 0) continue;
            // The vs values fall as the rows rise, so the cell starts at vs[row + 1], the smaller
            // one, to get a positive height.
            const Rect cellUv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            list.AddQuad(toCanvas, cell, cellUv, tint, icons);
        }
    }
}

}  // namespace engine::ui
