/*
 * Takes five AdMob ad formats from load to show. InitializeAdmob has to succeed first: until then
 * the load methods return at once, and afterwards they may still be parked until the consent
 * decision. A full-screen load that succeeds stores the ad, wires its events to the
 * AdmobEventListener and then reports to that listener; banners are wired before their load
 * starts. The show methods work on whatever is stored at that moment and do not start a load
 * themselves. SDKManager holds the state shared with the rest of the layer, namely the AdMob start
 * status and the flag for a full-screen ad on screen.
 */
#include "mediation/AdMobAds.h"

#include <exception>

#include "engine/core/Log.h"
#include "mediation/AdmobEventListener.h"
#include "mediation/AdsManager.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/MediationSettings.h"
#include "mediation/Print.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/AppLifecycle.h"
#include "sdk/admob/AppOpenAd.h"
#include "sdk/admob/BannerView.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/admob/RewardedAd.h"

using sdk::admob::AdPosition;

// Static, so shared by all instances. A show sets its flag, a hide or destroy clears it, and a
// second show while it is set does nothing.
bool AdMobAds::SimpleBannerIsShowing = false;
bool AdMobAds::SqaureBannerIsShowing = false;

namespace {

sdk::admob::AdRequest KeywordRequest() {
    sdk::admob::AdRequest r;
    r.keywords.insert(AdMobAds::kKeyword);
    return r;
}

// Puts the same text in the log and in analytics; the callers swallow the exception, so this is
// the only trace it leaves here.
void ReportError(const std::string& prefix, const std::exception& e) {
    engine::Log::Error(prefix + e.what());
    analytics_hooks::SendErrorsEvent(prefix + e.what());
}

AdsManager* Manager() { return AdsManager::Instance.get(); }

}  // namespace

AdMobAds::AdMobAds() {
    const auto& ids = MediationSettings::Get().admob;
    AdmobBannerId = ids.banner;
    AdmobSquareBannerId = ids.squareBanner;
    AdmobInterstitialId = ids.interstitial;
    AdmobRewardedId = ids.rewarded;
    AdmobAppOpenId = ids.appOpen;
}

// The loads call through CurrentHub() without testing it again, so the hub has to be part of this
// check and not just the recorded status.
bool AdMobAds::Initialized() const {
    SDKManager* m = SDKManager::Instance.get();
    return m && m->AdmobIsInitialized == InitializationProcess::Successfull && SdkService::CurrentHub();
}

// The load is passed as a member pointer, so a postponed call enters the same method from the top
// and repeats its Initialized check. The component may be gone by the time the decision comes,
// hence the Ref that is tested inside the callback.
bool AdMobAds::DeferUntilConsent(const std::string& what, void (AdMobAds::*load)()) {
    engine::Ref<AdMobAds> self(this);
    return SDKManager::DeferUntilConsent(what, [self, load] {
        if (AdMobAds* a = self.get()) (a->*load)();
    });
}

// Without an SDKManager the review and device checks are skipped and the hub alone decides.
bool AdMobAds::ShowAllowed() const {
    SDKManager* m = SDKManager::Instance.get();
    if (m && (m->ReviewBool || !m->IsDeviceValid())) return false;
    return SdkService::CurrentHub() != nullptr;
}

void AdMobAds::InitializeAdmob() {
    SDKManager* m = SDKManager::Instance.get();
    if (m) m->AdmobIsInitialized = InitializationProcess::InProgress;
    // The ids are swapped before the SDK starts. Loads read them only after Initialized() holds,
    // so with test ads on, the loads that follow use test ids.
    if (AdsManager* a = Manager(); a && a->UseTestAds) {
        const auto& test = MediationSettings::Get().admobTest;
        AdmobBannerId = test.banner;
        // The test settings' banner id serves both banner shapes.
        AdmobSquareBannerId = test.banner;
        AdmobInterstitialId = test.interstitial;
        AdmobRewardedId = test.rewarded;
        AdmobAppOpenId = test.appOpen;
    }
    sdk::SdkHub* hub = SdkService::CurrentHub();
    try {
        // Thrown into the handler below, so a missing hub ends like an SDK failure: status Failed
        // and an error report.
        if (!hub) throw std::runtime_error("the SDKs are not available");
        // Requested before Initialize because the ad callbacks touch components and shared flags
        // without any locking.
        hub->AdMob().SetRaiseAdEventsOnMainThread(true);
        // InitializeAdmob may run again, and a second subscription would ask for the app-open ad
        // twice on each return to the game.
        if (!subscribedPause_) {
            subscribedPause_ = true;
            engine::Ref<AdMobAds> self(this);
            hub->App().OnApplicationPause += [self](bool paused) {
                if (AdMobAds* a = self.get()) a->OnApplicationPause(paused);
            };
        }
        engine::Ref<AdMobAds> self(this);
        hub->AdMob().Initialize([self](const sdk::admob::InitializationStatus&) {
            AdMobAds* a = self.get();
            // The status belongs to SDKManager, so it is updated even if this component has gone.
            // It must come before the delayed LoadOpenAd, which returns at once while
            // Initialized() is false.
            if (SDKManager* mm = SDKManager::Instance.get()) mm->AdmobIsInitialized = InitializationProcess::Successfull;
            if (a && a->admobEventListener) a->admobEventListener->Invoke("LoadOpenAd", 0.5f);
        });
    } catch (const std::exception& e) {
        // With the status at Failed, Initialized() stays false and each load request returns
        // without doing anything until a later start succeeds.
        if (SDKManager* mm = SDKManager::Instance.get()) mm->AdmobIsInitialized = InitializationProcess::Failed;
        ReportError("Error On MobileAds.Initialize: ", e);
    }
}

