#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"

class PlayerState;
class SandboxState;
class SessionState;

// What a gathered bug report reads from the rest of the game: the build version and the loaded
// records whose plain copies it attaches. Whoever holds the records (the menu) installs its own;
// the default knows the compiled-in version and no records. Main thread.
class ReportSources {
public:
    virtual ~ReportSources() = default;

    virtual engine::Task<std::string> BuildVersion() const;
    // Every loaded game in progress (campaign, sandbox and survivor alike).
    virtual std::vector<const SessionState*> LoadedStates() const { return {}; }
    virtual const PlayerState* Player() const { return nullptr; }
    virtual const SandboxState* Sandbox() const { return nullptr; }

    static const ReportSources& Current();
    // The sources answer until the handle ends; then the ones installed before, or the default.
    [[nodiscard]] static engine::Subscription Install(std::shared_ptr<const ReportSources> sources);
};
