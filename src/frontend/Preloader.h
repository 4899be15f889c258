#pragma once

#include <functional>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"

// The start-up scene's one behaviour: waits until the first language table has loaded and the mobile
// services have reported sign-in and cloud synchronisation, tells the player once when the cloud store
// exists but the sign-in attempt failed, asks for one more synchronisation and then opens the menu.
//
// Results raised before it subscribed are read from the services' kept start-up results, and a report
// that never comes ends the wait after REPORT_TIMEOUT_SECONDS of real time, so start-up always goes on.
// The dialog is waited for only when it really showed.
class Preloader : public engine::Component {
public:
    static constexpr const char* MENU_SCENE = "Start";
    static constexpr int TARGET_FRAME_RATE = 30;
    // Past the mobile services' own answer limit (60 s), which normally ends every wait first.
    static constexpr double REPORT_TIMEOUT_SECONDS = 90.0;

    // Shows the attention dialog with the message, an OK action and the close button; false when no
    // dialog could be shown (the action then never runs). MessageUI by default (and after a reset to none).
    using AttentionDialog = std::function<bool(const std::string& message, std::function<void()> onOk)>;
    static void SetAttentionDialog(AttentionDialog dialog);

    bool LanguagesInitialized() const { return _languagesInitialized; }
    bool CloudServicesInitialized() const { return _cloudServicesInitialized; }
    bool GameServicesInitialized() const { return _gameServicesInitialized; }
    // The no-connection dialog is open.
    bool ShowingError() const { return _showingError; }
    // Whether the no-connection notice is due now: cloud saving exists, nobody is signed in and a sign-in
    // was attempted.
    static bool NoConnectionNoticeDue();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> WaitUntilReady();
    // Takes the services' kept start-up results, for reports raised before anyone listened.
    void TakeKeptResults();
    bool Ready() const {
        return _languagesInitialized && _cloudServicesInitialized && _gameServicesInitialized;
    }

    bool _languagesInitialized = false;
    bool _cloudServicesInitialized = false;
    bool _gameServicesInitialized = false;
    bool _showingError = false;
    engine::Subscription _languageChanged;
    engine::Subscription _synchronizationComplete;
    engine::Subscription _authenticationComplete;
};
