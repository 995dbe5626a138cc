#pragma once
#include "sdk/admob/FullscreenAd.h"

namespace sdk::admob {

class RewardedAd : public FullscreenAd {
public:
    RewardedAd(MobileAds& sdk, std::string adUnitId, bool canShow)
        : FullscreenAd(sdk, AdFormat::Rewarded, std::move(adUnitId), canShow) {}
    // onUserEarnedReward runs when the video was watched to the end, before the closed event;
    // a video closed early pays nothing.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) { ShowWith(std::move(onUserEarnedReward)); }
};

}  // namespace sdk::admob