void AdMobAds::RequestInterstitial() {
    if (!Initialized()) return;
    if (DeferUntilConsent("AdMob interstitial", &AdMobAds::RequestInterstitial)) return;
    // The old ad goes before the new one is requested, so a show during the load finds no ad and
    // returns.
    DestroyIntersitial();
    request_Inter = KeywordRequest();
    engine::Ref<AdMobAds> self(this);
    SdkService::CurrentHub()->AdMob().LoadInterstitial(
        AdmobInterstitialId, request_Inter,
        [self](std::shared_ptr<sdk::admob::InterstitialAd> ad, std::optional<sdk::admob::LoadAdError> error) {
            AdMobAds* a = self.get();
            if (!a) return;
            AdmobEventListener* l = a->admobEventListener.get();
            // An ad that arrives together with an error counts as a failure and is not stored. If
            // both are missing, the listener gets "no ad", an empty response and code -1.
            if (!ad || error) {
                if (l) l->OnInterstitialLoadFailed(error ? error->message : "no ad", error ? error->responseInfo : "",
                                                   error ? error->code : -1);
                return;
            }
            a->interstitial = ad;
            // The ad's events can fire long after this callback, so the handlers hold the listener
            // by Ref and test it each time.
            engine::Ref<AdmobEventListener> lr(l);
            ad->OnAdFullScreenContentOpened += [] {
                Print::Message({Print::ADCallBackTag, "Admob Interstitial Opened event received"});
            };
            ad->OnAdFullScreenContentClosed += [lr] {
                if (auto* x = lr.get()) x->OnInterstitialClosed();
            };
            ad->OnAdFullScreenContentFailed += [lr](const sdk::admob::AdError& e) {
                if (auto* x = lr.get()) x->OnInterstitialFailedToOpen(e);
            };
            ad->OnAdPaid += [lr](const sdk::admob::AdValue& v) {
                if (auto* x = lr.get()) x->OnPaid(v, AdFormat::Interstitial);
            };
            // Reported last: a listener that reacts at once then finds the ad stored and its
            // events wired.
            if (l) l->OnInterstitialLoaded();
        });
}

void AdMobAds::RequestRewardBasedVideo() {
    if (!Initialized()) return;
    if (DeferUntilConsent("AdMob rewarded video", &AdMobAds::RequestRewardBasedVideo)) return;
    // As with the interstitial, nothing is available to show between this point and a successful
    // load.
    DestroyRewardedAd();
    engine::Ref<AdMobAds> self(this);
    SdkService::CurrentHub()->AdMob().LoadRewardedAd(
        AdmobRewardedId, KeywordRequest(),
        [self](std::shared_ptr<sdk::admob::RewardedAd> ad, std::optional<sdk::admob::LoadAdError> error) {
            AdMobAds* a = self.get();
            if (!a) return;
            AdmobEventListener* l = a->admobEventListener.get();
            if (!ad || error) {
                if (l) l->OnRewardedLoadFailed(error ? error->message : "no ad", error ? error->responseInfo : "",
                                               error ? error->code : -1);
                return;
            }
            a->rewardBasedVideo = ad;
            engine::Ref<AdmobEventListener> lr(l);
            ad->OnAdFullScreenContentOpened += [] {
                Print::Message({Print::ADCallBackTag, "Admob Rewarded Video Opened event received"});
            };
            ad->OnAdFullScreenContentFailed += [lr](const sdk::admob::AdError&) {
                if (auto* x = lr.get()) x->OnRewardedFailedToOpen();
            };
            // Closing does not pay the player. The reward comes separately, through the callback
            // that ShowRewardBasedVideo hands to Show.
            ad->OnAdFullScreenContentClosed += [lr] {
                if (auto* x = lr.get()) x->OnRewardedClosed();
            };
            ad->OnAdPaid += [lr](const sdk::admob::AdValue& v) {
                if (auto* x = lr.get()) x->OnPaid(v, AdFormat::Rewarded);
            };
            if (l) l->OnRewardedLoaded();
        });
}

