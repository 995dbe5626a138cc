#pragma once
// Google Play services' advertising-id client. Throws JavaException when the services are missing
// (the profile's android.advertisingIdFails).
#include <string>

namespace android {

class Activity;

class AdvertisingIdClient {
public:
    struct Info {
        std::string id;
        bool limitAdTrackingEnabled = false;
        const std::string& GetId() const { return id; }
        bool IsLimitAdTrackingEnabled() const { return limitAdTrackingEnabled; }
    };

    static Info GetAdvertisingIdInfo(const Activity& context);
};

}  // namespace android
