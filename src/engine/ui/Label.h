#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutSource.h"
#include "engine/ui/text/TextLayoutResult.h"
#include "engine/ui/text/TextSettings.h"

namespace engine::ui {

// A rich-text label laid out in its rectangle. Its colour is the base colour of the text (tags may
// override it); its alpha fades everything. maxVisibleCharacters reveals text a character at a
// time. The layout is computed on demand and kept until the text, settings, colour or size change.
class Label : public Graphic, public LayoutSource {
public:
    Label();

    void SetText(std::string text);
    const std::string& Text() const { return _text; }

    const TextSettings& Settings() const { return _settings; }
    void SetSettings(TextSettings settings);
    void SetFontSize(float size);
    void SetAlignment(TextAlign align, TextVAlign valign = TextVAlign::Top);
    void SetWrap(bool wrap);
    void SetLanguage(std::string language);
    void SetSmallCaps(bool smallCaps);

    // -1 shows every character; otherwise the first n characters (as the layout counts them).
    int maxVisibleCharacters = -1;

    // The layout in the current rectangle (laid out again when something changed).
    const TextLayoutResult& Layout() const;
    // Lays out at once even when nothing seems to have changed (after a language's font changes).
    void ForceLayout();
    int CharacterCount() const { return Layout().characterCount; }
    int LineCount() const { return Layout().lineCount; }
    // The line of the character, -1 when out of range.
    int CharacterLine(int characterIndex) const;
    // The size the text wants when at most maxWidth wide (<= 0: one line per paragraph).
    Vec2 GetPreferredSize(float maxWidth) const;

    void Draw(UiDrawList& list, float alpha) const override;
    float PreferredSize(int axis) const override;

private:
    // The text or its settings changed: both caches are stale.
    void Invalidate();
    TextSettings EffectiveSettings() const;

    std::string _text;
    TextSettings _settings;
    // Cache of the last layout and what it was made from.
    mutable TextLayoutResult _layout;
    mutable bool _dirty = true;
    mutable float _laidWidth = -1, _laidHeight = -1, _laidPixelScale = -1;
    mutable int _laidPatternSets = -1;
    mutable Color _laidColor{-1, -1, -1, -1};
    // Cache of the last preferred size asked for (layouts ask every frame).
    mutable Vec2 _preferred;
    mutable float _preferredMaxWidth = -1, _preferredPixelScale = -1;
    mutable bool _preferredValid = false;
};

}  // namespace engine::ui