// Unlike the other loads, this one keeps the ad already held until a new one arrives, so a failed
// load leaves the older ad and its loadTime in place.
void AdMobAds::LoadOpenAd() {
    if (!Initialized()) return;
    if (DeferUntilConsent("AdMob app-open ad", &AdMobAds::LoadOpenAd)) return;
    Print::Message({Print::ADCallBackTag, "Admob AppOpen Starting loading appopen ad"});
    const auto orientation = Manager() ? Manager()->AppOpenScreenOrientation : sdk::admob::ScreenOrientation::Portrait;
    engine::Ref<AdMobAds> self(this);
    SdkService::CurrentHub()->AdMob().LoadAppOpenAd(
        AdmobAppOpenId, orientation, sdk::admob::AdRequest{},
        [self](std::shared_ptr<sdk::admob::AppOpenAd> ad, std::optional<sdk::admob::LoadAdError> error) {
            AdMobAds* a = self.get();
            if (!a) return;
            AdmobEventListener* l = a->admobEventListener.get();
            if (!ad || error) {
                // No error in this branch means the ad itself was missing, which is what the first
                // argument tells the listener.
                if (l) l->OnAppOpenLoadFailed(!error, error ? error->message : "");
                return;
            }
            a->request_appOpenAd = ad;
            engine::Ref<AdmobEventListener> lr(l);
            ad->OnAdFullScreenContentClosed += [lr] {
                if (auto* x = lr.get()) x->OnAppOpenClosed();
            };
            ad->OnAdFullScreenContentFailed += [lr](const sdk::admob::AdError& e) {
                if (auto* x = lr.get()) x->OnAppOpenFailedToOpen(e);
            };
            ad->OnAdFullScreenContentOpened += [lr] {
                if (auto* x = lr.get()) x->OnAppOpenOpened();
            };
            ad->OnAdImpressionRecorded += [] {
                Print::Message({Print::ADCallBackTag, "Admob AppOpen Recorded ad impression"});
            };
            ad->OnAdPaid += [lr](const sdk::admob::AdValue& v) {
                if (auto* x = lr.get()) x->OnPaid(v, AdFormat::AppOpen);
            };
            if (l) l->OnAppOpenLoaded();
            // Read from the same clock as IsAdAvailable uses, since the ad's age is the difference
            // between the two readings.
            a->loadTime = SdkService::CurrentHub() ? SdkService::CurrentHub()->Now() : 0;
        });
}

void AdMobAds::RequestBanners() {
    if (!Initialized()) return;
    if (DeferUntilConsent("AdMob banner", &AdMobAds::RequestBanners)) return;
    // Also clears SimpleBannerIsShowing; otherwise ShowBanner would take the new view for one
    // already on screen and refuse it.
    DestroyBanner();
    auto& ads = SdkService::CurrentHub()->AdMob();
    bannerView = ads.CreateBannerView(
        AdmobBannerId, sdk::admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(sdk::admob::AdSize::FullWidth),
        AdPosition::Bottom);
    // All handlers are attached before LoadAd, so that even an immediate result reaches the
    // listener.
    engine::Ref<AdmobEventListener> lr(admobEventListener.get());
    bannerView->OnBannerAdLoaded += [lr] {
        if (auto* x = lr.get()) x->OnBannerLoaded(false);
    };
    bannerView->OnBannerAdLoadFailed += [lr](const sdk::admob::LoadAdError& e) {
        if (auto* x = lr.get()) x->OnBannerLoadFailed(false, e);
    };
    bannerView->OnAdFullScreenContentOpened += [] { Print::Message({Print::ADCallBackTag, "Admob Banner Opened event received"}); };
    bannerView->OnAdFullScreenContentClosed += [] { Print::Message({Print::ADCallBackTag, "Admob Banner Closed event received"}); };
    bannerView->OnAdPaid += [lr](const sdk::admob::AdValue& v) {
        if (auto* x = lr.get()) x->OnPaid(v, AdFormat::Banner);
    };
    request_Banner = KeywordRequest();
    bannerView->LoadAd(request_Banner);
    // Keeps the view in step with the flag DestroyBanner has just cleared: the banner stays out of
    // sight until ShowBanner.
    bannerView->Hide();
}

