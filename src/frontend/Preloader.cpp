/*
 * Holds the start-up scene until languages, cloud synchronisation and sign-in have reported, then
 * opens the menu. Start subscribes to the reports still outstanding, and three flags collect them;
 * WaitUntilReady checks the flags once a frame and also picks up results the services kept. After
 * that it may show the no-connection notice and wait for its OK, and it runs one more
 * synchronisation before changing scene. A report counts whether it tells of success or failure,
 * so being offline does not hold up the start.
 */
#include "frontend/Preloader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FrameRate.h"
#include "engine/scene/SceneManager.h"
#include "mobile/MobileServices.h"
#include "text/LanguagesManager.h"
#include "ui/MessageUI.h"

using engine::Log;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The interface's dialog, justified, with its close button.
bool ShowWithMessageUI(const std::string& message, std::function<void()> onOk) {
    return MessageUI::ShowAttention(message, engine::ui::TextAlign::Justified, std::move(onOk), true);
}

Preloader::AttentionDialog& Dialog() {
    static Preloader::AttentionDialog dialog = ShowWithMessageUI;
    return dialog;
}

// Equal within a relative 1e-6 of the larger magnitude, and never closer than 8 times the smallest
// positive float.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    // The lower bound matters for two zeros: the scale is 0, and a strict comparison of 0 with 0
    // would call them different. Near 100 the tolerance is about 0.0001, so 100 and 100.00005
    // count as equal.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void Preloader::SetAttentionDialog(AttentionDialog dialog) {
    Dialog() = dialog ? std::move(dialog) : AttentionDialog(ShowWithMessageUI);
}

bool Preloader::NoConnectionNoticeDue() {
    return MobileServices::CloudServicesAvailable() && !MobileServices::GameServicesAuthenticated() &&
           !Approximately(MobileServices::AuthenticationAttemptTime(),
                          MobileServices::AUTHENTICATION_NEVER_ATTEMPTED);
}

void Preloader::Awake() {
    // With vertical sync out of the way the target sets the pace: 30 frames a second, about 33 ms
    // each.
    engine::FrameRate::SetVSyncCount(0);
    engine::FrameRate::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void Preloader::Start() {
    if (LanguagesManager::Initialized()) {
        _languagesInitialized = true;
    } else {
        _languageChanged =
            LanguagesManager::LanguageChanged.Subscribe([this] { _languagesInitialized = true; });
    }
    // An existing sign-in counts as both reports, cloud and game services, so neither event is
    // subscribed to.
    const bool signedIn = MobileServices::GameServicesAuthenticated();
    if (signedIn) {
        _cloudServicesInitialized = true;
    } else {
        _synchronizationComplete = MobileServices::SynchronizationComplete.Subscribe([this](bool result) {
            _cloudServicesInitialized = true;
            Log::Info(std::string("[Preloader] Cloud synchronization complete: ") + TrueFalse(result));
        });
    }
    if (signedIn) {
        _gameServicesInitialized = true;
    } else {
        _authenticationComplete = MobileServices::AuthenticationComplete.Subscribe([this](bool result) {
            _gameServicesInitialized = true;
            Log::Info(std::string("[Preloader] Game services authentication complete: ") + TrueFalse(result));
        });
    }
    // Taken after subscribing, so that a result raised before the subscription is found here and a
    // later one arrives through the event.
    TakeKeptResults();
    StartRoutine([this] { return WaitUntilReady(); });
}

void Preloader::TakeKeptResults() {
    // The flag test keeps a result from being taken and logged again, since this runs every frame
    // during the wait.
    if (!_cloudServicesInitialized && MobileServices::StartupSynchronizationResult()) {
        _cloudServicesInitialized = true;
        Log::Info(std::string("[Preloader] Cloud synchronization complete: ") +
                  TrueFalse(*MobileServices::StartupSynchronizationResult()));
    }
    if (!_gameServicesInitialized && MobileServices::StartupAuthenticationResult()) {
        _gameServicesInitialized = true;
        Log::Info(std::string("[Preloader] Game services authentication complete: ") +
                  TrueFalse(*MobileServices::StartupAuthenticationResult()));
    }
}

void Preloader::OnDestroy() {
    _languageChanged.Reset();
    _synchronizationComplete.Reset();
    _authenticationComplete.Reset();
}

engine::Task<> Preloader::WaitUntilReady() {
    const double started = engine::Time::RealtimeSinceStartup();
    while (!Ready()) {
        co_await engine::NextFrame();
        TakeKeptResults();
        // Readiness is tested again because the line above may just have completed it; a report
        // taken in this frame is then not logged as missing. A wait begun at 5 s gives up once the
        // clock is past 95 s.
        if (!Ready() && engine::Time::RealtimeSinceStartup() - started > REPORT_TIMEOUT_SECONDS) {
            Log::Warning(std::string("[Preloader] Start-up reports missing after the time-out (languages ") +
                         TrueFalse(_languagesInitialized) + ", cloud " +
                         TrueFalse(_cloudServicesInitialized) + ", sign-in " +
                         TrueFalse(_gameServicesInitialized) + "); going on");
            break;
        }
    }

    _showingError = false;
    if (NoConnectionNoticeDue()) {
        // Raised before the dialog opens, so that an OK arriving during the call is not
        // overwritten, which would leave the loop below waiting for good.
        _showingError = true;
        // The flag lives in the scene object; the dialog outlives it across the scene change.
        std::weak_ptr<const void> alive = LifeToken();
        const AttentionDialog& dialog = Dialog();
        const bool shown =
            dialog && dialog(LanguagesManager::Localize("$Preload_Error_NoCloudConnection"), [this, alive] {
                if (!alive.expired()) _showingError = false;
            });
        if (!shown) {
            Log::Warning("[Preloader] The no-connection notice cannot be shown; going on");
            // No dialog means no OK action to lower the flag, so it is lowered here or the loop
            // below would not end.
            _showingError = false;
        }
    }
    while (_showingError) co_await engine::NextFrame();

    // The flag is shared with the callback, which can then still write to it if this coroutine is
    // gone by the time the answer comes. The result itself is ignored: the menu opens after a
    // failed synchronisation too.
    auto sync = std::make_shared<bool>(false);
    MobileServices::TrySynchronize([sync](bool) { *sync = true; });
    while (!*sync) co_await engine::NextFrame();
    engine::SceneManager::LoadScene(MENU_SCENE);
}
