#pragma once
// Game-facing shorthands for the current world's DeviceService. Without one, queries read the
// defaults and actions are refused, with a logged error.
#include <string>
#include <string_view>

#include "engine/device/DeviceService.h"

namespace engine::Device {

DeviceService* Service();  // of the current world; null when absent

NetworkReachability internetReachability();
int systemMemorySize();
std::string deviceUniqueIdentifier();
std::string installerName();
InstallMode installMode();
bool OpenURL(std::string_view url);
void Vibrate();  // the soft-impact pulse

}  // namespace engine::Device
