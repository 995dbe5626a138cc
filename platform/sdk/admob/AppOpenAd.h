/*
 * Ties the shared full-screen ad to the app-open format and shows it with an empty argument.
 */
#pragma once
#include "sdk/admob/FullscreenAd.h"

namespace sdk::admob {

class AppOpenAd : public FullscreenAd {
public:
    AppOpenAd(MobileAds& sdk, std::string adUnitId, bool canShow)
        : FullscreenAd(sdk, AdFormat::AppOpen, std::move(adUnitId), canShow) {}
    void Show() { ShowWith({}); }
};

}  // namespace sdk::admob
