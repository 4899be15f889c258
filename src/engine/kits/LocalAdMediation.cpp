/*
 * Plays an ad-mediation kit whose answers come from a script. ApplyScript or the setters choose
 * the answers, Initialize raises its event through LaterFrame, and the interstitials share one
 * LoadScript with the kit.
 */
#include "engine/kits/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "engine/kits/KitScript.h"
#include "engine/kits/LaterFrame.h"
#include "engine/kits/LocalInterstitialAd.h"

namespace engine {

namespace {

LocalAdMediation::Answer AnswerFrom(const KitScript& script, std::string_view name) {
    const std::string value = script.Choose(name, {"ok", "fail", "hang"}, "ok");
    if (value == "fail") return LocalAdMediation::Answer::Fail;
    if (value == "hang") return LocalAdMediation::Answer::Hang;
    return LocalAdMediation::Answer::Ok;
}

}  // namespace

LocalAdMediation::LocalAdMediation() = default;

// Silences a start-up answer still waiting for its frame, whose lambda holds a bare this.
LocalAdMediation::~LocalAdMediation() { *_alive = false; }

void LocalAdMediation::ApplyScript(const KitScript& script) {
    _start = AnswerFrom(script, "ads");
    _loads->answer = AnswerFrom(script, "adLoad");
}

void LocalAdMediation::ValidateIntegration() {
    Log::Info("[Ads] Placeholder ad kit: no ad network adapters are needed");
}

void LocalAdMediation::Initialize(const std::string&) {
    if (_start == Answer::Hang) return;
    LaterFrame::Run(_alive, [this] {
        // Read when the frame comes, so switching from Ok to Fail after Initialize still counts.
        if (_start == Answer::Fail) {
            InitializationFailed.Raise("The ad kit failed to start (scripted)");
        } else {
            InitializationCompleted.Raise(Configuration{"ZZ", true});
        }
    });
}

std::unique_ptr<InterstitialAd> LocalAdMediation::CreateInterstitial(const std::string& adUnitId) {
    // Passes the shared pointer, not a copy of the script, so LoadCount can cover all the ads.
    return std::make_unique<LocalInterstitialAd>(adUnitId, _loads);
}

}  // namespace engine
