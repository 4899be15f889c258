/*
 * Assembles the front end's widgets from UiKit parts and returns the piece a caller has to wire
 * up. Text() is the base for labels, and KeyedText() adds a translator to it, which the switches
 * and modal titles reuse. The helpers take y downwards while anchoredPosition grows upwards, so
 * the sign is turned wherever a position is written directly.
 */
#include "frontend/screens/FrontendKit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frontend/FrontendText.h"
#include "text/TranslateText.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

ui::Label& FrontendKit::Text(engine::GameObject& parent, const std::string& name, float x, float y,
                             float width, float height, float size, ui::Color color, ui::TextAlign align,
                             ui::TextVAlign valign) {
    ui::Label& label = UiKit::AddLabel(UiKit::Place(parent, name, x, y, width, height).gameObject(), "", size,
                                       color, align, valign);
    // Registered here, so labels made by KeyedText() follow the language too.
    FrontendText::FollowLanguage(label);
    return label;
}

ui::Label& FrontendKit::KeyedText(engine::GameObject& parent, const std::string& name, const std::string& key,
                                  float x, float y, float width, float height, float size, ui::Color color,
                                  ui::TextAlign align, ui::TextVAlign valign) {
    ui::Label& label = Text(parent, name, x, y, width, height, size, color, align, valign);
    auto& translate = label.gameObject().AddComponent<TranslateText>();
    translate.SetLabel(&label);
    translate.SetTranslationKey(key);
    return label;
}

ui::Button& FrontendKit::KeyedButton(engine::GameObject& parent, const std::string& name,
                                     const std::string& key, float x, float y, float width, float height) {
    // Created with an empty caption; the translator added below supplies the text from the key.
    ui::Button& button = UiKit::Button(parent, name, "", width, height);
    ui::RectTransform& rect = *ui::RectTransform::Of(button.gameObject());
    // UiKit::Button() takes no position, so it is set here; y = 40 becomes -40.
    rect.anchoredPosition = {x, -y};
    if (ui::Label* caption = UiKit::ButtonLabel(button)) {
        auto& translate = caption->gameObject().AddComponent<TranslateText>();
        translate.SetLabel(caption);
        translate.SetTranslationKey(key);
    }
    return button;
}

ui::Toggle& FrontendKit::Switch(engine::GameObject& parent, const std::string& name, const std::string& key,
                                float x, float y, float width) {
    // The toggle returned sits on the track, not on this row. Hiding the toggle's object alone
    // would leave the caption visible.
    ui::RectTransform& row = UiKit::Place(parent, name + " Row", x, y, width, UiStyle::kTouchSize);
    ui::RectTransform& track = UiKit::Place(row.gameObject(), name, 0, 12, 96, 48);
    UiKit::AddImage(track.gameObject(), "ui_toggle_off");
    auto& toggle = track.gameObject().AddComponent<ui::Toggle>();
    ui::RectTransform& mark = UiKit::Fill(track.gameObject(), "On");
    toggle.graphic = &UiKit::AddImage(mark.gameObject(), "ui_toggle_on");
    // The on picture covers the whole track, so it must not take the presses meant for the toggle
    // beneath it.
    mark.gameObject().GetComponent<ui::Image>()->raycastTarget = false;
    // The caption starts 20 to the right of the 96 wide track, hence 116; a row 420 wide leaves it
    // 304.
    KeyedText(row.gameObject(), "Caption", key, 116, 0, width - 116, UiStyle::kTouchSize, UiStyle::kBodySize,
              UiStyle::kText, ui::TextAlign::Left, ui::TextVAlign::Middle);
    return toggle;
}

ui::Toggle& FrontendKit::Card(engine::GameObject& parent, const std::string& name, float x, float y,
                              float width, float height) {
    ui::RectTransform& card = UiKit::Place(parent, name, x, y, width, height);
    UiKit::AddImage(card.gameObject(), "ui_card", ui::Color{0.2f, 0.25f, 0.33f, 1}, true);
    auto& toggle = card.gameObject().AddComponent<ui::Toggle>();
    // The glow alone shows the state, so the toggle needs no transition of its own.
    toggle.transition = ui::Selectable::Transition::None;
    ui::RectTransform& lit = UiKit::Fill(card.gameObject(), "Chosen");
    ui::Image& glow = UiKit::AddImage(lit.gameObject(), "ui_card", ui::Color{0.27f, 0.45f, 0.62f, 1}, true);
    glow.raycastTarget = false;
    toggle.graphic = &glow;
    return toggle;
}

ui::Button& FrontendKit::IconButton(engine::GameObject& parent, const std::string& name,
                                    const std::string& icon, float x, float y) {
    ui::RectTransform& rect = UiKit::Place(parent, name, x, y, UiStyle::kTouchSize, UiStyle::kTouchSize);
    ui::Image& image = UiKit::AddImage(rect.gameObject(), icon);
    image.preserveAspect = true;
    auto& button = rect.gameObject().AddComponent<ui::Button>();
    // The icon itself is the graphic that shows the button's states, as there is no frame behind
    // it.
    button.targetGraphic = &image;
    return button;
}

ui::Button& FrontendKit::CloseButton(engine::GameObject& panel, const std::string& name) {
    ui::Button& close = UiKit::Button(panel, name, "\xC3\x97", UiStyle::kTouchSize, UiStyle::kTouchSize);
    ui::RectTransform& rect = *ui::RectTransform::Of(close.gameObject());
    // With anchors and pivot in the top-right corner, the button keeps its distance of 16 from
    // both edges whatever the panel's size.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = {-16, -16};
    if (ui::Label* caption = UiKit::ButtonLabel(close)) caption->SetFontSize(UiStyle::kTitleSize);
    return close;
}

// The returned panel is a child of the full-screen layer. To show or hide the dialog with its
// shade, callers switch panel.Parent(), not the panel. An empty titleKey leaves the title out.
engine::GameObject& FrontendKit::Modal(engine::GameObject& parent, const std::string& name,
                                       const std::string& titleKey, float width, float height) {
    ui::RectTransform& layer = UiKit::Fill(parent, name);
    UiKit::Shade(layer.gameObject());
    engine::GameObject& panel = UiKit::Panel(layer.gameObject(), name + " Panel", "", 0, 0, width, height);
    Centre(*ui::RectTransform::Of(panel));
    if (!titleKey.empty()) {
        ui::Label& title = KeyedText(panel, "Title", titleKey, UiStyle::kPadding, 22,
                                     width - 2 * UiStyle::kPadding - 80, 48, UiStyle::kTitleSize);
        title.SetWrap(false);
        Bold(title);
    }
    return panel;
}

void FrontendKit::Centre(ui::RectTransform& rect, float x, float y) {
    // The pivot moves to the middle as well, so x and y place the rectangle's centre. Any position
    // set before is lost, so call this after placing.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {x, -y};
}

void FrontendKit::Bold(ui::Label& label) {
    // Works on a copy of the settings and hands it back whole, which keeps the label's size,
    // colour and other settings as they were.
    ui::TextSettings settings = label.Settings();
    settings.base.bold = true;
    label.SetSettings(settings);
}
