#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class RectTransform;
class ScrollView;
class Toggle;
}  // namespace engine::ui

class SettingsLanguageUI;

// The settings panel: switches for sound effects, music, the chromatic aberration and lens distortion
// effects (and bloom, when the scene has a switch for it) and crash-report consent, and the language list.
// Every switch takes effect at once and is stored in the preferences; the sound switches belong to the
// sound service, the screen effects to the scene's post-processing manager, when there is one.
class SettingsUI : public engine::Component {
public:
    static constexpr std::string_view CHROMATIC_TOGGLED = "CHROMATIC_TOGGLED";
    static constexpr std::string_view DISTORTION_TOGGLED = "DISTORTION_TOGGLED";
    static constexpr std::string_view BLOOM_TOGGLED = "BLOOM_TOGGLED";
    static constexpr std::string_view CRASHES_TOGGLED = "CRASHES_TOGGLED";

    engine::Ref<engine::ui::Toggle> soundsToggle;
    engine::Ref<engine::ui::Toggle> musicToggle;
    engine::Ref<engine::ui::Toggle> chromaticToggle;
    engine::Ref<engine::ui::Toggle> distortionToggle;
    engine::Ref<engine::ui::Toggle> sendCrashesToggle;
    engine::Ref<engine::ui::ScrollView> scrollRect;
    std::vector<engine::Ref<SettingsLanguageUI>> settingsLanguageUIs;
    // The music of the scene the panel is in, played when the player switches music on; the scene wires
    // it (the menu plays its own track). Nothing when unset.
    std::function<void()> playSceneMusic;

    void ToggleChromatic(bool isOn);
    void ToggleDistortion(bool isOn);
    void ToggleBloom(bool isOn);
    void ToggleCrashReports(bool isOn);
    void MusicToggled(bool val);

    static void LanguageToggled(int newLanguage);
    // Scrolls the language list so that the entry is in view.
    void ScrollToLanguage(const engine::ui::RectTransform& selectedUI);
    // The stored crash-report consent; false when absent.
    static bool CanSendReports();

    // The list's vertical position (1 = top, 0 = bottom) that shows an entry `entryDepth` below the top
    // of content `contentHeight` high in a viewport `viewportHeight` high. A list that fits its viewport
    // stays at the top.
    static float ScrollPosition(float entryDepth, float viewportHeight, float contentHeight);

    bool IsChromaticOn() const { return _isChromaticOn; }
    bool IsDistortionOn() const { return _isDistortionOn; }
    bool IsCrashReportsOn() const { return _isCrashReportsOn; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> SetUp();
    static void Store(std::string_view key, bool value);

    bool _isChromaticOn = true;
    bool _isDistortionOn = true;
    bool _isCrashReportsOn = true;
    std::vector<engine::Subscription> _registrations;
};
