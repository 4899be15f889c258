/*
 * Holds one replaceable dialogs object behind a static accessor, with a fallback that logs
 * attention messages and ignores overlay calls.
 */
#include "mobile/MobileDialogs.h"

#include "engine/core/Log.h"

namespace {

std::shared_ptr<MobileDialogs>& Installed() {
    static std::shared_ptr<MobileDialogs> dialogs;
    return dialogs;
}

}  // namespace

void MobileDialogs::ShowAttention(const std::string& message, bool) {
    engine::Log::Warning("[MobileServices] No dialog to show: " + message);
}

void MobileDialogs::ShowLoadingOverlay(const engine::Ref<engine::ui::RectTransform>&, const std::string&) {}

void MobileDialogs::HideLoadingOverlay(const engine::Ref<engine::ui::RectTransform>&) {}

MobileDialogs& MobileDialogs::Current() {
    static MobileDialogs fallback;
    // Ask for it anew each time, since Install() may release the object behind an earlier
    // reference.
    return Installed() ? *Installed() : fallback;
}

void MobileDialogs::Install(std::shared_ptr<MobileDialogs> dialogs) { Installed() = std::move(dialogs); }
