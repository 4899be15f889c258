#pragma once

#include <memory>
#include <mutex>

#include "engine/core/Clock.h"

// Whether a bug report may go out now: only with the player's crash-report consent (the preference
// "CRASHES_TOGGLED", "False" unless the player turned it on) and never sooner than the cool-down
// after the last report that went. Thread-safe.
class ReportGate {
public:
    static constexpr const char* CONSENT_KEY = "CRASHES_TOGGLED";

    enum class Verdict { Send, NoConsent, CoolingDown };

    ReportGate(double cooldownSeconds, std::shared_ptr<engine::Clock> clock);

    // Send starts the cool-down; the other verdicts change nothing.
    Verdict TryBegin();
    // Tests: a manual clock, and no report sent yet.
    void SetClock(std::shared_ptr<engine::Clock> clock);
    void Reset();

private:
    std::mutex _reportLock;
    double _cooldownSeconds;
    std::shared_ptr<engine::Clock> _clock;
    bool _sentAny = false;
    double _lastReportTime = 0.0;
};
