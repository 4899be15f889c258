#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace ui_test {

// Measures a shown interface from the toolkit's own layout and lists what a player would see as
// broken: text running out of its box, two texts (or a text and an icon) drawn over each other,
// controls too small for a finger or lying on top of each other, and anything outside the safe area.
// Use it on a panel or a whole screen in a given state, in every language:
//
//     for (int language : UiLanguageSweep::Languages()) {
//         sweep.Switch(language);
//         ... build and fill the panel, show it in the state to check ...
//         EXPECT_THAT(UiLayoutCheck::Check(panel.gameObject()), ::testing::IsEmpty()) << name;
//     }
//
// Only what is shown counts: objects active in the hierarchy, enabled graphics that are not fully
// transparent (a canvas group's alpha included). Text is measured by its laid-out glyphs, not by its
// box, so a short caption in a wide box may sit beside another one.
class UiLayoutCheck {
public:
    struct Options {
        // Canvas units a glyph may reach past its box (accents above capitals, descenders).
        float tolerance = 2.0f;
        // The smallest side of a button, toggle or slider: 48 px at the 1080p reference.
        float minTouchSize = 48.0f;
        // Canvas rectangle every shown graphic and control must stay inside; by default the rectangle of
        // the nearest SafeArea above (or at) the root, when there is one.
        std::optional<engine::ui::Rect> bounds;
        bool checkBounds = true;
        // Texts over small pictures (icons, badges), not only over other texts.
        bool checkIcons = true;
        // Pictures up to this side count as icons; larger ones are frames and backgrounds.
        float iconMaxSize = 128.0f;
    };

    // Every fault under root, one readable line each; empty when the layout is sound. The layout is
    // rebuilt first, as a frame would.
    static std::vector<std::string> Check(engine::GameObject& root) { return Check(root, Options{}); }
    static std::vector<std::string> Check(engine::GameObject& root, const Options& options) {
        if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(root))
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect->RootRect());
        Collected shown;
        Collect(root, std::nullopt, shown);
        std::vector<std::string> faults;
        for (const Text& text : shown.texts) CheckOverflow(text, options, faults);
        for (std::size_t i = 0; i < shown.texts.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.texts.size(); ++j)
                CheckTextsApart(shown.texts[i], shown.texts[j], options, faults);
        }
        if (options.checkIcons) {
            for (const Text& text : shown.texts) {
                for (const Picture& icon : shown.pictures) {
                    if (icon.rect.w <= options.iconMaxSize && icon.rect.h <= options.iconMaxSize)
                        CheckTextOffIcon(text, icon, options, faults);
                }
            }
        }
        for (const Control& control : shown.controls) CheckTouchSize(control, options, faults);
        for (std::size_t i = 0; i < shown.controls.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.controls.size(); ++j)
                CheckControlsApart(shown.controls[i], shown.controls[j], options, faults);
        }
        if (options.checkBounds) {
            const std::optional<engine::ui::Rect> bounds = options.bounds ? options.bounds : SafeBounds(root);
            if (bounds) CheckInside(shown, *bounds, options, faults);
        }
        return faults;
    }

    // The canvas rectangle of the nearest SafeArea at or above the object, or none.
    static std::optional<engine::ui::Rect> SafeBounds(const engine::GameObject& object) {
        for (const engine::GameObject* at = &object; at; at = at->Parent()) {
            if (at->GetComponent<engine::ui::SafeArea>()) {
                if (const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(*at))
                    return rect->CanvasRect();
            }
        }
        return std::nullopt;
    }

    // "Hud/Top Bar/Food": the object's names from below the top of its hierarchy.
    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.Name();
        for (const engine::GameObject* at = object.Parent(); at && at->Parent(); at = at->Parent())
            path = at->Name() + "/" + path;
        return path;
    }

    // The canvas rectangles of the laid-out lines of a label (one per line that draws something).
    static std::vector<engine::ui::Rect> InkLines(const engine::ui::Label& label) {
        std::vector<engine::ui::Rect> lines;
        const engine::ui::RectTransform* rect = label.rectTransform();
        if (!rect) return lines;
        const engine::ui::TextLayoutResult& layout = label.Layout();
        std::vector<std::optional<engine::ui::Rect>> byLine(static_cast<std::size_t>(layout.lineCount) + 1);
        auto add = [&](int line, const engine::ui::Rect& quad) {
            if (quad.w <= 0 || quad.h <= 0) return;
            const std::size_t at = static_cast<std::size_t>(std::clamp(line, 0, layout.lineCount));
            const engine::ui::Rect canvas = BoxToCanvas(*rect, quad);
            byLine[at] = byLine[at] ? Union(*byLine[at], canvas) : canvas;
        };
        for (const engine::ui::LaidGlyph& glyph : layout.glyphs) add(glyph.lineIndex, glyph.quad);
        for (std::size_t i = 0; i < layout.strikeLines.size(); ++i) {
            const int line = i < layout.strikeLineIndices.size() ? layout.strikeLineIndices[i] : 0;
            add(line, layout.strikeLines[i]);
        }
        for (const auto& line : byLine) {
            if (line) lines.push_back(*line);
        }
        return lines;
    }

