#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/RoutineOwner.h"
#include "mobile/InterstitialLoader.h"
#include "mobile/LeaderboardBook.h"
#include "mobile/MobileKits.h"
#include "mobile/MobileServices.h"

// The static state of the mobile services, one set per process (see MobileServices).
struct MobileServicesState {
    std::optional<MobileKits> kits;
    MobileServices* instance = nullptr;
    float attemptTime = MobileServices::AUTHENTICATION_NEVER_ATTEMPTED;
    // Every caller's sign-in callback, until the final status (or the time-out) answers them all.
    std::vector<std::function<void(bool)>> pendingSignIns;
    std::shared_ptr<class AnswerDeadline> signInDeadline;
    std::optional<bool> startupSynchronization;
    std::optional<bool> startupAuthentication;
    bool friendsPermissionGranted = true;
    // Time-outs and reload waits; stopped by Reset.
    engine::RoutineOwner timers;
    LeaderboardBook leaderboards{timers};
    InterstitialLoader ads;

    static MobileServicesState& Get();
    // Back to the state of a fresh process.
    static void Reset();
};
