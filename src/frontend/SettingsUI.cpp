/*
 * Loads stored settings into the switches, then applies and saves each change the player makes.
 * Enabling the panel starts SetUp, which waits a frame, sets the switches silently, registers
 * their actions and marks the current language in the list. Screen effects and crash consent are
 * stored here through Store, while sound and music changes are handed to AudioManager. Disabling
 * the panel drops the registrations, and the next enabling builds them again.
 */
#include "frontend/SettingsUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "frontend/SettingsLanguageUI.h"
#include "game/PostProcessManager.h"
#include "text/Languages.h"
#include "text/LanguagesManager.h"

using engine::Log;
using engine::Preferences;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Looked up at each use, so no pointer outlives its scene. The result may be null; the toggles
// then still store the setting.
PostProcessManager* PostProcessing() { return engine::SceneManager::FindFirst<PostProcessManager>(false); }

}  // namespace

void SettingsUI::OnEnable() {
    StartRoutine([this] { return SetUp(); });
}

void SettingsUI::OnDisable() { _registrations.clear(); }

engine::Task<> SettingsUI::SetUp() {
    co_await engine::NextFrame();
    AudioManager* audio = AudioManager::Instance();
    // The states first, before any action is registered, so that setting them triggers nothing.
    if (soundsToggle) soundsToggle->SetIsOnWithoutNotify(audio ? audio->IsSfxOn() : true);
    // Without a sound service both sound switches show as on.
    if (musicToggle) musicToggle->SetIsOnWithoutNotify(audio ? audio->IsMusicOn() : true);
    if (chromaticToggle) chromaticToggle->SetIsOnWithoutNotify(Preferences::GetBool(CHROMATIC_TOGGLED, true));
    if (distortionToggle)
        distortionToggle->SetIsOnWithoutNotify(Preferences::GetBool(DISTORTION_TOGGLED, true));
    // Consent is off unless it was stored, unlike the screen effects, which default to on.
    // CanSendReports uses the same default and the two must agree.
    if (sendCrashesToggle)
        sendCrashesToggle->SetIsOnWithoutNotify(Preferences::GetBool(CRASHES_TOGGLED, false));

    // Drops registrations left from an earlier run, so that one switch change never triggers its
    // action twice.
    _registrations.clear();
    if (soundsToggle) {
        // The service is fetched when the switch changes, not captured here, so the action copes
        // with it being gone by then.
        _registrations.push_back(soundsToggle->onValueChanged.Subscribe([](bool on) {
            if (AudioManager* service = AudioManager::Instance()) service->ToggleSFX(on);
        }));
    }
    if (musicToggle) {
        // One action in a fixed order: the music is switched on before the scene's track is asked for,
        // which a switched-off service would not play.
        _registrations.push_back(musicToggle->onValueChanged.Subscribe([this](bool on) {
            if (AudioManager* service = AudioManager::Instance()) service->ToggleMusic(on);
            MusicToggled(on);
        }));
    }
    if (chromaticToggle) {
        _registrations.push_back(
            chromaticToggle->onValueChanged.Subscribe([this](bool on) { ToggleChromatic(on); }));
    }
    if (distortionToggle) {
        _registrations.push_back(
            distortionToggle->onValueChanged.Subscribe([this](bool on) { ToggleDistortion(on); }));
    }
    if (sendCrashesToggle) {
        _registrations.push_back(
            sendCrashesToggle->onValueChanged.Subscribe([this](bool on) { ToggleCrashReports(on); }));
    }

    for (const engine::Ref<SettingsLanguageUI>& entry : settingsLanguageUIs) {
        SettingsLanguageUI* ui = entry.Get();
        if (!ui || !LanguagesManager::IsCurrentLanguage(ui->language)) continue;
        Log::Info("Settings language found to [" + Languages::Name(ui->language) + "]");
        // Set silently because the entry listens to this same toggle: a notifying call could
        // request the language already in use and play the click sound.
        if (ui->toggle) ui->toggle->SetIsOnWithoutNotify(true);
        if (ui->rt) ScrollToLanguage(*ui->rt);
        // Only the first entry that matches is marked and scrolled to.
        break;
    }
}

