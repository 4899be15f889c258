#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "diagnostics/ReportGate.h"
#include "engine/io/Preferences.h"

namespace {

using Verdict = ReportGate::Verdict;

class ReportGateTest : public diagnostics_test::DiagnosticsTest {};

TEST_F(ReportGateTest, OnlyTheStoredTrueIsConsent) {
    auto clock = std::make_shared<engine::FakeClock>();
    ReportGate gate(5.0, clock);
    EXPECT_EQ(gate.TryBegin(), Verdict::NoConsent);  // never asked: no
    for (const char* stored : {"False", "true", "1", "yes", ""}) {
        engine::Preferences::SetString(ReportGate::CONSENT_KEY, stored);
        EXPECT_EQ(gate.TryBegin(), Verdict::NoConsent) << stored;
    }
    engine::Preferences::SetBool(ReportGate::CONSENT_KEY, true);
    EXPECT_EQ(gate.TryBegin(), Verdict::Send);
}

TEST_F(ReportGateTest, ReportsKeepTheCooldownOnAManualClock) {
    engine::Preferences::SetBool(ReportGate::CONSENT_KEY, true);
    auto clock = std::make_shared<engine::FakeClock>();
    clock->Set(1000.0);
    ReportGate gate(5.0, clock);
    EXPECT_EQ(gate.TryBegin(), Verdict::Send);  // the first report of a run never waits
    clock->Advance(4.9);
    EXPECT_EQ(gate.TryBegin(), Verdict::CoolingDown);
    clock->Advance(0.1);
    EXPECT_EQ(gate.TryBegin(), Verdict::Send);  // 5 s after the last one that went, not the refused one
    clock->Advance(1.0);
    EXPECT_EQ(gate.TryBegin(), Verdict::CoolingDown);

    // Withdrawn consent wins over an elapsed cool-down and does not start a new one.
    clock->Advance(10.0);
    engine::Preferences::SetBool(ReportGate::CONSENT_KEY, false);
    EXPECT_EQ(gate.TryBegin(), Verdict::NoConsent);
    engine::Preferences::SetBool(ReportGate::CONSENT_KEY, true);
    EXPECT_EQ(gate.TryBegin(), Verdict::Send);
}

}  // namespace
