#pragma once

#include <memory>

#include "diagnostics/DeviceFacts.h"
#include "engine/core/Subscription.h"

// Where the device report's facts come from: the real device (SdlDeviceInfoProvider) or a fake in
// tests. Queried on the main thread, which holds the GL context.
class DeviceInfoProvider {
public:
    virtual ~DeviceInfoProvider() = default;
    virtual DeviceFacts Query() const = 0;

    // The installed provider; the real device's until another is installed. Main thread.
    static const DeviceInfoProvider& Current();
    // The provider answers until the handle ends; then the one installed before, or the real device.
    [[nodiscard]] static engine::Subscription Install(std::shared_ptr<const DeviceInfoProvider> provider);
};
