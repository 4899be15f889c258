/*
 * Keeps a registry from target rectangles to their loading overlays and moves each overlay through
 * its life. Show() reuses or creates the target's overlay and registers it, and the static Hide()
 * unregisters and destroys it. Update() does the same through Hide() once the timeout has passed.
 * Entries whose overlay was destroyed some other way are dropped by OnDestroy() or by the next
 * Sweep().
 */
#include "frontend/LoadingOverlayUI.h"

#include <iterator>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using engine::Log;
using engine::ui::RectTransform;

namespace {

using Registry = std::map<std::weak_ptr<const void>, engine::Ref<LoadingOverlayUI>, std::owner_less<>>;

// Built on first use. The keys are ordered by owner, so a token keeps its place in the map after
// its target has died and the entry can still be erased.
Registry& Instances() {
    static Registry instances;
    return instances;
}

// Drops the entries whose overlay has gone (destroyed with its target, or by a scene change).
void Sweep() {
    Registry& instances = Instances();
    for (auto it = instances.begin(); it != instances.end();) {
        it = it->second ? std::next(it) : instances.erase(it);
    }
}

}  // namespace

LoadingOverlayUI* LoadingOverlayUI::Show(RectTransform* target, const std::string& overlayTemplate) {
    if (!target) {
        Log::Error("Target RT is null! Will not spawn Loading!");
        return nullptr;
    }
    if (overlayTemplate.empty() || !engine::ObjectTemplates::Has(overlayTemplate)) {
        Log::Error("Loading overlay template is missing! Will not spawn Loading!");
        return nullptr;
    }
    Sweep();
    if (LoadingOverlayUI* shown = Find(target)) return shown;
    engine::GameObject& object = engine::Instantiate(overlayTemplate, &target->gameObject());
    auto* overlay = object.GetComponent<LoadingOverlayUI>();
    if (!overlay) overlay = &object.AddComponent<LoadingOverlayUI>();
    auto* rect = RectTransform::Of(object);
    if (!rect) rect = &object.AddComponent<RectTransform>();
    // Covers the target exactly, whatever the template's own placement.
    rect->Stretch();
    // With the stretch, a zero offset and a zero size difference leave no margin on any side.
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {0, 0};
    overlay->target = target;
    overlay->_shownAt = engine::Time::RealtimeSinceStartup();
    Instances()[target->LifeToken()] = overlay;
    return overlay;
}

void LoadingOverlayUI::Hide(const RectTransform* target) {
    if (!target) return;
    Registry& instances = Instances();
    auto it = instances.find(target->LifeToken());
    if (it == instances.end()) return;
    LoadingOverlayUI* overlay = it->second.Get();
    // The entry goes before the object, so Find() stops returning this overlay whenever the engine
    // carries out the destruction.
    instances.erase(it);
    if (overlay) engine::Destroy(overlay->gameObject());
}

LoadingOverlayUI* LoadingOverlayUI::Find(const RectTransform* target) {
    if (!target) return nullptr;
    auto it = Instances().find(target->LifeToken());
    return it == Instances().end() ? nullptr : it->second.Get();
}

int LoadingOverlayUI::Count() {
    Sweep();
    return static_cast<int>(Instances().size());
}

void LoadingOverlayUI::Reset() { Instances().clear(); }

void LoadingOverlayUI::Hide() {
    // With a live target the registry entry has to go too, so the static Hide() does the work.
    // Without one there is no token to look up, and OnDestroy() clears the entry.
    if (RectTransform* own = target.Get()) {
        Hide(own);
    } else {
        engine::Destroy(gameObject());
    }
}

void LoadingOverlayUI::Awake() {
    if (!canvasGroup) {
        auto* group = gameObject().GetComponent<engine::ui::CanvasGroup>();
        canvasGroup = group ? group : &gameObject().AddComponent<engine::ui::CanvasGroup>();
    }
    if (!overlayRect) overlayRect = RectTransform::Of(gameObject());
    canvasGroup->blocksRaycasts = true;
    _shownAt = engine::Time::RealtimeSinceStartup();
}

void LoadingOverlayUI::Update() {
    // Counted in real time: with the default 75 seconds, an overlay shown at 10 s goes at the
    // first update from 85 s on.
    if (engine::Time::RealtimeSinceStartup() - _shownAt < timeoutSeconds) return;
    Log::Warning("[LoadingOverlayUI] Nothing ended the wait in time; the overlay is taken down");
    Hide();
}

void LoadingOverlayUI::OnDestroy() {
    Registry& instances = Instances();
    for (auto it = instances.begin(); it != instances.end();) {
        // Searches by overlay and not by key, because the target and its token may already be
        // gone. Entries that have become null are erased in the same pass.
        it = it->second.Get() == this || !it->second ? instances.erase(it) : std::next(it);
    }
}
