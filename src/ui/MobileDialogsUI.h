#pragma once

#include <string>

#include "mobile/MobileDialogs.h"

// The mobile services' attention dialog, shown as the program's one dialog (MessageUI). The loading
// overlay stays the default's until the front end installs its own.
class MobileDialogsUI : public MobileDialogs {
public:
    void ShowAttention(const std::string& message, bool showClose) override;

    // Installs it as the mobile services' dialogs.
    static void Install();
};
