#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
}

// What the mobile services need of the interface, which is built in a later layer: the attention
// dialog and the loading overlay over a target rectangle. The interface installs its own; until then
// the default only logs, so nothing waits on a dialog that no one can show.
class MobileDialogs {
public:
    virtual ~MobileDialogs() = default;

    // The attention dialog with this (already localised) message, centred, with an OK button that does
    // nothing more and, when asked, the close button.
    virtual void ShowAttention(const std::string& message, bool showClose);
    // The input-blocking overlay made from the template, laid over the target (one per target).
    virtual void ShowLoadingOverlay(const engine::Ref<engine::ui::RectTransform>& target,
                                    const std::string& overlayTemplate);
    // Removes the target's overlay, if any; a destroyed target is fine.
    virtual void HideLoadingOverlay(const engine::Ref<engine::ui::RectTransform>& target);

    // Main thread. The installed dialogs, or the logging default.
    static MobileDialogs& Current();
    // Null goes back to the default.
    static void Install(std::shared_ptr<MobileDialogs> dialogs);
};
