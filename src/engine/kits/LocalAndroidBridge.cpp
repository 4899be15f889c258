#include "engine/kits/LocalAndroidBridge.h"

#include "engine/core/Log.h"
#include "engine/kits/LaterFrame.h"

namespace engine {

LocalAndroidBridge::~LocalAndroidBridge() { *_alive = false; }

void LocalAndroidBridge::Provide(std::string className, std::string method, StandIn standIn) {
    _standIns[{std::move(className), std::move(method)}] = std::move(standIn);
}

bool LocalAndroidBridge::CallStatic(std::string_view className, std::string_view method) {
    const auto found = _standIns.find(std::pair<std::string, std::string>(className, method));
    if (found == _standIns.end()) {
        Log::Warning("Android => no stand-in for " + std::string(className) + "." + std::string(method) +
                     " on this platform");
        return false;
    }
    LaterFrame::Run(_alive, [this, standIn = found->second] { standIn(*this); });
    return true;
}

void LocalAndroidBridge::Send(const std::string& object, const std::string& message,
                              const std::string& argument) {
    MessageSent.Raise(object, message, argument);
}

}  // namespace engine
