/*
 * Builds an end panel in code, then runs its entrance and its fade back out. Awake lays out the
 * headline, rows and buttons that `kind` calls for and leaves the object inactive, so `kind` has
 * to be set before Awake and kept afterwards. StartOverAnimation takes the input away, shows the
 * object and triggers the animator, while a routine waits out the entrance, raises onFinish and
 * returns the input. GoBackToIdle triggers the fade, whose end hides the object again. The buttons
 * only raise events; acting on them is left to the listeners.
 */
#include "ui/MissionOverUI.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/HorizontalLayout.h"
#include "engine/ui/tween/Easing.h"
#include "model/ScoreUI.h"
#include "text/LanguagesManager.h"
#include "ui/ModalPanel.h"
#include "ui/UiKit.h"

namespace ui = engine::ui;

namespace {

constexpr float kWidth = 920;
constexpr float kInner = kWidth - 2 * UiStyle::kPadding;
constexpr float kHeadlineSize = 46;
constexpr float kLine = 52;
constexpr float kCaptionWidth = 420;
constexpr float kFadeOutSeconds = 0.25f;

// `title` is a localisation key that Awake resolves, not the text itself.
struct Look {
    const char* title;
    ui::Color colour;
};

Look LookOf(MissionOverUI::Kind kind) {
    switch (kind) {
        case MissionOverUI::Kind::MissionFailed:
            return {"$Game_Panel_MissionFailed_Title", UiStyle::kBad};
        case MissionOverUI::Kind::SandboxFinished:
            return {"$Game_Panel_Sandbox_Title", UiStyle::kAccent};
        case MissionOverUI::Kind::SurvivalFinished:
            return {"$Game_Panel_Survivor_Title", UiStyle::kWarning};
        case MissionOverUI::Kind::CampaignMissionComplete:
        case MissionOverUI::Kind::MissionComplete:
            break;
    }
    return {"$Game_Panel_MissionComplete_Title", UiStyle::kGood};
}

}  // namespace