// Follows the same order as RequestBanners: destroy, wire, load, hide. The size is a fixed
// rectangle instead of an adaptive one, and the listener is passed true to tell the two banners
// apart.
void AdMobAds::RequestSqaureBanners() {
    if (!Initialized()) return;
    if (DeferUntilConsent("AdMob square banner", &AdMobAds::RequestSqaureBanners)) return;
    DetroySqaureBanner();
    auto& ads = SdkService::CurrentHub()->AdMob();
    sqaurebannerView = ads.CreateBannerView(AdmobSquareBannerId, sdk::admob::AdSize::MediumRectangle(), AdPosition::Top);
    engine::Ref<AdmobEventListener> lr(admobEventListener.get());
    sqaurebannerView->OnBannerAdLoaded += [lr] {
        if (auto* x = lr.get()) x->OnBannerLoaded(true);
    };
    sqaurebannerView->OnBannerAdLoadFailed += [lr](const sdk::admob::LoadAdError& e) {
        if (auto* x = lr.get()) x->OnBannerLoadFailed(true, e);
    };
    sqaurebannerView->OnAdFullScreenContentOpened += [] {
        Print::Message({Print::ADCallBackTag, "Admob Sqaure Banner Opened event received"});
    };
    sqaurebannerView->OnAdFullScreenContentClosed += [] {
        Print::Message({Print::ADCallBackTag, "Admob Sqaure Banner Closed event received"});
    };
    sqaurebannerView->OnAdPaid += [lr](const sdk::admob::AdValue& v) {
        if (auto* x = lr.get()) x->OnPaid(v, AdFormat::SqaureBanner);
    };
    request_Banner2 = KeywordRequest();
    sqaurebannerView->LoadAd(request_Banner2);
    sqaurebannerView->Hide();
}

void AdMobAds::ShowBanner(AdPosition adPosition) {
    if (!ShowAllowed()) return;
    SDKManager* m = SDKManager::Instance.get();
    // Logged before the view is tested, so a request leaves a trace even when there is no banner
    // to show.
    Print::Message({Print::ADCallTag, "Admob Banner", m ? Name(m->AdmobBannerCallBack) : "None"});
    if (!bannerView || SimpleBannerIsShowing) return;
    try {
        SimpleBannerIsShowing = true;
        simplebanneradposition = adPosition;
        AdsManager* a = Manager();
        // The fixed position from the ads manager wins over the caller's choice. The cast drops
        // fractions, so 12.7 becomes 12.
        if (a && a->UseSimpleBannerFixedPosition)
            bannerView->SetPosition(static_cast<int>(a->SimpleBannerPosition.x), static_cast<int>(a->SimpleBannerPosition.y));
        else
            bannerView->SetPosition(adPosition);
        bannerView->Show();
        Print::Message({Print::ADCallTag, "Admob Banner Position", adPosition == AdPosition::Top ? "Top" : "Bottom"});
    } catch (const std::exception& e) {
        ReportError("Error On ShowBanner: ", e);
    }
}

// Works on its own view and flag, so it can be on screen together with the simple banner.
void AdMobAds::ShowSquareBanner(AdPosition adPosition) {
    if (!ShowAllowed()) return;
    SDKManager* m = SDKManager::Instance.get();
    Print::Message({Print::ADCallTag, "Admob Square Banner", m ? Name(m->AdmobSquareBannerCallBack) : "None"});
    if (!sqaurebannerView || SqaureBannerIsShowing) return;
    try {
        SqaureBannerIsShowing = true;
        sqaurebanneradposition = adPosition;
        AdsManager* a = Manager();
        if (a && a->UseSqaureBannerFixPosition)
            sqaurebannerView->SetPosition(static_cast<int>(a->SqaureBannerPosition.x), static_cast<int>(a->SqaureBannerPosition.y));
        else
            sqaurebannerView->SetPosition(adPosition);
        sqaurebannerView->Show();
        Print::Message({Print::ADCallTag, "Admob Square Banner Position", adPosition == AdPosition::Top ? "Top" : "Bottom"});
    } catch (const std::exception& e) {
        ReportError("Error On ShowSquareBanner: ", e);
    }
}

// Only hides: the view is kept, and a later ShowBanner can reveal it without a new load. A call
// while the flag is clear does nothing.
void AdMobAds::HideBanner() {
    try {
        if (bannerView && SimpleBannerIsShowing) {
            SimpleBannerIsShowing = false;
            bannerView->Hide();
        }
    } catch (const std::exception& e) {
        ReportError("Error On HideBanner: ", e);
    }
}

