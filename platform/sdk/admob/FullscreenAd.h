#pragma once
// What AdMob's interstitial, rewarded and app-open ads share: one show per loaded ad, the
// full-screen events, and the paid event at the impression. Made by MobileAds' loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/AdFormat.h"
#include "sdk/Event.h"
#include "sdk/Json.h"
#include "sdk/admob/AdMobTypes.h"

namespace sdk::admob {

class MobileAds;

class FullscreenAd : public std::enable_shared_from_this<FullscreenAd> {
public:
    FullscreenAd(MobileAds& sdk, AdFormat format, std::string adUnitId, bool canShow);
    virtual ~FullscreenAd() = default;

    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<const AdError&> OnAdFullScreenContentFailed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<const AdValue&> OnAdPaid;

    // True until the ad has been shown (or destroyed), unless the profile says it cannot be shown.
    bool CanShowAd() const { return canShow_ && !shown_ && !destroyed_; }
    // A destroyed ad raises no more events.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    AdFormat Format() const { return format_; }

protected:
    void ShowWith(std::function<void(const Reward&)> onReward);

private:
    std::function<bool()> Alive() const;
    Json Args() const;
    void Fail(int code, const std::string& message);

    MobileAds& sdk_;
    AdFormat format_;
    std::string adUnitId_;
    bool canShow_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace sdk::admob
