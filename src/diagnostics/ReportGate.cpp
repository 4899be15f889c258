/*
 * Checks consent before taking the lock, then tests and starts the cool-down under one lock, so
 * two threads cannot both pass on the same old time.
 */
#include "diagnostics/ReportGate.h"

#include <utility>

#include "engine/io/Preferences.h"

ReportGate::ReportGate(double cooldownSeconds, std::shared_ptr<engine::Clock> clock)
    : _cooldownSeconds(cooldownSeconds), _clock(std::move(clock)) {}

ReportGate::Verdict ReportGate::TryBegin() {
    if (!engine::Preferences::GetBool(CONSENT_KEY, false)) return Verdict::NoConsent;
    std::lock_guard lock(_reportLock);
    const double now = _clock->Now();
    // `_sentAny` lets the first report through whatever the clock reads. With a cool-down of 60
    // and a report at 100, 159 is refused and 160 passes.
    if (_sentAny && now - _lastReportTime < _cooldownSeconds) return Verdict::CoolingDown;
    _sentAny = true;
    _lastReportTime = now;
    return Verdict::Send;
}

void ReportGate::SetClock(std::shared_ptr<engine::Clock> clock) {
    std::lock_guard lock(_reportLock);
    _clock = clock ? std::move(clock) : std::make_shared<engine::SteadyClock>();
}

void ReportGate::Reset() {
    std::lock_guard lock(_reportLock);
    _sentAny = false;
    _lastReportTime = 0.0;
}
