/*
 * Listens to its toggle only while enabled, and passes its language to SettingsUI when switched
 * on.
 */
#include "frontend/SettingsLanguageUI.h"

#include "audio/AudioManager.h"
#include "engine/ui/Toggle.h"
#include "frontend/SettingsUI.h"

void SettingsLanguageUI::OnEnable() {
    if (engine::ui::Toggle* own = toggle.Get()) {
        _changed = own->onValueChanged.Subscribe([this](bool value) { OnLanguageToggled(value); });
    }
}

void SettingsLanguageUI::OnDisable() { _changed.Reset(); }

void SettingsLanguageUI::OnLanguageToggled(bool value) {
    // The entry being switched off reports too; acting on it would request the language being
    // left.
    if (!value) return;
    SettingsUI::LanguageToggled(language);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(AudioManager::AudioEvent::UI_Click);
}
