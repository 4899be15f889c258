#include "diagnostics/DeviceInfoProvider.h"

#include "diagnostics/SdlDeviceInfoProvider.h"

namespace {

std::shared_ptr<const DeviceInfoProvider>& Installed() {
    static std::shared_ptr<const DeviceInfoProvider> provider;
    return provider;
}

}  // namespace

const DeviceInfoProvider& DeviceInfoProvider::Current() {
    std::shared_ptr<const DeviceInfoProvider>& provider = Installed();
    if (!provider) provider = std::make_shared<SdlDeviceInfoProvider>();
    return *provider;
}

void DeviceInfoProvider::Install(std::shared_ptr<const DeviceInfoProvider> provider) {
    Installed() = std::move(provider);
}
