#pragma once

#include <string>

#include "model/SandboxSessionState.h"

// The survivor game in progress: a generated map with the survivor arrivals.
class SurvivorSessionState : public SandboxSessionState {
public:
    std::string PathName() const override { return "state_survivor"; }
};