// Saves at once, so each change is written without waiting for the panel to close. The value is
// stored as the text "True" or "False".
void SettingsUI::Store(std::string_view key, bool value) {
    Preferences::SetString(key, TrueFalse(value));
    Preferences::Save();
}

void SettingsUI::ToggleChromatic(bool isOn) {
    Log::Info(std::string("Chromatic toggled to be [") + TrueFalse(isOn) + "]");
    if (PostProcessManager* post = PostProcessing()) post->SetChromaticAberrationEnabled(isOn);
    _isChromaticOn = isOn;
    Store(CHROMATIC_TOGGLED, isOn);
}

void SettingsUI::ToggleDistortion(bool isOn) {
    Log::Info(std::string("Distortion toggled to be [") + TrueFalse(isOn) + "]");
    if (PostProcessManager* post = PostProcessing()) post->SetPaniniProjectionEnabled(isOn);
    _isDistortionOn = isOn;
    Store(DISTORTION_TOGGLED, isOn);
}

// SetUp registers no switch for bloom, so a scene that has one must call this itself.
void SettingsUI::ToggleBloom(bool isOn) {
    Log::Info(std::string("Bloom toggled to be [") + TrueFalse(isOn) + "]");
    if (PostProcessManager* post = PostProcessing()) post->SetBloomEnabled(isOn);
    Store(BLOOM_TOGGLED, isOn);
}

void SettingsUI::ToggleCrashReports(bool isOn) {
    Log::Info(std::string("Crash Reports toggled to be [") + TrueFalse(isOn) + "]");
    _isCrashReportsOn = isOn;
    Store(CRASHES_TOGGLED, isOn);
}

// Only switching on needs work here, since ToggleMusic has already handled switching off. The test
// for an unset function is needed because calling an empty one throws.
void SettingsUI::MusicToggled(bool val) {
    if (val && playSceneMusic) playSceneMusic();
}

void SettingsUI::LanguageToggled(int newLanguage) {
    Log::Info("Language toggled [" + Languages::Name(newLanguage) + "]");
    LanguagesManager::LanguageChangeRequest(newLanguage);
}

// Reads the preference and not the panel's field, so it works when no settings panel exists.
bool SettingsUI::CanSendReports() { return Preferences::GetBool(CRASHES_TOGGLED, false); }

float SettingsUI::ScrollPosition(float entryDepth, float viewportHeight, float contentHeight) {
    const float room = contentHeight - viewportHeight;
    // Written as a negated test so that a NaN size also ends here instead of spreading into the
    // scroll position.
    if (!(room > 0.0f)) return 1.0f;  // everything fits (or nothing is known): the top
    // Aims to put the entry in the middle of the viewport. With depth 500, viewport 200 and
    // content 1000 the room is 800 and v is (500 - 100) / 800 = 0.5, giving position 0.5. Depth 50
    // makes v negative and gives the top, 1; depth 950 makes v more than 1, which is capped and
    // gives the bottom, 0.
    const float v = (std::fabs(entryDepth) - viewportHeight / 2.0f) / room;
    return v < 0.0f ? 1.0f : 1.0f - std::min(v, 1.0f);
}

void SettingsUI::ScrollToLanguage(const engine::ui::RectTransform& selectedUI) {
    engine::ui::ScrollView* scroll = scrollRect.Get();
    engine::ui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    // The sizes and positions read below come from the layout, so it has to be brought up to date
    // first.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const engine::ui::Rect own = content->GetRect();
    // Distance from the content's top edge down to the entry: with y -800, height 800 and the
    // entry at -300 the depth is 300. This holds for an entry placed directly under the content,
    // as its position is relative to its parent.
    const float depth = (own.y + own.h) - selectedUI.LocalPosition().y;
    scroll->SetVerticalNormalizedPosition(ScrollPosition(depth, scroll->ViewBounds().h, content->Size().y));
}
