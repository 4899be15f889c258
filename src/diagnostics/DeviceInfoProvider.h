#pragma once

#include <memory>

#include "diagnostics/DeviceFacts.h"

// Where the device report's facts come from: the real device (SdlDeviceInfoProvider) or a fake in
// tests. Queried on the main thread, which holds the GL context.
class DeviceInfoProvider {
public:
    virtual ~DeviceInfoProvider() = default;
    virtual DeviceFacts Query() const = 0;

    // The installed provider; the real device's until another is installed. Main thread.
    static const DeviceInfoProvider& Current();
    // Null goes back to the real device.
    static void Install(std::shared_ptr<const DeviceInfoProvider> provider);
};