private:
    struct Text {
        const engine::ui::Label* label = nullptr;
        std::vector<engine::ui::Rect> lines;  // canvas space, clipped by masks above
        std::optional<engine::ui::Rect> clip;
    };
    struct Picture {
        const engine::ui::Image* image = nullptr;
        engine::ui::Rect rect;
    };
    struct Control {
        const engine::ui::Selectable* control = nullptr;
        engine::ui::Rect rect;  // its whole rectangle: what a finger gets when it is scrolled into view
        engine::ui::Rect seen;  // the part a mask above leaves pressable
    };
    struct Collected {
        std::vector<Text> texts;
        std::vector<Picture> pictures;
        std::vector<Control> controls;
    };

    static engine::ui::Rect Union(const engine::ui::Rect& a, const engine::ui::Rect& b) {
        const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
        const float right = std::max(a.Right(), b.Right()), bottom = std::max(a.Bottom(), b.Bottom());
        return {left, top, right - left, bottom - top};
    }

    // A quad of the label's box (origin top-left, y down) to canvas space (y up), as its bounds.
    static engine::ui::Rect BoxToCanvas(const engine::ui::RectTransform& rect, const engine::ui::Rect& quad) {
        const engine::ui::Rect own = rect.GetRect();
        const float top = own.y + own.h;
        const engine::ui::Vec2 a = rect.LocalToCanvasPoint({own.x + quad.x, top - quad.y});
        const engine::ui::Vec2 b = rect.LocalToCanvasPoint({own.x + quad.Right(), top - quad.Bottom()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    static bool Shown(const engine::ui::Graphic& graphic) {
        return graphic.IsActiveAndEnabled() && graphic.color.a > 0.01f &&
               engine::ui::CanvasGroup::GroupAlpha(graphic.gameObject()) > 0.01f;
    }

    static void Collect(engine::GameObject& object, std::optional<engine::ui::Rect> clip, Collected& into) {
        if (!object.ActiveInHierarchy()) return;
        const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(object);
        if (rect && object.GetComponent<engine::ui::RectMask>()) {
            const engine::ui::Rect mask = rect->CanvasRect();
            clip = clip ? clip->Intersect(mask) : mask;
        }
        if (const engine::ui::Label* label = object.GetComponent<engine::ui::Label>();
            label && rect && Shown(*label) && !label->Text().empty()) {
            Text text{label, {}, clip};
            for (const engine::ui::Rect& line : InkLines(*label)) {
                const engine::ui::Rect seen = clip ? clip->Intersect(line) : line;
                if (seen.w > 0 && seen.h > 0) text.lines.push_back(seen);
            }
            into.texts.push_back(std::move(text));
        }
        if (const engine::ui::Image* image = object.GetComponent<engine::ui::Image>();
            image && rect && Shown(*image) && !image->ActiveSprite().empty() &&
            image->type == engine::ui::Image::Type::Simple) {
            const engine::ui::Rect seen = clip ? clip->Intersect(rect->CanvasRect()) : rect->CanvasRect();
            if (seen.w > 0 && seen.h > 0) into.pictures.push_back({image, seen});
        }
        // A control a mask hides (a list row scrolled out of view) cannot be pressed, so it lies over
        // nothing; one partly shown is pressable where it shows.
        if (const engine::ui::Selectable* control = object.GetComponent<engine::ui::Selectable>();
            control && rect && control->IsActiveAndEnabled() && control->IsInteractable()) {
            const engine::ui::Rect whole = rect->CanvasRect();
            const engine::ui::Rect seen = clip ? clip->Intersect(whole) : whole;
            if (seen.w > 0 && seen.h > 0) into.controls.push_back({control, whole, seen});
        }
        for (engine::GameObject* child : object.Children()) Collect(*child, clip, into);
    }

    static std::string Quote(const engine::ui::Label& label) {
        std::string text = label.Text();
        if (text.size() > 60) text = text.substr(0, 57) + "...";
        return "\"" + text + "\"";
    }

    static std::string Number(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

    // Glyphs past the label's own box (laid out in the box, so measured against it directly).
    static void CheckOverflow(const Text& text, const Options& options, std::vector<std::string>& faults) {
        const engine::ui::RectTransform* rect = text.label->rectTransform();
        const engine::ui::Rect own = rect->GetRect();
        float left = 0, right = 0, top = 0, bottom = 0;
        for (const engine::ui::LaidGlyph& glyph : text.label->Layout().glyphs) {
            left = std::max(left, -glyph.quad.x);
            right = std::max(right, glyph.quad.Right() - own.w);
            top = std::max(top, -glyph.quad.y);
            bottom = std::max(bottom, glyph.quad.Bottom() - own.h);
        }
        std::string sides;
        auto side = [&](float by, const char* name) {
            if (by > options.tolerance)
                sides += std::string(sides.empty() ? "" : ", ") + Number(by) + " " + name;
        };
        side(left, "left");
        side(right, "right");
        side(top, "above");
        side(bottom, "below");
        if (!sides.empty())
            faults.push_back(PathOf(text.label->gameObject()) + ": text runs out of its " + Number(own.w) +
                             "x" + Number(own.h) + " box (" + sides + "): " + Quote(*text.label));
    }

    static bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b, float tolerance) {
        const engine::ui::Rect both = a.Intersect(b);
        return both.w > tolerance && both.h > tolerance;
    }

    static void CheckTextsApart(const Text& a, const Text& b, const Options& options,
                                std::vector<std::string>& faults) {
        for (const engine::ui::Rect& one : a.lines) {
            for (const engine::ui::Rect& other : b.lines) {
                if (!Overlap(one, other, options.tolerance)) continue;
                faults.push_back(PathOf(a.label->gameObject()) + " and " + PathOf(b.label->gameObject()) +
                                 ": texts drawn over each other: " + Quote(*a.label) + ", " +
                                 Quote(*b.label));
                return;
            }
        }
    }

    static bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
        for (const engine::GameObject* at = object.Parent(); at; at = at->Parent()) {
            if (at == &ancestor) return true;
        }
        return false;
    }

    static void CheckTextOffIcon(const Text& text, const Picture& icon, const Options& options,
                                 std::vector<std::string>& faults) {
        // A text inside a picture (a caption on a badge) is the picture's own.
        if (&icon.image->gameObject() == &text.label->gameObject() ||
            IsBelow(text.label->gameObject(), icon.image->gameObject()))
            return;
        for (const engine::ui::Rect& line : text.lines) {
            if (!Overlap(line, icon.rect, options.tolerance)) continue;
            faults.push_back(PathOf(text.label->gameObject()) + ": text drawn over the picture " +
                             PathOf(icon.image->gameObject()) + " (" + icon.image->ActiveSprite() +
                             "): " + Quote(*text.label));
            return;
        }
    }

    static void CheckTouchSize(const Control& control, const Options& options,
                               std::vector<std::string>& faults) {
        if (control.rect.w + 0.01f >= options.minTouchSize && control.rect.h + 0.01f >= options.minTouchSize)
            return;
        faults.push_back(PathOf(control.control->gameObject()) + ": control of " + Number(control.rect.w) +
                         "x" + Number(control.rect.h) + " is smaller than " + Number(options.minTouchSize) +
                         " for a finger");
    }

    static void CheckControlsApart(const Control& a, const Control& b, const Options& options,
                                   std::vector<std::string>& faults) {
        const engine::GameObject& one = a.control->gameObject();
        const engine::GameObject& other = b.control->gameObject();
        if (IsBelow(one, other) || IsBelow(other, one)) return;
        if (!Overlap(a.seen, b.seen, options.tolerance)) return;
        faults.push_back(PathOf(one) + " and " + PathOf(other) + ": controls lie over each other");
    }

    static bool Inside(const engine::ui::Rect& rect, const engine::ui::Rect& bounds, float tolerance) {
        return rect.x >= bounds.x - tolerance && rect.y >= bounds.y - tolerance &&
               rect.Right() <= bounds.Right() + tolerance && rect.Bottom() <= bounds.Bottom() + tolerance;
    }

    static void CheckInside(const Collected& shown, const engine::ui::Rect& bounds, const Options& options,
                            std::vector<std::string>& faults) {
        auto outside = [&](const engine::GameObject& object) {
            faults.push_back(PathOf(object) + ": lies outside the safe area");
        };
        for (const Text& text : shown.texts) {
            for (const engine::ui::Rect& line : text.lines) {
                if (Inside(line, bounds, options.tolerance)) continue;
                outside(text.label->gameObject());
                break;
            }
        }
        for (const Control& control : shown.controls) {
            if (!Inside(control.seen, bounds, options.tolerance)) outside(control.control->gameObject());
        }
    }
};

}  // namespace ui_test
