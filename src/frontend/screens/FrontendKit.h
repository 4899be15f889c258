#pragma once

#include <string>

#include "engine/ui/UiTypes.h"
#include "engine/ui/text/TextSettings.h"
#include "ui/UiStyle.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Label;
class RectTransform;
class Toggle;
}  // namespace ui
}  // namespace engine

// The front end's building blocks on top of UiKit, in the game's shared style: labels that follow the
// language (keyed texts are translated again after every language switch), switches, card toggles,
// round icon buttons and modal layers. Positions are from the parent's top-left corner, y down.
class FrontendKit {
public:
    // A label showing the translation of `key` in whatever language is current.
    static engine::ui::Label& KeyedText(engine::GameObject& parent, const std::string& name,
                                        const std::string& key, float x, float y, float width, float height,
                                        float size = UiStyle::kBodySize,
                                        engine::ui::Color color = UiStyle::kText,
                                        engine::ui::TextAlign align = engine::ui::TextAlign::Left,
                                        engine::ui::TextVAlign valign = engine::ui::TextVAlign::Top);
    // A label whose text code sets (FrontendText::Set keeps its language current).
    static engine::ui::Label& Text(engine::GameObject& parent, const std::string& name, float x, float y,
                                   float width, float height, float size = UiStyle::kBodySize,
                                   engine::ui::Color color = UiStyle::kText,
                                   engine::ui::TextAlign align = engine::ui::TextAlign::Left,
                                   engine::ui::TextVAlign valign = engine::ui::TextVAlign::Top);
    // A light button with a keyed caption, `width` wide, its top-left at (x, y).
    static engine::ui::Button& KeyedButton(engine::GameObject& parent, const std::string& name,
                                           const std::string& key, float x, float y, float width,
                                           float height = UiStyle::kTouchSize);
    // A switch (the off picture with the on picture over it) and its keyed caption to the right, in a row
    // `width` wide and one touch high.
    static engine::ui::Toggle& Switch(engine::GameObject& parent, const std::string& name,
                                      const std::string& key, float x, float y, float width);
    // A card that can be chosen (a tab, a preset): a muted frame, lit while on.
    static engine::ui::Toggle& Card(engine::GameObject& parent, const std::string& name, float x, float y,
                                    float width, float height);
    // A round button showing an icon of the atlas, one touch square.
    static engine::ui::Button& IconButton(engine::GameObject& parent, const std::string& name,
                                          const std::string& icon, float x, float y);
    // The "×" button in a panel's top-right corner.
    static engine::ui::Button& CloseButton(engine::GameObject& panel, const std::string& name);
    // A full-screen modal layer: the dim shade that catches every press, with a framed panel centred on
    // it. Answers the panel.
    static engine::GameObject& Modal(engine::GameObject& parent, const std::string& name,
                                     const std::string& titleKey, float width, float height);
    // Bold text for a title.
    static void Bold(engine::ui::Label& label);
    // Anchors a rectangle to the middle of its parent at an offset (x right, y down).
    static void Centre(engine::ui::RectTransform& rect, float x = 0, float y = 0);
};
