#include "android/AdvertisingIdClient.h"

#include "android/Activity.h"
#include "android/JavaException.h"
#include "sdk/EventLog.h"
#include "sdk/SdkHub.h"

namespace android {

AdvertisingIdClient::Info AdvertisingIdClient::GetAdvertisingIdInfo(const Activity& context) {
    sdk::SdkHub& hub = context.Hub();
    const auto& plan = hub.GetProfile().android;
    // The id identifies the player's device: the log says only whether there is one.
    hub.LogCall("android", "AdvertisingIdClient.getAdvertisingIdInfo",
                {{"fails", plan.advertisingIdFails}, {"id", sdk::PresentOrAbsent(plan.advertisingId)}});
    if (plan.advertisingIdFails)
        throw JavaException("com.google.android.gms.common.GooglePlayServicesNotAvailableException");
    return Info{plan.advertisingId, false};
}

}  // namespace android
