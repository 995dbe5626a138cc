#pragma once
// The AdMob network behind the layer: a simple banner, a square banner, an interstitial, a
// rewarded video and an app-open ad. Loads only once AdMob has started; shows are refused in
// review mode and on low-memory devices. Its SDK events are handled by AdmobEventListener.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/admob/AdMobTypes.h"

namespace sdk::admob {
class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
}  // namespace sdk::admob

class AdmobEventListener;

class AdMobAds : public engine::Component {
public:
    static bool SimpleBannerIsShowing;
    static bool SqaureBannerIsShowing;
    static constexpr const char* kKeyword = "game";  // carried by every request but the app-open one
    static constexpr double kAppOpenLifetimeHours = 4.0;

    engine::Ref<AdmobEventListener> admobEventListener;
    // Unit ids: the settings file's unless scene data replaces them.
    std::string AdmobBannerId, AdmobSquareBannerId, AdmobInterstitialId, AdmobRewardedId, AdmobAppOpenId;

    std::shared_ptr<sdk::admob::BannerView> bannerView, sqaurebannerView;
    sdk::admob::AdPosition simplebanneradposition = sdk::admob::AdPosition::Bottom;
    sdk::admob::AdPosition sqaurebanneradposition = sdk::admob::AdPosition::Top;
    std::shared_ptr<sdk::admob::InterstitialAd> interstitial;
    std::shared_ptr<sdk::admob::RewardedAd> rewardBasedVideo;
    std::shared_ptr<sdk::admob::AppOpenAd> request_appOpenAd;
    sdk::admob::AdRequest request_Inter, request_Banner, request_Banner2;
    bool isShowingAd = false;  // an app-open ad is on screen
    double loadTime = 0;       // SDK clock (seconds) when the app-open ad loaded

    AdMobAds();

    void InitializeAdmob();
    void RequestBanners();
    void RequestSqaureBanners();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void LoadOpenAd();

    void ShowBanner(sdk::admob::AdPosition adPosition);
    void ShowSquareBanner(sdk::admob::AdPosition adPosition);
    void HideBanner();
    void HideSquareBanner();
    void ShowInterstitial();
    void ShowRewardBasedVideo();
    void ShowOpenAd();
    bool IsVideoLoaded() const;
    bool IsAdAvailable() const;

    void DestroyBanner();
    void DetroySqaureBanner();
    void DestroyIntersitial();
    void DestroyRewardedAd();
    void DestroyAppOpenAd();

    // The game came back from the background: an app-open ad, unless the layer's own ad closed.
    void OnApplicationPause(bool paused);

private:
    bool Initialized() const;
    bool ShowAllowed() const;
    // Keeps the load for the consent decision; true when it has to wait.
    bool DeferUntilConsent(const std::string& what, void (AdMobAds::*load)());
    bool subscribedPause_ = false;
};
