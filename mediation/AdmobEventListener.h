#pragma once
// Receives AdMob's events: keeps the SDK manager's load statuses, retries failed loads after
// 2^min(6, n) seconds (the counters only grow), pays rewards and forwards paid events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mediation/MediationEnums.h"
#include "sdk/admob/AdMobTypes.h"

class AdMobAds;

class AdmobEventListener : public engine::Component {
public:
    engine::Ref<AdMobAds> adMob;
    int appopenRetryAttempt = 0;
    int bannerRetryAttempt = 0;
    int sqaurebannerRetryAttempt = 0;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    // Seconds before the retry after the n-th failure.
    static float RetryDelay(int attempt);

    // Retry entry points (called by name after their delay).
    void RequestBanners();
    void RequestSqaureBanners();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void LoadOpenAd();
    void GiveReward();
    void DisableAdsShowingBool();

    // Load results.
    void OnBannerLoaded(bool square);
    void OnBannerLoadFailed(bool square, const sdk::admob::LoadAdError& error);
    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed(const std::string& message, const std::string& response, int code);
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(const std::string& message, const std::string& response, int code);
    void OnAppOpenLoaded();
    void OnAppOpenLoadFailed(bool adMissing, const std::string& message);

    // Events after a show.
    void OnInterstitialClosed();
    void OnInterstitialFailedToOpen(const sdk::admob::AdError& error);
    void OnRewardEarned(const sdk::admob::Reward& reward);
    void OnRewardedClosed();
    void OnRewardedFailedToOpen();
    void OnAppOpenOpened();
    void OnAppOpenClosed();
    void OnAppOpenFailedToOpen(const sdk::admob::AdError& error);
    void OnPaid(const sdk::admob::AdValue& value, AdFormat format);
};
