#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/kits/AndroidBridge.h"

namespace engine {

// The Android side played on a desktop: a static method answers only when a stand-in was provided
// for it. The stand-in runs on a later frame and may send messages back, as the Java side would.
class LocalAndroidBridge final : public AndroidBridge {
public:
    using StandIn = std::function<void(LocalAndroidBridge&)>;

    LocalAndroidBridge() = default;
    ~LocalAndroidBridge() override;
    LocalAndroidBridge(const LocalAndroidBridge&) = delete;
    LocalAndroidBridge& operator=(const LocalAndroidBridge&) = delete;

    void Provide(std::string className, std::string method, StandIn standIn);
    bool CallStatic(std::string_view className, std::string_view method) override;
    // Raises MessageSent at once.
    void Send(const std::string& object, const std::string& message, const std::string& argument);

private:
    std::map<std::pair<std::string, std::string>, StandIn, std::less<>> _standIns;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
