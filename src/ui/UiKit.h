#pragma once

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UiTypes.h"
#include "ui/UiStyle.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Slider;
}  // namespace ui
}  // namespace engine

// Builds the common pieces of the in-game interface in the shared style: rectangles placed from the
// parent's top-left corner, labels, pictures, framed panels and touch-sized buttons.
class UiKit {
public:
    // A child with a rectangle whose top-left corner is (x, y) below and right of the parent's, y down.
    static engine::ui::RectTransform& Place(engine::GameObject& parent, const std::string& name, float x,
                                            float y, float width, float height);
    // A child for a layout to place.
    static engine::ui::RectTransform& Child(engine::GameObject& parent, const std::string& name,
                                            float width = 0, float height = 0);
    // A child filling its parent.
    static engine::ui::RectTransform& Fill(engine::GameObject& parent, const std::string& name);

    static engine::ui::Image& AddImage(engine::GameObject& object, const std::string& sprite,
                                       engine::ui::Color tint = engine::ui::Color::White(),
                                       bool sliced = false);
    static engine::ui::Label& AddLabel(engine::GameObject& object, const std::string& text,
                                       float size = UiStyle::kBodySize,
                                       engine::ui::Color color = UiStyle::kText,
                                       engine::ui::TextAlign align = engine::ui::TextAlign::Left,
                                       engine::ui::TextVAlign valign = engine::ui::TextVAlign::Top);

    // A framed panel with a bold title along its top (no title when empty).
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name,
                                     const std::string& title, float x, float y, float width, float height);
    // A light button with a centred caption (the caption's object is named "Text"). The object takes
    // the given name, so scripts and tests find it by that name.
    static engine::ui::Button& Button(engine::GameObject& parent, const std::string& name,
                                      const std::string& text, float width,
                                      float height = UiStyle::kTouchSize);
    // A horizontal slider with a track, a green fill and a round handle, its top-left at (x, y).
    static engine::ui::Slider& Slider(engine::GameObject& parent, const std::string& name, float x, float y,
                                      float width);
    // A dim layer over the whole parent that catches every press behind a modal panel.
    static engine::GameObject& Shade(engine::GameObject& parent);
    // Text set from code on a label that may have been made in another language (a panel kept across
    // scenes): the label takes the current language's breaking and glyphs too.
    static void SetText(engine::ui::Label& label, std::string text);
    static void FollowLanguage(engine::ui::Label& label);
    // The caption label of a button made by Button, or null.
    static engine::ui::Label* ButtonLabel(const engine::ui::Button& button);
};
