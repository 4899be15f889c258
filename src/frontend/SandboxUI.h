#pragma once

#include <string>

#include "engine/core/Subscription.h"
#include "engine/scene/Ref.h"
#include "frontend/ModePanelUI.h"

namespace engine::ui {
class ToggleGroup;
}

class SandboxPresetUI;

// The sandbox panel: three map presets as cards (small, medium, large), continue or a new game, and the
// preset's leaderboard. The chosen preset is remembered ("SANDBOX_PRESET"); a started saved game selects
// its own preset.
class SandboxUI : public ModePanelUI {
public:
    static constexpr const char* SANDBOX_PRESET = "SANDBOX_PRESET";
    static constexpr const char* SANDBOX_FRIENDS_ONLY = "SANDBOX_FRIENDS_ONLY";

    engine::Ref<SandboxPresetUI> smallPreset;
    engine::Ref<SandboxPresetUI> mediumPreset;
    engine::Ref<SandboxPresetUI> bigPreset;
    engine::Ref<engine::ui::ToggleGroup> mapPresetToggleGroup;
    // The cards' text sizes: a card of the started saved game stands out (small caps, a size larger).
    float cardTextSize = 21;
    float startedCardTextSize = 23;

    // The value-changed action of every card's toggle.
    void TickMapPreset(bool isOn);
    bool ReadyToWork() const { return _readyToWork; }

    // "$Menu_Sandbox_Preset_Small" ... for a preset; Small for anything else.
    static std::string PresetNameKey(std::int32_t preset);

protected:
    void Awake() override;
    void OnDestroy() override;
    std::string_view PresetKey() const override { return SANDBOX_PRESET; }
    std::string_view FriendsOnlyKey() const override { return SANDBOX_FRIENDS_ONLY; }
    std::string InfoTextKey() const override { return "$Game_Sandbox_LeaderboardInfo"; }
    ModePresets::Preset PresetFor(std::int32_t preset) const override;
    void ContinueGame() override;
    void SetUpMode() override;

private:
    SandboxPresetUI* CardFor(std::int32_t preset) const;
    std::int32_t PresetOfCard(const SandboxPresetUI* card) const;
    void FillCard(SandboxPresetUI& card, std::int32_t preset) const;
    bool IsKnownPreset(std::int32_t preset) const;

    bool _readyToWork = false;
    std::vector<engine::Subscription> _cardToggles;
};
