#pragma once

#include <memory>
#include <string>

#include "engine/kits/AdMediation.h"

namespace engine {

class KitScript;

// An ad-mediation kit that reaches no ad network: it starts on a later frame and its interstitials
// load a placeholder (network "Placeholder"). The start-up and every load can be scripted to succeed,
// fail or never answer.
class LocalAdMediation final : public AdMediation {
public:
    enum class Answer { Ok, Fail, Hang };

    // What the kit's interstitials share with it: the scripted load answer and a count of loads.
    struct LoadScript {
        Answer answer = Answer::Ok;
        int loads = 0;
    };

    LocalAdMediation();
    ~LocalAdMediation() override;
    LocalAdMediation(const LocalAdMediation&) = delete;
    LocalAdMediation& operator=(const LocalAdMediation&) = delete;

    void ValidateIntegration() override;
    void Initialize(const std::string& appKey) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    // Entries "ads" (the start-up) and "adLoad" (every load): ok | fail | hang.
    void ApplyScript(const KitScript& script);
    void SetStartAnswer(Answer answer) { _start = answer; }
    void SetLoadAnswer(Answer answer) { _loads->answer = answer; }
    // Loads asked of every interstitial this kit made.
    int LoadCount() const { return _loads->loads; }

private:
    Answer _start = Answer::Ok;
    std::shared_ptr<LoadScript> _loads = std::make_shared<LoadScript>();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
