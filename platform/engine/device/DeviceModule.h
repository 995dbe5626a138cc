#pragma once

namespace engine {

// Registers the device enums (NetworkReachability, InstallMode). Idempotent.
void RegisterDeviceTypes();

}  // namespace engine
