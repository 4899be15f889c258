/*
 * Assembles interface pieces from scene objects and components. Place creates a child object with
 * a rectangle; Child and Fill go through it, and the builders for panels, buttons, sliders and
 * shades add images, labels and controls on top. What they return is a reference to an object or
 * component in the parent's scene, so callers go on adjusting it there. Labels take their language
 * from HyphenationHook when made, and SetText and FollowLanguage bring an older label up to date
 * later.
 */
#include "ui/UiKit.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "text/HyphenationHook.h"

namespace ui = engine::ui;

ui::RectTransform& UiKit::Place(engine::GameObject& parent, const std::string& name, float x, float y,
                                float width, float height) {
    engine::GameObject& object = parent.GetScene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Both anchors sit on the parent's top-left corner, so sizeDelta is the plain size and does
    // not change with the parent's. The anchored y axis points up, hence the minus: the slider's
    // track, 12 below the top, gets -12.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {x, -y};
    rect.sizeDelta = {width, height};
    return rect;
}

ui::RectTransform& UiKit::Child(engine::GameObject& parent, const std::string& name, float width,
                                float height) {
    return Place(parent, name, 0, 0, width, height);
}

ui::RectTransform& UiKit::Fill(engine::GameObject& parent, const std::string& name) {
    // The zero default size does not matter, since Stretch ties the rectangle to the parent
    // instead.
    ui::RectTransform& rect = Child(parent, name);
    rect.Stretch();
    return rect;
}

ui::Image& UiKit::AddImage(engine::GameObject& object, const std::string& sprite, ui::Color tint,
                           bool sliced) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(sprite);
    image.color = tint;
    if (sliced) image.type = ui::Image::Type::Sliced;
    return image;
}

ui::Label& UiKit::AddLabel(engine::GameObject& object, const std::string& text, float size, ui::Color color,
                           ui::TextAlign align, ui::TextVAlign valign) {
    auto& label = object.AddComponent<ui::Label>();
    ui::TextSettings settings;
    settings.fontSize = size;
    settings.align = align;
    settings.valign = valign;
    // The current language's line breaking and glyph forms: a Japanese text breaks between
    // characters, a German one hyphenates.
    if (!HyphenationHook::Current().empty()) settings.language = HyphenationHook::Current();
    label.SetSettings(settings);
    label.SetText(text);
    label.color = color;
    // Labels take no presses, so a caption does not come between the finger and the button under
    // it.
    label.raycastTarget = false;
    return label;
}

engine::GameObject& UiKit::Panel(engine::GameObject& parent, const std::string& name,
                                 const std::string& title, float x, float y, float width, float height) {
    ui::RectTransform& rect = Place(parent, name, x, y, width, height);
    AddImage(rect.gameObject(), UiStyle::kPanelSprite, ui::Color::White(), true);
    if (!title.empty()) {
        // The title keeps the padding on both sides: a panel 600 wide gives 600 - 2 * 32 = 536 for
        // the text.
        AddLabel(Place(rect.gameObject(), "Title", UiStyle::kPadding, 22, width - 2 * UiStyle::kPadding, 48)
                     .gameObject(),
                 "<b>" + title + "</b>", UiStyle::kTitleSize);
    }
    return rect.gameObject();
}

ui::Button& UiKit::Button(engine::GameObject& parent, const std::string& name, const std::string& text,
                          float width, float height) {
    ui::RectTransform& rect = Child(parent, name, width, height);
    AddImage(rect.gameObject(), UiStyle::kButtonSprite, ui::Color::White(), true);
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    button.transition = ui::Selectable::Transition::SpriteSwap;
    button.sprites.pressed = UiStyle::kButtonPressedSprite;
    ui::RectTransform& caption = Child(rect.gameObject(), "Text");
    caption.Stretch();
    // Against stretched anchors the size is a difference from the button's: the caption of a
    // button 72 high is 66 high, and the next line moves it up by 3.
    caption.sizeDelta = {0, -6};
    caption.anchoredPosition = {0, 3};
    AddLabel(caption.gameObject(), text, UiStyle::kCaptionSize, UiStyle::kDark, ui::TextAlign::Center,
             ui::TextVAlign::Middle);
    return button;
}

ui::Label* UiKit::ButtonLabel(const ui::Button& button) {
    // Relies on the child name "Text" that Button gives the caption; rename both together. An
    // object without such a child, or whose child has no label, gives null.
    engine::GameObject* caption = button.gameObject().FindChild("Text");
    return caption ? caption->GetComponent<ui::Label>() : nullptr;
}

ui::Slider& UiKit::Slider(engine::GameObject& parent, const std::string& name, float x, float y,
                          float width) {
    ui::RectTransform& rect = Place(parent, name, x, y, width, 48);
    // The track is half the slider's height, and (48 - 24) / 2 = 12 centres it.
    ui::RectTransform& track = Place(rect.gameObject(), "Track", 0, 12, width, 24);
    AddImage(track.gameObject(), "ui_slider_track", ui::Color::White(), true);
    ui::RectTransform& fill = Child(track.gameObject(), "Fill");
    fill.anchorMin = {0, 0};
    fill.anchorMax = {0.5f, 1};
    fill.sizeDelta = {0, 0};
    AddImage(fill.gameObject(), "ui_card", UiStyle::kGood, true);
    // The fill follows the handle's centre, which runs inside the handle area.
    ui::RectTransform& handleArea = Child(rect.gameObject(), "Handle area");
    handleArea.Stretch();
    // Narrower by one handle width, so a slider 300 wide leaves an area of 252 for the handle.
    // Change it together with the handle's size below.
    handleArea.sizeDelta = {-48, 0};
    ui::RectTransform& handle = Child(handleArea.gameObject(), "Handle", 48, 48);
    AddImage(handle.gameObject(), "ui_slider_handle");
    auto& slider = rect.gameObject().AddComponent<ui::Slider>();
    // These rectangles belong to the slider's child objects, so those must stay as long as the
    // slider moves them.
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    return slider;
}

engine::GameObject& UiKit::Shade(engine::GameObject& parent) {
    ui::RectTransform& rect = Fill(parent, "Shade");
    AddImage(rect.gameObject(), "", UiStyle::kShade);
    return rect.gameObject();
}

void UiKit::FollowLanguage(ui::Label& label) {
    const std::string& language = HyphenationHook::Current();
    // A label already in the current language is left alone, so calling this before each text
    // change costs no needless update. With no current language the label keeps its own.
    if (!language.empty() && label.Settings().language != language) label.SetLanguage(language);
}

void UiKit::SetText(ui::Label& label, std::string text) {
    // The language goes first, so the new text is not set under the old language's rules.
    FollowLanguage(label);
    label.SetText(std::move(text));
}
