/*
 * Turns AdMob callbacks into state and follow-up work. A loaded event sets the format's SDKManager
 * status; a failed load also raises that format's counter and schedules the matching forwarder by
 * name, which calls back into AdMobAds for another try. When an interstitial or rewarded video
 * ends, the status goes to None, the next load starts at once and IsAdShowing is cleared a second
 * later. App-open ads use isShowingAd on AdMobAds instead. A missing SDKManager or AdMobAds is
 * skipped.
 */
#include "mediation/AdmobEventListener.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "mediation/AdMobAds.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/OnRewardedComplete.h"
#include "mediation/Print.h"
#include "mediation/SDKManager.h"
#include "sdk/admob/BannerView.h"

namespace {

SDKManager* Manager() { return SDKManager::Instance.get(); }

void SetStatus(AdCallBack SDKManager::*field, AdCallBack value) {
    if (SDKManager* m = Manager()) m->*field = value;
}

// std::to_string gives six decimals, so 10 becomes 10.000000, loses its zeros down to "10." and
// then the point; 2.5 stays 2.5. The point also stops the erase from eating the zeros of a whole
// number such as 100.
std::string FormatNumber(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// Attempts 1, 3 and 6 give 2, 8 and 64 seconds; attempt 7 is capped and gives 64 again.
float AdmobEventListener::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

// These forwarders are looked up by the strings passed to Invoke, so a rename has to change both.
// With adMob empty the retry ends there.
void AdmobEventListener::RequestBanners() {
    if (AdMobAds* a = adMob.get()) a->RequestBanners();
}
void AdmobEventListener::RequestSqaureBanners() {
    if (AdMobAds* a = adMob.get()) a->RequestSqaureBanners();
}
void AdmobEventListener::RequestInterstitial() {
    if (AdMobAds* a = adMob.get()) a->RequestInterstitial();
}
void AdmobEventListener::RequestRewardBasedVideo() {
    if (AdMobAds* a = adMob.get()) a->RequestRewardBasedVideo();
}
void AdmobEventListener::LoadOpenAd() {
    if (AdMobAds* a = adMob.get()) a->LoadOpenAd();
}
void AdmobEventListener::GiveReward() {
    if (OnRewardedComplete* r = OnRewardedComplete::instance.get()) r->GiveReward("admob");
}
void AdmobEventListener::DisableAdsShowingBool() { SDKManager::IsAdShowing = false; }

// Leaves a freshly loaded banner hidden with its flag cleared, so a later ShowBanner or
// ShowSquareBanner is needed to display it. The status is set outside the try, so it becomes
// Loaded even if Hide throws a std::exception.
void AdmobEventListener::OnBannerLoaded(bool square) {
    AdMobAds* a = adMob.get();
    try {
        if (a && !square && a->bannerView) {
            a->bannerView->Hide();
            AdMobAds::SimpleBannerIsShowing = false;
        }
        if (a && square && a->sqaurebannerView) {
            a->sqaurebannerView->Hide();
            AdMobAds::SqaureBannerIsShowing = false;
        }
    } catch (const std::exception& e) {
        analytics_hooks::SendErrorsEvent(std::string(square ? "Error On HideSquareBanner: " : "Error On HideBanner: ") + e.what());
    }
    SetStatus(square ? &SDKManager::AdmobSquareBannerCallBack : &SDKManager::AdmobBannerCallBack, AdCallBack::Loaded);
    Print::Message({Print::ADCallBackTag, square ? "Admob Sqaure Banner Loaded event received" : "Admob Banner Loaded event received"});
}

void AdmobEventListener::OnBannerLoadFailed(bool square, const sdk::admob::LoadAdError& error) {
    SetStatus(square ? &SDKManager::AdmobSquareBannerCallBack : &SDKManager::AdmobBannerCallBack, AdCallBack::Failed);
    // A reference, so the increment lands in the member. It comes before the delay is worked out,
    // so the first failure waits 2 seconds, not 1.
    int& attempt = square ? sqaurebannerRetryAttempt : bannerRetryAttempt;
    attempt += 1;
    Invoke(square ? "RequestSqaureBanners" : "RequestBanners", RetryDelay(attempt));
    Print::Message({Print::ADCallBackTag, square ? "Admob Sqaure Banner Low Failed To Load" : "Admob Banner Low Failed To Load",
                    error.message, "Response", error.responseInfo, "Code", std::to_string(error.code)});
}

void AdmobEventListener::OnInterstitialLoaded() {
    SetStatus(&SDKManager::AdmobIntersitialCallBack, AdCallBack::Loaded);
    Print::Message({Print::ADCallBackTag, "Admob Interstitial Loaded event received"});
}

void AdmobEventListener::OnInterstitialLoadFailed(const std::string& message, const std::string& response, int code) {
    SetStatus(&SDKManager::AdmobIntersitialCallBack, AdCallBack::Failed);
    // A successful load does not reset this: after three failures and a success, the next failure
    // is the fourth and waits 16 seconds.
    interstitialRetryAttempt += 1;
    Invoke("RequestInterstitial", RetryDelay(interstitialRetryAttempt));
    Print::Message({Print::ADCallBackTag, "Admob Interstitial Low Failed To Load", message, "Response", response, "Code",
                    std::to_string(code)});
}

void AdmobEventListener::OnRewardedLoaded() {
    SetStatus(&SDKManager::AdmobRewardedCallBack, AdCallBack::Loaded);
    Print::Message({Print::ADCallBackTag, "Admob Rewarded Video Loaded event received"});
}

void AdmobEventListener::OnRewardedLoadFailed(const std::string& message, const std::string& response, int code) {
    SetStatus(&SDKManager::AdmobRewardedCallBack, AdCallBack::Failed);
    rewardedRetryAttempt += 1;
    Invoke("RequestRewardBasedVideo", RetryDelay(rewardedRetryAttempt));
    Print::Message({Print::ADCallBackTag, "Admob Rewarded Video Low FailedToLoad event received with message", message,
                    "Response", response, "Code", std::to_string(code)});
}

void AdmobEventListener::OnAppOpenLoaded() {
    SetStatus(&SDKManager::AppOpenCallBack, AdCallBack::Loaded);
    Print::Message({Print::ADCallBackTag, "Admob AppOpen Loaded"});
}

void AdmobEventListener::OnAppOpenLoadFailed(bool adMissing, const std::string& message) {
    if (adMissing) Print::Message({Print::ADCallBackTag, "Admob AppOpen ad is null"});
    else Print::Message({Print::ADCallBackTag, "Admob AppOpen error is not null", message});
    SetStatus(&SDKManager::AppOpenCallBack, AdCallBack::Failed);
    appopenRetryAttempt += 1;
    Invoke("LoadOpenAd", RetryDelay(appopenRetryAttempt));
}

void AdmobEventListener::OnInterstitialClosed() {
    Print::Message({Print::ADCallBackTag, "Admob Interstitial Closed event received"});
    // The delay keeps IsAdShowing set through a resume event that follows the close, which would
    // otherwise let OnApplicationPause open an app-open ad.
    Invoke("DisableAdsShowingBool", 1.0f);
    SetStatus(&SDKManager::AdmobIntersitialCallBack, AdCallBack::None);
    RequestInterstitial();
}

void AdmobEventListener::OnInterstitialFailedToOpen(const sdk::admob::AdError& error) {
    Print::Message({Print::ADCallBackTag, "Admob Interstitial Failed To Opened event received", error.message, "Code",
                    std::to_string(error.code)});
    // An ad that could not be shown is treated as spent, so it gets the same status reset and
    // reload as a closed one.
    OnInterstitialClosed();
}

void AdmobEventListener::OnRewardEarned(const sdk::admob::Reward& reward) {
    Print::Message({Print::ADCallBackTag, "Admob Rewarded Video Rewarded event received for ", FormatNumber(reward.amount),
                    reward.type});
    // The reward runs on this component's timer, not the ad's, so it is still paid if the close
    // event has already replaced the ad. OnRewardedClosed schedules the same flag reset; running
    // it twice in a row changes nothing.
    Invoke("GiveReward", 0.5f);
    Invoke("DisableAdsShowingBool", 1.0f);
}

void AdmobEventListener::OnRewardedClosed() {
    SetStatus(&SDKManager::AdmobRewardedCallBack, AdCallBack::None);
    RequestRewardBasedVideo();
    Print::Message({Print::ADCallBackTag, "Admob Rewarded Video Closed event received"});
    Invoke("DisableAdsShowingBool", 1.0f);
}

void AdmobEventListener::OnRewardedFailedToOpen() {
    SetStatus(&SDKManager::AdmobRewardedCallBack, AdCallBack::None);
    RequestRewardBasedVideo();
    Invoke("DisableAdsShowingBool", 1.0f);
}

void AdmobEventListener::OnAppOpenOpened() {
    Print::Message({Print::ADCallBackTag, "Admob AppOpen Displayed"});
    if (AdMobAds* a = adMob.get()) a->isShowingAd = true;
}

// The pointer is emptied and isShowingAd lowered before LoadOpenAd, so ShowOpenAd reports no ad
// until the new load delivers one.
void AdmobEventListener::OnAppOpenClosed() {
    SetStatus(&SDKManager::AppOpenCallBack, AdCallBack::None);
    Print::Message({Print::ADCallBackTag, "Admob AppOpen Closed"});
    if (AdMobAds* a = adMob.get()) {
        a->request_appOpenAd.reset();
        a->isShowingAd = false;
    }
    LoadOpenAd();
}

void AdmobEventListener::OnAppOpenFailedToOpen(const sdk::admob::AdError& error) {
    Print::Message({Print::ADCallBackTag, "Admob AppOpen Failed to present the ad", error.message});
    SetStatus(&SDKManager::AppOpenCallBack, AdCallBack::None);
    if (AdMobAds* a = adMob.get()) {
        a->request_appOpenAd.reset();
        a->isShowingAd = false;
    }
    LoadOpenAd();
}

// Only app-open payments are logged here, but every format goes on to analytics.
void AdmobEventListener::OnPaid(const sdk::admob::AdValue& value, AdFormat format) {
    if (format == AdFormat::AppOpen)
        Print::Message({Print::ADCallBackTag, "Admob AppOpen Received paid event.", value.currencyCode, std::to_string(value.value)});
    analytics_hooks::PaidEventAdmob(value, format);
}