// BuildAnimator registers the entrance under this string, as state and as trigger, and
// StartOverAnimation fires it, so both have to see the same `kind`. A value outside the enum gives
// an empty string.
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
    const bool complete = kind == Kind::CampaignMissionComplete || kind == Kind::MissionComplete;
    // Has to exist before BuildAnimator runs, which looks it up for the fades.
    gameObject().AddComponent<ui::CanvasGroup>();
    engine::GameObject& panel =
        ModalPanel::Create(gameObject(), TriggerName(kind) + " Panel", "", kWidth, 400);
    const Look look = LookOf(kind);
    UiKit::AddLabel(UiKit::Place(panel, "Headline", UiStyle::kPadding, 36, kInner, 64).gameObject(),
                    "<b>" + LanguagesManager::Localize(look.title) + "</b>", kHeadlineSize, look.colour,
                    ui::TextAlign::Center, ui::TextVAlign::Middle);
    // The running top edge of the next row; the final value becomes the panel's height. A failed
    // mission puts its buttons at 120 + 96 + 24 = 240, a complete one at 120 + 52 + 24 = 196.
    float y = 120;
    if (kind == Kind::MissionFailed) {
        UiKit::AddLabel(UiKit::Place(panel, "Description", UiStyle::kPadding, y, kInner, 80).gameObject(),
                        LanguagesManager::Localize("$Game_Panel_MissionFailed_Description"),
                        UiStyle::kBodySize, UiStyle::kText, ui::TextAlign::Center);
        y += 96;
    }
    // A result line: its caption on the left, its value on the right (or one line across).
    auto line = [&](const char* name, const char* caption) {
        float valueX = UiStyle::kPadding;
        float valueWidth = kInner;
        ui::TextAlign align = ui::TextAlign::Center;
        if (caption) {
            UiKit::AddLabel(UiKit::Place(panel, std::string(name) + " Caption", UiStyle::kPadding, y,
                                         kCaptionWidth, kLine)
                                .gameObject(),
                            LanguagesManager::Localize(caption), UiStyle::kBodySize, UiStyle::kMuted,
                            ui::TextAlign::Left, ui::TextVAlign::Middle);
            valueX += kCaptionWidth;
            valueWidth -= kCaptionWidth;
            align = ui::TextAlign::Right;
        }
        ui::Label& value =
            UiKit::AddLabel(UiKit::Place(panel, name, valueX, y, valueWidth, kLine).gameObject(), "",
                            UiStyle::kCounterSize, UiStyle::kText, align, ui::TextVAlign::Middle);
        y += kLine;
        return engine::Ref<ui::Label>(value);
    };
    if (complete) {
        // The score the mission ends with, read when the panel comes up.
        _scoreLabel = line("Score", "$Game_Panel_Result_Score");
    }
    if (result) {
        if (kind == Kind::SandboxFinished) {
            mapSize = line("Map Size", "$Game_Panel_Result_MapSize");
            turnsCount = line("Days", "$Game_Panel_Result_Days");
        }
        colonists = line("Colonists", "$Game_Panel_Result_Colonists");
        y += 8;
        personalBest = line("Personal Best", nullptr);
        personalBest->color = UiStyle::kAccent;
        previousBest = line("Previous Best", nullptr);
        previousBest->SetFontSize(UiStyle::kBodySize);
        previousBest->color = UiStyle::kMuted;
        ui::Button& link = UiKit::Button(
            UiKit::Place(panel, "Link Row", UiStyle::kPadding, y + 8, kInner, UiStyle::kTouchSize)
                .gameObject(),
            "Link To Cloud", LanguagesManager::Localize("$Game_Panel_Result_LinkToCloud"), kInner);
        (void)link.onClick.Add([this] { linkToCloudPressed.Raise(); });
        // The link starts hidden and is shown through this reference. Its height is added to `y`
        // either way, so the buttons below keep their place when it appears.
        linkToCloud = link.gameObject();
        link.gameObject().SetActive(false);
        y += UiStyle::kTouchSize + 16;
    }
    y += 24;
    ui::RectTransform& buttons =
        UiKit::Place(panel, "Buttons", UiStyle::kPadding, y, kInner, UiStyle::kTouchSize);
    auto& row = buttons.gameObject().AddComponent<ui::HorizontalLayout>();
    row.spacing = UiStyle::kSpacing * 2;
    row.childAlignment = ui::LayoutGroup::Alignment::MiddleCenter;
    // Has to agree with the button calls below, since the shared width is worked out from it: a
    // finished sandbox gives 1 + 0 + 1 + 1 = 3, a plain complete mission 1. Exit is always there,
    // so the division never meets zero.
    const int count = 1 + (kind == Kind::CampaignMissionComplete ? 1 : 0) + (complete ? 0 : 1) +
                      (kind == Kind::SandboxFinished ? 1 : 0);
    const float width = std::min(300.0f, (kInner - row.spacing * static_cast<float>(count - 1)) / count);
    // Each click handler refers to the event member passed in, not to a local of Awake, so it
    // stays valid after Awake returns, for as long as this component lives.
    auto button = [&](const char* name, const char* key, engine::Event<>& raised) {
        ui::Button& made = UiKit::Button(buttons.gameObject(), name, LanguagesManager::Localize(key), width);
        (void)made.onClick.Add([&raised] { raised.Raise(); });
    };
    button("Over Exit", "$Game_Panel_Button_Exit", exitPressed);
    if (!complete) button("Over Restart", "$Game_Panel_Button_Restart", restartPressed);
    if (kind == Kind::SandboxFinished)
        button("Keep Playing", "$Game_Panel_Button_KeepPlaying", continuePressed);
    if (kind == Kind::CampaignMissionComplete)
        button("Next Mission", "$Game_Panel_Button_NextMission", nextMissionPressed);
    y += UiStyle::kTouchSize + UiStyle::kPadding;
    // Replaces the provisional height of 400 passed to Create, now that the rows are known.
    ui::RectTransform::Of(panel)->sizeDelta = {kWidth, y};

    BuildAnimator(panel);
    // A group assigned beforehand is kept. When no canvas is found the reference stays empty and
    // SetInput does nothing.
    if (!graphicRaycaster) {
        // The interface's input: that of the canvas the panel lies on.
        if (ui::Canvas* canvas = ui::RectTransform::Of(gameObject())->RootCanvas()) {
            engine::GameObject& root = canvas->gameObject();
            ui::CanvasGroup* group = root.GetComponent<ui::CanvasGroup>();
            graphicRaycaster = group ? *group : root.AddComponent<ui::CanvasGroup>();
        }
    }
    gameObject().SetActive(false);
}