void AdMobAds::HideSquareBanner() {
    try {
        if (sqaurebannerView && SqaureBannerIsShowing) {
            SqaureBannerIsShowing = false;
            sqaurebannerView->Hide();
        }
    } catch (const std::exception& e) {
        ReportError("Error On HideSquareBanner: ", e);
    }
}

void AdMobAds::ShowInterstitial() {
    if (!ShowAllowed()) return;
    // Counted for each permitted call, even with no ad loaded, whereas Impression is sent only
    // after Show; the difference between them is the calls that showed nothing.
    analytics_hooks::SendAdsEvent(AdsType::Admob, AdsCall::ShowCall);
    if (!interstitial) return;
    const bool can = interstitial->CanShowAd();
    Print::Message({Print::ADCallTag, "Admob Intersitial", Print::Bool(can)});
    if (!can) {
        Print::Message({Print::ADCallTag, "Admob Intersitial is not ready"});
        return;
    }
    // Set before Show, because the ad may pause and resume the game, and OnApplicationPause reads
    // this flag to avoid putting an app-open ad on top.
    SDKManager::IsAdShowing = true;
    interstitial->Show();
    analytics_hooks::SendAdsEvent(AdsType::Admob, AdsCall::Impression);
}

void AdMobAds::ShowRewardBasedVideo() {
    if (!ShowAllowed()) return;
    if (!rewardBasedVideo) return;
    const bool can = rewardBasedVideo->CanShowAd();
    Print::Message({Print::ADCallTag, "Admob Rewarded Video", Print::Bool(can)});
    if (!can) {
        Print::Message({Print::ADCallTag, "Admob Rewarded Video is not ready"});
        return;
    }
    // Raised before Show for the same reason as in ShowInterstitial.
    SDKManager::IsAdShowing = true;
    engine::Ref<AdmobEventListener> lr(admobEventListener.get());
    rewardBasedVideo->Show([lr](const sdk::admob::Reward& r) {
        if (auto* x = lr.get()) x->OnRewardEarned(r);
    });
}

// An ad expires once its age reaches kAppOpenLifetimeHours. Loaded at 1000 s, it is 3.0 hours old
// at 11800 s and still usable; at 15400 s it is exactly 4.0 hours old and no longer counts.
bool AdMobAds::IsAdAvailable() const {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!request_appOpenAd || !hub) return false;
    return (hub->Now() - loadTime) / 3600.0 < kAppOpenLifetimeHours;
}

void AdMobAds::ShowOpenAd() {
    if (!ShowAllowed()) return;
    // Evaluated once, so the log shows the value the decision used. True also guarantees that
    // request_appOpenAd is not null for the Show below.
    const bool available = IsAdAvailable();
    if (!available || isShowingAd) {
        Print::Message({Print::ADCallBackTag, "Admob AppOpen not available", "IsAdAvailable", Print::Bool(available),
                        "isShowingAd", Print::Bool(isShowingAd)});
        return;
    }
    Print::Message({Print::ADCallBackTag, "Admob AppOpen shown"});
    try {
        request_appOpenAd->Show();
    } catch (const std::exception& e) {
        ReportError("Error On ShowOpenAd: ", e);
    }
}

// Makes the same readiness test as ShowRewardBasedVideo but leaves out ShowAllowed, so true does
// not promise that a show will be permitted.
bool AdMobAds::IsVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }

// Destroy ends the ad on the SDK's side, and reset drops this component's share of it. Calling
// this with no banner only clears the flag, as happens on the first request.
void AdMobAds::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    SimpleBannerIsShowing = false;
}

void AdMobAds::DetroySqaureBanner() {
    if (sqaurebannerView) sqaurebannerView->Destroy();
    sqaurebannerView.reset();
    // Lets ShowSquareBanner act on the next view; a flag left set would block it.
    SqaureBannerIsShowing = false;
}

void AdMobAds::DestroyIntersitial() {
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
}

void AdMobAds::DestroyRewardedAd() {
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo.reset();
}

// Once the pointer is empty IsAdAvailable returns false before it reads loadTime, so the old time
// can stay.
void AdMobAds::DestroyAppOpenAd() {
    if (request_appOpenAd) request_appOpenAd->Destroy();
    request_appOpenAd.reset();
}

// Runs for both directions of the pause event and acts only on the return. ShowOpenAd still
// applies its own checks for permission, expiry and an ad already showing.
void AdMobAds::OnApplicationPause(bool paused) {
    if (!paused && !SDKManager::IsAdShowing) ShowOpenAd();
}
