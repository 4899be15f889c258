#include "ui/MissionOverUI.h"

#include "engine/core/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "text/LanguagesManager.h"
#include "ui/UiKit.h"

std::string MissionOverUI::TriggerName(Kind value) {
    switch (value) {
        case Kind::CampaignMissionComplete:
            return "campaignMissionComplete";
        case Kind::MissionComplete:
            return "missionComplete";
        case Kind::MissionFailed:
            return "missionFailed";
        case Kind::SandboxFinished:
            return "sandboxFinished";
        case Kind::SurvivalFinished:
            return "survivalFinished";
    }
    return {};
}

void MissionOverUI::Awake() {
    const bool result = kind == Kind::SandboxFinished || kind == Kind::SurvivalFinished;
    const char* title = "$Game_Panel_MissionComplete_Title";
    if (kind == Kind::MissionFailed) title = "$Game_Panel_MissionFailed_Title";
    if (kind == Kind::SandboxFinished) title = "$Game_Panel_Sandbox_Title";
    if (kind == Kind::SurvivalFinished) title = "$Game_Panel_Survivor_Title";
    UiKit::Shade(gameObject());
    engine::GameObject& panel = UiKit::Panel(gameObject(), TriggerName(kind) + " Panel",
                                             LanguagesManager::Localize(title), 560, 240, 800, 560);
    float y = 96;
    if (kind == Kind::MissionFailed) {
        UiKit::AddLabel(UiKit::Place(panel, "Description", 32, y, 736, 80).gameObject(),
                        LanguagesManager::Localize("$Game_Panel_MissionFailed_Description"));
    }
    auto line = [&](const char* name, const char* caption) {
        UiKit::AddLabel(UiKit::Place(panel, std::string(name) + " Caption", 32, y, 360, 44).gameObject(),
                        caption ? LanguagesManager::Localize(caption) : "", UiStyle::kCaptionSize,
                        UiStyle::kMuted);
        engine::ui::Label& value = UiKit::AddLabel(UiKit::Place(panel, name, 400, y, 368, 44).gameObject(),
                                                   "", UiStyle::kBodySize, UiStyle::kText);
        y += 48;
        return engine::Ref<engine::ui::Label>(value);
    };
    if (result) {
        if (kind == Kind::SandboxFinished) {
            mapSize = line("Map Size", "$Game_Panel_Result_MapSize");
            turnsCount = line("Days", "$Game_Panel_Result_Days");
        }
        colonists = line("Colonists", "$Game_Panel_Result_Colonists");
        personalBest = line("Personal Best", nullptr);
        previousBest = line("Previous Best", nullptr);
        engine::ui::Button& link =
            UiKit::Button(UiKit::Place(panel, "Link Row", 32, y, 736, UiStyle::kTouchSize).gameObject(),
                          "Link To Cloud", LanguagesManager::Localize("$Game_Panel_Result_LinkToCloud"), 736);
        (void)link.onClick.Add([this] { linkToCloudPressed.Raise(); });
        linkToCloud = link.gameObject();
        link.gameObject().SetActive(false);
    }
    engine::ui::RectTransform& buttons = UiKit::Place(panel, "Buttons", 32, 456, 736, UiStyle::kTouchSize);
    auto& row = buttons.gameObject().AddComponent<engine::ui::HorizontalLayout>();
    row.spacing = UiStyle::kSpacing;
    auto button = [&](const char* name, const char* key, engine::Event<>& raised) {
        engine::ui::Button& made =
            UiKit::Button(buttons.gameObject(), name, LanguagesManager::Localize(key), 236);
        (void)made.onClick.Add([&raised] { raised.Raise(); });
    };
    button("Over Exit", "$Game_Panel_Button_Exit", exitPressed);
    if (kind == Kind::CampaignMissionComplete)
        button("Next Mission", "$Game_Panel_Button_NextMission", nextMissionPressed);
    if (kind != Kind::CampaignMissionComplete && kind != Kind::MissionComplete)
        button("Over Restart", "$Game_Panel_Button_Restart", restartPressed);
    if (kind == Kind::SandboxFinished)
        button("Keep Playing", "$Game_Panel_Button_KeepPlaying", continuePressed);
    gameObject().SetActive(false);
}

void MissionOverUI::StartOverAnimation() {
    if (_initiated) return;
    _initiated = true;
    if (scrollManager) scrollManager->SetEnabled(false);
    gameObject().SetActive(true);
    StartRoutine([this]() -> engine::Task<> {
        co_await engine::Seconds(overAnimationSeconds);
        onFinish.Raise();
    });
}

void MissionOverUI::GoBackToIdle() {
    if (scrollManager) scrollManager->SetEnabled(true);
    gameObject().SetActive(false);
}
