/*
 * Forwards the loading overlay calls to LoadingOverlayUI, unwrapping each target reference into
 * the plain pointer that Show and Hide are given.
 */
#include "frontend/FrontendDialogs.h"

#include "engine/ui/RectTransform.h"
#include "frontend/LoadingOverlayUI.h"

void FrontendDialogs::ShowLoadingOverlay(const engine::Ref<engine::ui::RectTransform>& target,
                                         const std::string& overlayTemplate) {
    LoadingOverlayUI::Show(target.Get(), overlayTemplate);
}

void FrontendDialogs::HideLoadingOverlay(const engine::Ref<engine::ui::RectTransform>& target) {
    LoadingOverlayUI::Hide(target.Get());
}
