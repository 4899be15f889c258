#include "ui/MobileDialogsUI.h"

#include <memory>

#include "ui/MessageUI.h"

void MobileDialogsUI::ShowAttention(const std::string& message, bool showClose) {
    // Nothing waits on the answer; a missing dialog is logged by MessageUI itself.
    (void)MessageUI::ShowAttention(message, engine::ui::TextAlign::Center, {}, showClose);
}

void MobileDialogsUI::Install() { MobileDialogs::Install(std::make_shared<MobileDialogsUI>()); }
