#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

// An input-blocking overlay laid over a target rectangle while a sign-in or cloud step runs. At most one
// exists per target; it is shown and hidden through the static operations, so the code that starts a wait
// and the code that ends it need not share a reference. Main thread only.
//
// Overlays are registered by their target's life token, never by its address: an address can be reused
// by a new object once the target is gone, a token cannot. An overlay removes itself from the registry
// when it is destroyed (with its target too), and hides itself once TIMEOUT_SECONDS of real time have
// passed, so a wait whose end is never reported cannot block the screen for good.
class LoadingOverlayUI : public engine::Component {
public:
    // Longer than any answer the mobile services wait for (they give up after 60 s).
    static constexpr float TIMEOUT_SECONDS = 75.0f;
    // Shows an overlay made from the object template over the target; the target's overlay when it
    // has one already. Null, logged, without a target or with an unknown template.
    static LoadingOverlayUI* Show(engine::ui::RectTransform* target, const std::string& overlayTemplate);
    // Removes the target's overlay, if any; null or a destroyed target does nothing.
    static void Hide(const engine::ui::RectTransform* target);
    // The target's overlay, or null.
    static LoadingOverlayUI* Find(const engine::ui::RectTransform* target);
    // Overlays shown and not yet hidden.
    static int Count();
    // Tests: forgets every registration.
    static void Reset();

    // Hides this overlay's own target.
    void Hide();

    // Set in the template, otherwise the overlay's own.
    engine::Ref<engine::ui::RectTransform> overlayRect;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> target;
    float timeoutSeconds = TIMEOUT_SECONDS;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    double _shownAt = 0;
};
