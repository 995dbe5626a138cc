#pragma once
// An AdMob banner view. As on the device, a new view shows itself as soon as an ad has loaded
// unless Hide() was called; the impression and paid events fire once per loaded ad, the first
// time it is on screen after a Tick.
#include <cstdint>
#include <memory>
#include <string>

#include "sdk/AdFormat.h"
#include "sdk/Event.h"
#include "sdk/Json.h"
#include "sdk/OverlayHost.h"
#include "sdk/admob/AdMobTypes.h"

namespace sdk::admob {

class MobileAds;

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(MobileAds& sdk, std::string adUnitId, AdSize size, AdPosition position);

    Event<> OnBannerAdLoaded;
    Event<const LoadAdError&> OnBannerAdLoadFailed;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<const AdValue&> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    void SetPosition(int x, int y);
    void Destroy();

    bool IsLoaded() const { return loaded_; }
    bool IsOnScreen() const { return onScreen_; }
    bool IsDestroyed() const { return destroyed_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }

private:
    Json Args() const;
    AdFormat Format() const { return size_.mediumRectangle ? AdFormat::Mrec : AdFormat::Banner; }
    void Sync();
    void CheckImpression();

    MobileAds& sdk_;
    std::string adUnitId_;
    AdSize size_;
    std::string overlayId_;
    BannerContent content_;
    bool visible_ = true;
    bool loaded_ = false;
    bool onScreen_ = false;
    bool impressionDone_ = false;
    bool impressionPending_ = false;
    bool destroyed_ = false;
};

}  // namespace sdk::admob
