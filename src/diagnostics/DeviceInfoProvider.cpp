#include "diagnostics/DeviceInfoProvider.h"

#include "diagnostics/SdlDeviceInfoProvider.h"
#include "engine/core/ServiceSlot.h"

namespace {

engine::ServiceSlot<std::shared_ptr<const DeviceInfoProvider>>& Slot() {
    static engine::ServiceSlot<std::shared_ptr<const DeviceInfoProvider>> slot;
    return slot;
}

}  // namespace

const DeviceInfoProvider& DeviceInfoProvider::Current() {
    static const SdlDeviceInfoProvider device;
    // The slot keeps its own reference while installed, and installs change on the main thread only.
    const DeviceInfoProvider* installed = Slot().Get().get();
    return installed ? *installed : device;
}

engine::Subscription DeviceInfoProvider::Install(std::shared_ptr<const DeviceInfoProvider> provider) {
    return Slot().Install(std::move(provider));
}
