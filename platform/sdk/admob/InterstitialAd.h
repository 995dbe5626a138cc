/*
 * Ties the shared full-screen show to the interstitial format, with an empty reward callback since
 * none is paid.
 */
#pragma once
#include "sdk/admob/FullscreenAd.h"

namespace sdk::admob {

class InterstitialAd : public FullscreenAd {
public:
    InterstitialAd(MobileAds& sdk, std::string adUnitId, bool canShow)
        : FullscreenAd(sdk, AdFormat::Interstitial, std::move(adUnitId), canShow) {}
    void Show() { ShowWith({}); }
};

}  // namespace sdk::admob
