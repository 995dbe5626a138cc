/*
 * Forwards each shorthand to the DeviceService of the current world, looked up afresh on every
 * call, so a change of world takes effect at once. Every forwarder goes through Require, which
 * logs the missing service under the caller's name, and then returns a neutral value.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"

namespace engine::Device {

namespace {
DeviceService* Require(const char* what) {
    DeviceService* s = Service();
    if (!s) Log::Error(std::string("Device: the world has no DeviceService (") + what + ")");
    return s;
}
}  // namespace

// HasCurrent is tested first so that current() is not called without a world. GetService falls
// back to a dynamic_cast, so a subclass of DeviceService is found too.
DeviceService* Service() { return World::HasCurrent() ? World::current().GetService<DeviceService>() : nullptr; }

NetworkReachability internetReachability() {
    auto* s = Require("internetReachability");
    return s ? s->internetReachability() : NetworkReachability::NotReachable;
}
int systemMemorySize() { auto* s = Require("systemMemorySize"); return s ? s->systemMemorySize() : 0; }
std::string deviceUniqueIdentifier() {
    auto* s = Require("deviceUniqueIdentifier");
    return s ? s->deviceUniqueIdentifier() : std::string();
}
std::string installerName() { auto* s = Require("installerName"); return s ? s->installerName() : std::string(); }
InstallMode installMode() { auto* s = Require("installMode"); return s ? s->installMode() : InstallMode::Unknown; }
bool OpenURL(std::string_view url) { auto* s = Require("OpenURL"); return s && s->OpenURL(url); }
void Vibrate() { if (auto* s = Require("Vibrate")) s->Vibrate(); }

}  // namespace engine::Device
