#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutSource.h"
#include "engine/ui/text/IconSprite.h"

namespace engine::ui {

// A sprite of the icon atlas (or a plain colour when it has none) drawn in its rectangle, tinted
// by its colour. Sliced images keep the sprite's 9-slice borders unstretched; filled images show
// only a share of the sprite from the left (bars and meters).
class Image : public Graphic, public LayoutSource {
public:
    enum class Type { Simple, Sliced, Filled };

    Type type = Type::Simple;
    // Sliced: how many sprite pixels make one canvas unit of border.
    float pixelsPerUnit = 1.0f;
    bool fillCenter = true;
    float fillAmount = 1.0f;  // Filled: 0..1
    // Simple: keep the sprite's proportions inside the rectangle.
    bool preserveAspect = false;

    // The sprite's name in the icon atlas; empty draws a plain quad. An unknown name is logged once
    // and drawn as a plain quad.
    void SetSprite(std::string name);
    const std::string& Sprite() const { return _sprite; }
    // Shown instead of the sprite while not empty (a button's state sprites).
    void SetOverrideSprite(std::string name) { _overrideSprite = std::move(name); }
    const std::string& OverrideSprite() const { return _overrideSprite; }
    // What is drawn: the override sprite when set, else the sprite.
    const std::string& ActiveSprite() const { return _overrideSprite.empty() ? _sprite : _overrideSprite; }
    // The atlas entry, or nullptr.
    const IconSprite* FindSprite() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void Draw(UiDrawList& list, float alpha) const override;
    float PreferredSize(int axis) const override;

private:
    std::string _sprite;
    std::string _overrideSprite;
};

}  // namespace engine::ui
