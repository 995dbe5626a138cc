/*
 * Registers the two device enums as name and number pairs, written out by hand, so they must be
 * kept in step with DeviceService.h.
 */
#include "engine/device/DeviceModule.h"

#include "engine/device/DeviceService.h"
#include "engine/scene/Register.h"

namespace engine {

void RegisterDeviceTypes() {
    RegisterEnum<NetworkReachability>(
        {{"NotReachable", 0}, {"ReachableViaCarrierDataNetwork", 1}, {"ReachableViaLocalAreaNetwork", 2}});
    RegisterEnum<InstallMode>(
        {{"Unknown", 0}, {"Store", 1}, {"DeveloperBuild", 2}, {"Adhoc", 3}, {"Enterprise", 4}, {"Editor", 5}});
}

}  // namespace engine
