/*
 * Owns the session records and keeps the pointers between them right. Assigning a fresh record
 * drops its links, so Reset ends by calling Attach, and the constructor goes through Reset for the
 * same setup.
 */
#include "session/SessionRecords.h"

SessionRecords::SessionRecords() { Reset(); }

SessionRecords& SessionRecords::Shared() {
    static SessionRecords records;
    return records;
}

void SessionRecords::Attach(EntitiesDatabase* catalogue) {
    entitiesDatabase = catalogue;
    campaignState.entitiesDatabase = catalogue;
    sandboxState.entitiesDatabase = catalogue;
    survivorState.entitiesDatabase = catalogue;
    sandbox.entitiesDatabase = catalogue;
    survivor.entitiesDatabase = catalogue;
    // These point into this very object, so the settings must not outlive it.
    sandbox.state = &sandboxState;
    survivor.state = &survivorState;
}

void SessionRecords::Reset() {
    EntitiesDatabase* catalogue = entitiesDatabase;
    campaignState = SessionState();
    sandboxState = SandboxSessionState();
    survivorState = SurvivorSessionState();
    player = PlayerState();
    sandbox = SandboxState();
    survivor = SurvivorState();
    // Set by hand, as the mode has to be right before a level is generated.
    sandboxState.generatedMissionType = Mission::MissionType::Sandbox;
    survivorState.generatedMissionType = Mission::MissionType::Survivor;
    Attach(catalogue);
}

SessionState& SessionRecords::StateFor(Mission::MissionType type) {
    switch (type) {
        case Mission::MissionType::Survivor:
            return survivorState;
        case Mission::MissionType::Sandbox:
            return sandboxState;
        case Mission::MissionType::Campaign:
            // Campaign, like a value outside the enumeration, ends at campaignState.
            break;
    }
    return campaignState;
}
