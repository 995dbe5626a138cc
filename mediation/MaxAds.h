#pragma once
// The AppLovin MAX network behind the layer: interstitial, rewarded video, banner and square
// banner. Preferred for banners and rewarded videos; each full-screen show first checks
// connectivity and hands the request to AdMob when MAX has nothing ready or the ping is slow.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mediation/MediationEnums.h"
#include "sdk/max/MaxTypes.h"

class MaxAds : public engine::Component {
public:
    static engine::Ref<MaxAds> Instance;
    static bool SimpleBannerIsShowing;
    static bool SqaureBannerIsShowing;

    // From the settings file unless scene data replaces them; the key is never logged.
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId, MRecAdUnitId;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    MaxAds();
    void Awake() override;

    void InitializeMaxMediation();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void InitializeBannerAds();
    void InitializeMRecAds();

    void ShowInterstitial();
    void ShowRewardedAd();
    void ShowBanner(sdk::max::AdViewPosition bannerPosition, BannerPosition adPosition);
    void ShowSquareBanner(sdk::max::AdViewPosition MrecPosition, BannerPosition adPosition);
    void HideBanner();
    void HideSquareBanner();
    bool IsVideoLoaded() const;
    void DisableAdsShowingBool();

private:
    bool ShowAllowed() const;
    // Keeps the load for the consent decision; true when it has to wait.
    bool DeferUntilConsent(const std::string& what, void (MaxAds::*load)());
    void Revenue(const sdk::max::AdInfo& info, AdFormat format, const char* logText);
    // Runs decide(under threshold) once the probe answers; counted as a pending show meanwhile.
    void CheckThenShow(const char* probe, void (MaxAds::*decide)(bool));
    void DecideInterstitial(bool underThreshold);
    void DecideRewarded(bool underThreshold);

    bool initSubscribed_ = false;
    bool interstitialSubscribed_ = false;
    bool rewardedSubscribed_ = false;
    bool bannerSubscribed_ = false;
    bool mrecSubscribed_ = false;
};
