#pragma once

#include <string>

#include "model/SessionState.h"

// The sandbox game in progress: a generated map played for score.
class SandboxSessionState : public SessionState {
public:
    std::string PathName() const override { return "state_sandbox"; }
};
