#pragma once
// The bridge to the Android runtime (the player's current activity). With the profile's
// android.available false, every call through it throws JavaException, as without a device.
#include <memory>

namespace sdk {
class SdkHub;
}

namespace android {

class Activity;

class Bridge {
public:
    explicit Bridge(sdk::SdkHub& hub);
    ~Bridge();

    // Throws JavaException when the bridge is unavailable.
    std::shared_ptr<Activity> CurrentActivity();

private:
    sdk::SdkHub& hub_;
    std::shared_ptr<Activity> activity_;
};

}  // namespace android
