#pragma once

#include "engine/scene/Ref.h"
#include "frontend/ModePanelUI.h"

namespace engine::ui {
class Label;
}

// The survivor panel: one map preset, continue (with the saved game's day and colonists) or a new game,
// and the survivor leaderboard.
class SurvivorUI : public ModePanelUI {
public:
    static constexpr const char* SURVIVOR_PRESET = "SURVIVOR_PRESET";
    static constexpr const char* SURVIVOR_FRIENDS_ONLY = "SURVIVOR_FRIENDS_ONLY";

    engine::Ref<engine::ui::Label> restoreInfo;

protected:
    std::string_view PresetKey() const override { return SURVIVOR_PRESET; }
    std::string_view FriendsOnlyKey() const override { return SURVIVOR_FRIENDS_ONLY; }
    std::string InfoTextKey() const override { return "$Game_Survivor_LeaderboardInfo"; }
    ModePresets::Preset PresetFor(std::int32_t preset) const override {
        return ModePresets::Survivor(preset);
    }
    void ContinueGame() override;
    void SetUpMode() override;
};
