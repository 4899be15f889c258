#pragma once

#include <string>

#include "ui/MobileDialogsUI.h"

// What the mobile services show through the interface: the attention dialog (MessageUI, as the in-game
// interface shows it) and the front end's loading overlay (LoadingOverlayUI) over a target.
class FrontendDialogs final : public MobileDialogsUI {
public:
    void ShowLoadingOverlay(const engine::Ref<engine::ui::RectTransform>& target,
                            const std::string& overlayTemplate) override;
    void HideLoadingOverlay(const engine::Ref<engine::ui::RectTransform>& target) override;
};