void MissionOverUI::BuildAnimator(engine::GameObject& panel) {
    auto& states = gameObject().AddComponent<ui::Animator>();
    ui::CanvasGroup* group = gameObject().GetComponent<ui::CanvasGroup>();
    engine::Ref<engine::GameObject> frame(panel);
    ui::RectTransform* rect = ui::RectTransform::Of(panel);
    // Taken once, so that each frame of the entrance is computed from the resting place and the
    // offsets do not add up.
    const ui::Vec2 rest = rect->anchoredPosition;
    // The entrance: the screen dims while the panel rises into place and settles to its size.
    auto entrance = [group, frame, rect, rest](float t) {
        if (group) {
            // The fade is complete at t = 0.4, well before the movement, which ends at t of about
            // 0.71.
            group->alpha = ui::Easing::Evaluate(ui::Ease::OutQuad, std::min(1.0f, t * 2.5f));
            group->blocksRaycasts = true;
        }
        // `rect` is a plain pointer into the panel, so the tracked `frame` is checked before it is
        // used.
        if (!frame) return;
        // OutBack runs past 1 before it settles, so the panel briefly exceeds its full size and
        // its resting place. A settle of 0 gives scale 0.85 and an offset of -80; 1 gives scale 1
        // and no offset.
        const float settle = ui::Easing::Evaluate(ui::Ease::OutBack, std::min(1.0f, t * 1.4f));
        const float scale = 0.85f + 0.15f * settle;
        frame->transform().scale = {scale, scale, 1.0f};
        rect->anchoredPosition = {rest.x, rest.y - 80.0f * (1.0f - settle)};
    };
    states.AddState({"Idle", 0, false, {}, {}, {}});
    // The length is copied here, during Awake, while the routine in StartOverAnimation reads the
    // field later: a change in between would alter the wait but not the clip.
    states.AddState({TriggerName(kind), overAnimationSeconds, false, entrance, {}, {}});
    states.AddState({"Back To Idle", kFadeOutSeconds, false,
                     [group](float t) {
                         if (!group) return;
                         group->alpha = 1.0f - t;
                         group->blocksRaycasts = false;  // the map takes the taps again at once
                     },
                     [this] { gameObject().SetActive(false); }, "Idle"});
    states.AddTransition("", TriggerName(kind), TriggerName(kind));
    states.AddTransition("", kToIdle, "Back To Idle");
    overAnimator = states;
}

void MissionOverUI::SetInput(bool on) {
    if (ui::CanvasGroup* group = graphicRaycaster.Get()) group->interactable = on;
}

// Called by the routine, by GoBackToIdle and by OnDisable. The flag lets only the first of them
// act, and keeps a panel that holds nothing from switching the input on when it is hidden.
void MissionOverUI::ReleaseInput() {
    if (!_holdsInput) return;
    _holdsInput = false;
    SetInput(true);
}

void MissionOverUI::StartOverAnimation() {
    // The flag is not cleared again, so a second call does nothing, even after GoBackToIdle.
    if (_initiated) return;
    _initiated = true;
    _holdsInput = true;
    SetInput(false);
    if (scrollManager) scrollManager->SetEnabled(false);
    if (_scoreLabel) UiKit::SetText(*_scoreLabel, std::to_string(ScoreUI::CurrentScore()));
    gameObject().SetActive(true);
    if (ui::Animator* states = overAnimator.Get()) {
        states->SetTrigger(TriggerName(kind));
        states->Advance(0);  // the first pose in the very frame the panel appears
    }
    // The clip's length, whatever state the animator has reached by then.
    _entrance = StartRoutine([this]() -> engine::Task<> {
        co_await engine::Seconds(overAnimationSeconds);
        // Raised before the release, so listeners still see HoldsInput as true.
        onFinish.Raise();
        ReleaseInput();
    });
}

void MissionOverUI::GoBackToIdle() {
    if (ui::Animator* states = overAnimator.Get()) states->SetTrigger(kToIdle);
    ReleaseInput();
    // ReleaseInput does nothing once the entrance has finished, so the input is switched on here
    // regardless.
    SetInput(true);
    // Scrolling comes back only here; ReleaseInput returns the interface's input alone.
    if (scrollManager) scrollManager->SetEnabled(true);
}
