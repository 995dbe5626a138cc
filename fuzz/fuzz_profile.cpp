// The SDK profile (--sdk-profile FILE): anything but a ProfileError naming the file is a fault.
#include "FuzzSupport.h"
#include "sdk/Profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        sdk::Profile::Parse(fuzz::Text(data, size), "fuzz-profile.json");
    } catch (const sdk::ProfileError&) {
    }
    return 0;
}
