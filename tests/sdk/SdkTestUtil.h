#pragma once
// Shared by the SDK and Android stand-in tests: a hub from inline profile JSON, and a frame loop.
#include <string>

#include "sdk/HeadlessOverlayHost.h"
#include "sdk/Profile.h"
#include "sdk/SdkHub.h"

namespace sdktest {

inline sdk::Profile ProfileFrom(const std::string& json) { return sdk::Profile::Parse(json, "test-profile.json"); }

// Ticks the hub at 60 frames per second of real time for `seconds`.
inline void RunFor(sdk::SdkHub& hub, double seconds) {
    const double end = hub.Now() + seconds;
    while (hub.Now() < end - 1e-9) hub.Tick(hub.Now() + 1.0 / 60);
}

// Events of one SDK whose name is `name`, calls and callbacks alike.
inline int CountEvents(const sdk::SdkHub& hub, const std::string& sdkName, const std::string& name) {
    int n = 0;
    for (const auto& e : hub.Events())
        if (e.sdk == sdkName && e.name == name) ++n;
    return n;
}

inline const std::string kAdMobInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline const std::string kAdMobRewarded = "ca-app-pub-3940256099942544/5224354917";
inline const std::string kAdMobBanner = "ca-app-pub-3940256099942544/6300978111";
inline const std::string kMaxUnit = "0123456789abcdef";
inline const std::string kMaxSdkKey =
    "Qw3rTy-uiop_ASDFghjkl0123456789zxcvbnmQWERTYuiopasdfGHJKLzxcvbnm0123456789-_abcdefghij";

}  // namespace sdktest
