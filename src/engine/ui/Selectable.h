#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Graphic;

// The base of every control the player presses: whether it is interactable, its visual state and
// how that state shows on its target graphic (a colour tint or a sprite per state).
class Selectable : public Component, public PointerHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint, SpriteSwap };

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color selected{0.96f, 0.96f, 0.96f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    // Sprites of the target image per state; an empty name keeps the image's own sprite.
    struct SpriteState {
        std::string highlighted;
        std::string pressed;
        std::string selected;
        std::string disabled;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState sprites;
    // Shows the state; by default the Graphic on the same object (looked up when first needed).
    Ref<Graphic> targetGraphic;

    bool interactable = true;
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    State CurrentState() const;
    bool IsPressed() const { return _pressed; }
    bool IsHighlighted() const { return _hovered; }
    // The control the player pressed last (cleared when it goes away or another is pressed).
    static Selectable* CurrentSelected();
    void Select();

    bool TakesPress() const override { return IsActiveAndEnabled() && IsInteractable(); }
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    // Shows the current state on the target graphic at once.
    void ApplyState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Graphic* Target();

    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace engine::ui
