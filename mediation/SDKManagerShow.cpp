// The SDK manager's show routing: which network serves each request.
#include <exception>

#include "engine/core/Log.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdsManager.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/MaxAds.h"
#include "mediation/Print.h"
#include "mediation/SDKManager.h"

#include "engine/core/Time.h"
#include "mediation/SdkService.h"
#include "sdk/max/MaxSdk.h"

namespace {

// Only TopCenter maps to the top; any other position ends up at the bottom centre.
sdk::max::AdViewPosition MaxPosition(BannerPosition p) {
    return p == BannerPosition::TopCenter ? sdk::max::AdViewPosition::TopCenter : sdk::max::AdViewPosition::BottomCenter;
}
// Sends the same text to the log and to analytics, so the two can be matched.
void Report(const std::string& prefix, const std::exception& e) {
    engine::Log::Error(prefix + e.what());
    analytics_hooks::SendErrorsEvent(prefix + e.what());
}

}  // namespace

// Drives the late requests, then watches for a full-screen show that stays busy too long. If
// ShowTimeOut were 60 and the busy state was first seen at 100.0, the release would come on the
// first frame at or after 160.0.
void SDKManager::Update() {
    RequestLateStarts();
    if (!FullscreenShowBusy()) {
        busySince_ = -1;
        return;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // -1 means not busy. Only the first busy frame stores the time, so the span is measured from
    // there and not from the latest frame.
    if (busySince_ < 0) busySince_ = now;
    if (now - busySince_ < ShowTimeOut) return;
    // A show that never called back would refuse every full-screen ad for the rest of the run.
    engine::Log::Warning("Ads: a full-screen show has not called back in " + std::to_string(static_cast<int>(ShowTimeOut)) +
                         " s; taking show requests again");
    IsAdShowing = false;
    if (AdMobAds* admob = AdsManager::CurrentAdmob()) admob->isShowingAd = false;
    // Starts the measurement over: if something still reports busy on the next frame, it gets a
    // full new interval instead of a warning every frame.
    busySince_ = -1;
}

// Any one of the three is enough: the manager's own flag, a show check still pending, or AdMob's
// flag. A missing AdMob adapter counts as not showing.
bool SDKManager::FullscreenShowBusy() const {
    AdMobAds* admob = AdsManager::CurrentAdmob();
    return IsAdShowing || PendingShowChecks > 0 || (admob && admob->isShowingAd);
}

void SDKManager::ShowAppOpen() {
    if (AdMobAds* a = AdsManager::CurrentAdmob()) a->ShowOpenAd();
}

// Every case sets both banner formats, so going from one layout to another also removes what the
// old one had on screen.
void SDKManager::ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop) {
    switch (bannerType) {
        case BannerType::SimpleBanner:
            SetBannerStatus(true, adPosition);
            SetSquareBannerStatus(false, adPosition);
            break;
        case BannerType::SqaureBanner:
            SetBannerStatus(false, adPosition);
            SetSquareBannerStatus(true, adPosition);
            break;
        case BannerType::Both:
            // The flag alone places the pair here and adPosition is ignored: true puts the simple
            // banner at the bottom and the square one at the top, false swaps them.
            SetBannerStatus(true, BannerOnBottomAndSqaureBannerOnTop ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
            SetSquareBannerStatus(true, BannerOnBottomAndSqaureBannerOnTop ? BannerPosition::TopCenter : BannerPosition::BottomCenter);
            break;
        // BannerType::NONE comes here too, which makes it the way to hide both formats.
        default:
            SetBannerStatus(false, adPosition);
            SetSquareBannerStatus(false, adPosition);
            break;
    }
}

// Hides the banner on both networks first, even when it is about to be shown, so a change of
// position starts from a hidden banner.
void SDKManager::SetBannerStatus(bool status, BannerPosition position) {
    if (MaxAds* m = AdsManager::CurrentMax()) m->HideBanner();
    if (AdMobAds* a = AdsManager::CurrentAdmob()) a->HideBanner();
    if (status) ShowBannerr(position);
}

void SDKManager::SetSquareBannerStatus(bool status, BannerPosition position) {
    if (MaxAds* m = AdsManager::CurrentMax()) m->HideSquareBanner();
    if (AdMobAds* a = AdsManager::CurrentAdmob()) a->HideSquareBanner();
    if (status) ShowSquareBanner(position);
}

// Only the MAX adapter is asked. It gets the position twice, once as the SDK's type and once as
// the game's own; without that adapter no banner appears.
void SDKManager::ShowBannerr(BannerPosition position) {
    if (!Banner) return;
    if (MaxAds* m = AdsManager::CurrentMax()) m->ShowBanner(MaxPosition(position), position);
}

void SDKManager::ShowSquareBanner(BannerPosition position) {
    if (!SquareBanner) return;
    if (MaxAds* m = AdsManager::CurrentMax()) m->ShowSquareBanner(MaxPosition(position), position);
}

// The facade's scenario picks the network: 1 is MAX and 0 is AdMob. Any other value shows nothing,
// and so does a missing facade, which counts as -1.
void SDKManager::ShowInterstitial() {
    CustomAdsScript* facade = CustomAdsScript::Instance.get();
    const int scenario = facade ? facade->interstitialScenerio : -1;
    if (scenario == 1) ShowMediationAd();
    else if (scenario == 0) ShowAdmobInterstital();
}

void SDKManager::ShowMediationAd() {
    // An exception from the adapter is reported here and goes no further, so the code that asked
    // for the ad carries on.
    try {
        if (MaxAds* m = AdsManager::CurrentMax()) m->ShowInterstitial();
    } catch (const std::exception& e) {
        Report("Error On ShowMediationAd: ", e);
    }
}

void SDKManager::ShowAdmobInterstital() {
    try {
        if (AdMobAds* a = AdsManager::CurrentAdmob()) a->ShowInterstitial();
    } catch (const std::exception& e) {
        Report("Error On ShowAdmobInterstital: ", e);
    }
}

void SDKManager::ShowRewardedVideo() {
    try {
        if (!IsVideoLoaded()) {
            ShowToast("No Video Available");
            return;
        }
        // IsVideoLoaded accepts a video from either network, but the show goes to the MAX adapter
        // whenever there is one. AdMob is called directly only without it.
        if (MaxAds* m = AdsManager::CurrentMax()) m->ShowRewardedAd();
        else if (AdMobAds* a = AdsManager::CurrentAdmob()) a->ShowRewardBasedVideo();  // no MAX adapter to fall back through
    } catch (const std::exception& e) {
        Report("Error On ShowRewardedVideo: ", e);
    }
}

bool SDKManager::IsVideoLoaded() const {
    if (AdMobAds* a = AdsManager::CurrentAdmob(); a && a->IsVideoLoaded()) return true;
    MaxAds* m = AdsManager::CurrentMax();
    return m && m->IsVideoLoaded();
}

void SDKManager::ShowNativeAds(int, engine::Transform*) {
    Print::Message({Print::ErrorTag, "Native_AddOn does not exist in this project"});
}

void SDKManager::HideNativeAd(int) { Print::Message({Print::ErrorTag, "Native_AddOn does not exist in this project"}); }
