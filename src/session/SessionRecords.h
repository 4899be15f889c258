#pragma once

#include "model/SandboxSessionState.h"
#include "model/SessionState.h"
#include "model/SurvivorSessionState.h"
#include "model/catalogue/Mission.h"
#include "session/PlayerState.h"
#include "session/SandboxState.h"
#include "session/SurvivorState.h"

class EntitiesDatabase;

// The long-lived records the menu and the game scene share for the whole run: the game in progress of
// each mode, the player record and the two mode settings, all tied to the one content catalogue.
class SessionRecords {
public:
    SessionRecords();

    static SessionRecords& Shared();

    // Ties every record to the catalogue and each mode's settings to its game in progress.
    void Attach(EntitiesDatabase* catalogue);
    // Fresh records, still attached to the catalogue (tests, a new run).
    void Reset();

    // The game in progress a mission of this type is played in.
    SessionState& StateFor(Mission::MissionType type);

    EntitiesDatabase* entitiesDatabase = nullptr;
    SessionState campaignState;
    SandboxSessionState sandboxState;
    SurvivorSessionState survivorState;
    PlayerState player;
    SandboxState sandbox;
    SurvivorState survivor;
};
