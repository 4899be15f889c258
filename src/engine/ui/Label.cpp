/*
 * Lays text out in the label's rectangle and draws the result as glyph and strike-through quads.
 * Setters only mark the caches stale; the work happens when Layout or GetPreferredSize is next
 * asked, both of which start from EffectiveSettings. Layout and preferred size are cached
 * separately, since one depends on the actual rectangle and the other on a width limit. Draw
 * applies fading and the state tint afterwards, so neither causes a new layout.
 */
#include "engine/ui/Label.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/text/Hyphenator.h"
#include "engine/ui/text/TextLayouter.h"

namespace engine::ui {

// Text lets the pointer through to what lies beneath unless the owner turns this on.
Label::Label() { raycastTarget = false; }

void Label::SetText(std::string text) {
    // Setting the same text again, as code that runs every frame may do, keeps both caches.
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void Label::SetSettings(TextSettings settings) {
    _settings = std::move(settings);
    Invalidate();
}

void Label::SetFontSize(float size) {
    _settings.fontSize = size;
    Invalidate();
}

void Label::SetAlignment(TextAlign align, TextVAlign valign) {
    _settings.align = align;
    _settings.valign = valign;
    Invalidate();
}

void Label::SetWrap(bool wrap) {
    _settings.wrap = wrap;
    Invalidate();
}

void Label::SetLanguage(std::string language) {
    _settings.language = std::move(language);
    Invalidate();
}

void Label::SetSmallCaps(bool smallCaps) {
    _settings.base.smallCaps = smallCaps;
    Invalidate();
}

void Label::Invalidate() {
    _dirty = true;
    _preferredValid = false;
}

// Works on a copy, so the stored settings stay as the caller gave them while colour, base size and
// pixel scale are filled in from the label and its canvas.
TextSettings Label::EffectiveSettings() const {
    TextSettings settings = _settings;
    settings.base.color = {color.r, color.g, color.b, 1.0f};  // alpha applies when drawing
    settings.base.size = settings.fontSize;
    const RectTransform* rect = rectTransform();
    const Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    // Without a root canvas the pixel scale from the stored settings stays in force.
    if (canvas) settings.pixelScale = canvas->TextPixelScale();
    return settings;
}

const TextLayoutResult& Label::Layout() const {
    const RectTransform* rect = rectTransform();
    const Vec2 size = rect ? rect->Size() : Vec2{0, 0};
    const TextSettings settings = EffectiveSettings();
    const Color base = settings.base.color;
    // Patterns that came in since the last layout may hyphenate this text now.
    const int patternSets = Hyphenator::LoadedCount();
    // The rectangle, the canvas scale and the public `color` can change without any setter being
    // called, so their values are compared with those of the last layout. Alpha was set to 1 in
    // `base`, so fading a label does not lay it out again.
    if (_dirty || size.x != _laidWidth || size.y != _laidHeight || settings.pixelScale != _laidPixelScale ||
        !(base == _laidColor) || patternSets != _laidPatternSets) {
        _layout = TextLayouter::Layout(_text, settings, size.x, size.y);
        _laidPatternSets = patternSets;
        _laidWidth = size.x;
        _laidHeight = size.y;
        _laidPixelScale = settings.pixelScale;
        _laidColor = base;
        _dirty = false;
    }
    return _layout;
}

void Label::ForceLayout() {
    // Needed first: Layout compares only the inputs it remembers and would otherwise return the
    // cached result. It drops the cached preferred size as well.
    Invalidate();
    Layout();
}

int Label::CharacterLine(int characterIndex) const {
    const TextLayoutResult& layout = Layout();
    if (characterIndex < 0 || characterIndex >= static_cast<int>(layout.characterLines.size())) return -1;
    return layout.characterLines[static_cast<std::size_t>(characterIndex)];
}

Vec2 Label::GetPreferredSize(float maxWidth) const {
    const TextSettings settings = EffectiveSettings();
    // One answer is kept, for the last width asked; a different width replaces it. Colour is not
    // compared, as it does not alter the size.
    if (!_preferredValid || maxWidth != _preferredMaxWidth || settings.pixelScale != _preferredPixelScale) {
        _preferred = TextLayouter::PreferredSize(_text, settings, maxWidth);
        _preferredMaxWidth = maxWidth;
        _preferredPixelScale = settings.pixelScale;
        _preferredValid = true;
    }
    return _preferred;
}

float Label::PreferredSize(int axis) const {
    // Width is asked without a limit, so it is that of the unwrapped paragraphs.
    if (axis == 0) return GetPreferredSize(0).x;
    const RectTransform* rect = rectTransform();
    const float width = rect ? rect->Size().x : 0.0f;
    // A wrapped text's height depends on the current width, so the width must be settled before
    // this is asked. Without wrapping no limit is passed.
    return GetPreferredSize(_settings.wrap ? width : 0.0f).y;
}

void Label::Draw(UiDrawList& list, float alpha) const {
    const RectTransform* rect = rectTransform();
    if (!rect || _text.empty()) return;
    const TextLayoutResult& layout = Layout();
    const glm::mat4 toCanvas = rect->LocalToCanvas();
    const Rect box = rect->GetRect();
    // The label's own alpha joins the groups' alpha here, because it was left out of the layout
    // colours.
    const float fade = alpha * color.a;
    const Color tint = stateTint;
    // With a box from y = 0 to 50, a quad 5 below the top and 12 high is placed at y = 50 - 5 - 12
    // = 33.
    const float top = box.y + box.h;
    // Layout quads run from the box's top-left corner downwards; the canvas runs upwards.
    auto place = [&](const Rect& q) { return Rect{box.x + q.x, top - q.y - q.h, q.w, q.h}; };
    for (const LaidGlyph& glyph : layout.glyphs) {
        // Indices count from 0, so a limit of 3 shows characters 0, 1 and 2. Skipping rather than
        // stopping means the glyphs need not be in character order.
        if (maxVisibleCharacters >= 0 && glyph.charIndex >= maxVisibleCharacters) continue;
        const UiDrawList::TextureRef texture =
            glyph.isSprite ? UiDrawList::TextureRef{UiDrawList::TextureRef::Kind::Icons, 0}
                           : UiDrawList::TextureRef{UiDrawList::TextureRef::Kind::Glyphs, glyph.atlasPage};
        list.AddQuad(toCanvas, place(glyph.quad), glyph.uv, (glyph.color * tint).Faded(fade), texture);
    }
    // A strike-through belongs to the finished text; while characters are being revealed it waits.
    if (maxVisibleCharacters >= 0 && maxVisibleCharacters < layout.characterCount) return;
    for (std::size_t i = 0; i < layout.strikeLines.size(); ++i) {
        const Color c = i < layout.strikeColors.size() ? layout.strikeColors[i] : color;
        list.AddQuad(toCanvas, place(layout.strikeLines[i]), {0, 0, 1, 1}, (c * tint).Faded(fade), {});
    }
}

}  // namespace engine::ui
