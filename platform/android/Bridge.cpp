/*
 * Makes one Activity together with the bridge and returns that same object to each caller, reading
 * availability from the profile on each call and logging it before a possible throw.
 */
#include "android/Bridge.h"

#include "android/Activity.h"
#include "android/JavaException.h"
#include "sdk/SdkHub.h"

namespace android {

Bridge::Bridge(sdk::SdkHub& hub) : hub_(hub), activity_(std::make_shared<Activity>(hub)) {}

Bridge::~Bridge() = default;

std::shared_ptr<Activity> Bridge::CurrentActivity() {
    const bool available = hub_.GetProfile().android.available;
    hub_.LogCall("android", "CurrentActivity", {{"available", available}});
    if (!available) throw JavaException("java.lang.IllegalStateException: the Android runtime is not available");
    return activity_;
}

}  // namespace android
