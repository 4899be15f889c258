#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

class EntitiesDatabase;
struct Mission;

// The save-conflict dialog: the progress saved on this device while signed out against the signed-in
// player's, each with its campaign mission and save time, and a confirmation before one replaces the
// other.
class SaveConflictUI : public engine::Component {
public:
    // One side of the dialog.
    struct SaveData {
        std::string alias;                 // "LocalPlayer" for the signed-out copy
        const Mission* mission = nullptr;  // that side's campaign mission, or none
        std::int64_t saveTime = 0;         // its player record's ticks (UTC)
    };

    const EntitiesDatabase* entitiesDatabase = nullptr;
    engine::Ref<engine::ui::Label> CloudTitle;
    engine::Ref<engine::ui::Label> CloudDescription;
    engine::Ref<engine::ui::Label> CloudButtonText;
    engine::Ref<engine::ui::Label> LocalDescription;
    engine::Ref<engine::GameObject> ConfirmPanel;
    engine::Ref<engine::ui::Label> AreYouSure;
    // Wired by the dialog: the two sides, and confirm and back in the confirmation panel.
    engine::Ref<engine::ui::Button> localButton;
    engine::Ref<engine::ui::Button> cloudButton;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Ref<engine::ui::Button> backButton;

    // Fills and opens the dialog; a failure while filling it is logged and leaves it closed.
    void Setup(SaveData localData, SaveData cloudData, std::function<void()> onLocalChosen,
               std::function<void()> onCloudChosen);
    void PlayerChoseLocalVersion();
    void PlayerChoseCloudVersion();
    void Confirmed();
    // "Set: mission", the mode's name for a generated game, or "".
    std::string GetMissionName(const Mission* mission) const;

    bool IsShown() const;
    bool IsConfirming() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AskToConfirm(const std::string& kept, const std::string& replaced);
    static std::string ShownOwner(const SaveData& side);

    SaveData _localData;
    SaveData _cloudData;
    std::function<void()> _onLocalChosen;
    std::function<void()> _onCloudChosen;
    std::function<void()> _chosenSaveType;
    std::vector<engine::Subscription> _buttons;
};
