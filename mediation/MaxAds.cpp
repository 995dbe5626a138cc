/*
 * Drives the AppLovin MAX ads: starts the SDK, subscribes to its events, loads and shows each
 * format, and falls back to AdMob when MAX cannot serve. Event handlers write each format's load
 * status into SDKManager, and the banner show methods read it from there. Interstitial and
 * rewarded shows first pass a ping check and then ask the SDK itself whether an ad is ready.
 * Loading needs a finished SDK start and may be put off until consent is settled.
 * SDKManager::IsAdShowing is raised just before a full-screen show and lowered by a delayed call.
 */
#include "mediation/MaxAds.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdsManager.h"
#include "mediation/AdmobEventListener.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/MediationSettings.h"
#include "mediation/OnRewardedComplete.h"
#include "mediation/Print.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/firebase/Firebase.h"
#include "sdk/max/MaxSdk.h"

using sdk::max::AdInfo;
using sdk::max::AdViewPosition;
using sdk::max::ErrorInfo;

engine::Ref<MaxAds> MaxAds::Instance;
// These two flags are shared by all instances and record what this class last asked the SDK to
// show. The hide methods do nothing while the matching flag is false.
bool MaxAds::SimpleBannerIsShowing = false;
bool MaxAds::SqaureBannerIsShowing = false;

namespace {

SDKManager* Manager() { return SDKManager::Instance.get(); }
// Null while no SDK hub is running, so callers test the result before using it.
sdk::max::MaxSdk* Sdk() {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    return hub ? &hub->Max() : nullptr;
}
std::string ErrorName(const ErrorInfo& e) { return std::string(sdk::max::ErrorCodeName(e.code)); }

}  // namespace

// The ids are copied once at construction; a later change to the settings does not reach an
// existing object.
MaxAds::MaxAds() {
    const auto& s = MediationSettings::Get();
    MaxSdkKey = s.maxSdkKey;
    InterstitialAdUnitId = s.maxInterstitialAdUnitId;
    RewardedAdUnitId = s.maxRewardedAdUnitId;
    BannerAdUnitId = s.maxBannerAdUnitId;
    MRecAdUnitId = s.maxMRecAdUnitId;
}

// A true result means the load was put off and the caller must return without loading. The stored
// callback repeats the same load method later, and does nothing if this object has been destroyed
// by then.
bool MaxAds::DeferUntilConsent(const std::string& what, void (MaxAds::*load)()) {
    engine::Ref<MaxAds> self(this);
    return SDKManager::DeferUntilConsent(what, [self, load] {
        if (MaxAds* a = self.get()) (a->*load)();
    });
}

void MaxAds::Awake() {
    // The first instance keeps the slot; a later one does not replace a live one.
    if (!Instance) Instance = this;
}

// Moves MaxMediationIsInitialized to InProgress, then to Successfull from the SDK's event or to
// Failed from the catch block. The load methods refuse to work until it is Successfull.
void MaxAds::InitializeMaxMediation() {
    if (SDKManager* m = Manager()) m->MaxMediationIsInitialized = InitializationProcess::InProgress;
    sdk::max::MaxSdk* max = Sdk();
    try {
        // Thrown so that a missing SDK takes the same path as a failing one: status Failed, a log
        // line and an error event.
        if (!max) throw std::runtime_error("the SDKs are not available");
        // Guards against a second subscription when initialization is tried again; otherwise one
        // SDK event would schedule the follow-up calls twice.
        if (!initSubscribed_) {
            initSubscribed_ = true;
            // The handler is held by the SDK and can outlive this component, so it keeps a Ref and
            // checks it rather than capturing this. The other handlers below follow the same
            // pattern.
            engine::Ref<MaxAds> self(this);
            max->OnSdkInitializedEvent += [self](const sdk::max::SdkConfiguration&) {
                if (SDKManager* m = Manager()) m->MaxMediationIsInitialized = InitializationProcess::Successfull;
                if (MaxAds* a = self.get()) {
                    // Called by method name, so the strings must match the method names. If a load
                    // has already subscribed within these 4 seconds, the delayed call returns at
                    // once.
                    a->Invoke("InitializeInterstitialAds", 4.0f);
                    a->Invoke("InitializeRewardedAds", 4.0f);
                }
            };
        }
        max->SetSdkKey(MaxSdkKey);
        const std::string gadId = SDKManager::GetAndroidAdvertiserId();
        Print::Message({Print::AnalyticsCall, "gadId", gadId});
        AdsManager* ads = AdsManager::Instance.get();
        // Must come before InitializeSdk, since MAX takes its test devices at start-up. An empty
        // advertiser id is never registered.
        if (ads && ads->UseTestAds && !gadId.empty()) max->SetTestDeviceAdvertisingIdentifiers({gadId});
        max->InitializeSdk();
    } catch (const std::exception& e) {
        if (SDKManager* m = Manager()) m->MaxMediationIsInitialized = InitializationProcess::Failed;
        engine::Log::Error(std::string("Error On MaxSdk.InitializeSdk: ") + e.what());
        analytics_hooks::SendErrorsEvent(std::string("Error On MaxSdk.InitializeSdk: ") + e.what());
    }
}

// Can be reached from the delayed call after start-up and from LoadInterstitial; the flag lets
// only the first one subscribe. With no SDK the flag stays false, so a later call can still do it.
void MaxAds::InitializeInterstitialAds() {
    sdk::max::MaxSdk* max = Sdk();
    if (!max || interstitialSubscribed_) return;
    interstitialSubscribed_ = true;
    engine::Ref<MaxAds> self(this);
    auto& cb = max->Interstitial;
    cb.OnAdLoadedEvent += [self](const std::string&, const AdInfo&) {
        MaxAds* a = self.get();
        // The shared status is written even if this component is gone; only the retry counter
        // needs the live object.
        if (SDKManager* m = Manager()) m->MaxIntersitialCallBack = AdCallBack::Loaded;
        Print::Message({Print::ADCallBackTag, "MAX Interstitial loaded"});
        if (a) a->interstitialRetryAttempt = 0;
    };
    cb.OnAdLoadFailedEvent += [self](const std::string&, const ErrorInfo& e) {
        MaxAds* a = self.get();
        if (SDKManager* m = Manager()) m->MaxIntersitialCallBack = AdCallBack::Failed;
        if (!a) return;
        // Counted before the delay is computed, so the first failure passes 1 to RetryDelay. A
        // successful load sets the counter back to 0.
        a->interstitialRetryAttempt += 1;
        Print::Message({Print::ADCallBackTag, "MAX Interstitial failed to load with error code", ErrorName(e)});
        a->Invoke("LoadInterstitial", AdmobEventListener::RetryDelay(a->interstitialRetryAttempt));
    };
    cb.OnAdDisplayFailedEvent += [self](const std::string&, const ErrorInfo& e, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Interstitial failed to display with error code: ", ErrorName(e)});
        MaxAds* a = self.get();
        if (!a) return;
        // IsAdShowing was raised before the show call, so a failed display has to lower it as
        // well, or the layer would go on believing an ad is on screen.
        a->Invoke("DisableAdsShowingBool", 1.0f);
        // The failed show used the ad up: load the next one, as after a failed load.
        if (SDKManager* m = Manager()) m->MaxIntersitialCallBack = AdCallBack::None;
        a->interstitialRetryAttempt += 1;
        a->Invoke("LoadInterstitial", AdmobEventListener::RetryDelay(a->interstitialRetryAttempt));
    };
    cb.OnAdHiddenEvent += [self](const std::string&, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Interstitial dismissed"});
        // The ad is used up once dismissed, so the status returns to None before the next load is
        // requested. This load starts at once, without the retry delay.
        if (SDKManager* m = Manager()) m->MaxIntersitialCallBack = AdCallBack::None;
        if (MaxAds* a = self.get()) {
            a->LoadInterstitial();
            a->Invoke("DisableAdsShowingBool", 1.0f);
        }
    };
    cb.OnAdRevenuePaidEvent += [self](const std::string&, const AdInfo& info) {
        if (MaxAds* a = self.get()) a->Revenue(info, AdFormat::Interstitial, "MAX Interstitial revenue paid");
    };
}

// Follows the interstitial set-up with its own flag, status and retry counter, so failures of one
// format do not lengthen the other's delays.
void MaxAds::InitializeRewardedAds() {
    sdk::max::MaxSdk* max = Sdk();
    if (!max || rewardedSubscribed_) return;
    rewardedSubscribed_ = true;
    engine::Ref<MaxAds> self(this);
    auto& cb = max->Rewarded;
    cb.OnAdLoadedEvent += [self](const std::string&, const AdInfo&) {
        if (SDKManager* m = Manager()) m->MaxRewardedCallBack = AdCallBack::Loaded;
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video loaded"});
        if (MaxAds* a = self.get()) a->rewardedRetryAttempt = 0;
    };
    cb.OnAdLoadFailedEvent += [self](const std::string&, const ErrorInfo& e) {
        MaxAds* a = self.get();
        if (SDKManager* m = Manager()) m->MaxRewardedCallBack = AdCallBack::Failed;
        if (!a) return;
        a->rewardedRetryAttempt += 1;
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video failed to load with error code", ErrorName(e)});
        a->Invoke("LoadRewardedAd", AdmobEventListener::RetryDelay(a->rewardedRetryAttempt));
    };
    cb.OnAdDisplayFailedEvent += [self](const std::string&, const ErrorInfo& e, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video failed to display with error code", ErrorName(e)});
        MaxAds* a = self.get();
        if (!a) return;
        a->Invoke("DisableAdsShowingBool", 1.0f);
        // A failed display is handled like a failed load: the status drops to None and a new load
        // is scheduled with a growing attempt count.
        if (SDKManager* m = Manager()) m->MaxRewardedCallBack = AdCallBack::None;
        a->rewardedRetryAttempt += 1;
        a->Invoke("LoadRewardedAd", AdmobEventListener::RetryDelay(a->rewardedRetryAttempt));
    };
    cb.OnAdDisplayedEvent += [](const std::string&, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video displayed"});
    };
    cb.OnAdClickedEvent += [](const std::string&, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video clicked"});
    };
    cb.OnAdHiddenEvent += [self](const std::string&, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video dismissed"});
        if (SDKManager* m = Manager()) m->MaxRewardedCallBack = AdCallBack::None;
        if (MaxAds* a = self.get()) {
            a->LoadRewardedAd();
            a->Invoke("DisableAdsShowingBool", 1.0f);
        }
    };
    cb.OnAdReceivedRewardEvent += [self](const std::string&, const sdk::max::Reward&, const AdInfo&) {
        Print::Message({Print::ADCallBackTag, "MAX Rewarded Video received reward"});
        if (MaxAds* a = self.get()) a->Invoke("DisableAdsShowingBool", 1.0f);
        // The payout starts here and not in the hidden event, so closing the video without a
        // reward event pays nothing. It does not depend on this component still being alive.
        if (OnRewardedComplete* r = OnRewardedComplete::instance.get()) r->GiveReward("max");
    };
    cb.OnAdRevenuePaidEvent += [self](const std::string&, const AdInfo& info) {
        if (MaxAds* a = self.get()) a->Revenue(info, AdFormat::Rewarded, "MAX Rewarded Video revenue paid");
    };
}

// Before the SDK has started, the status becomes Failed and nothing is scheduled from here. A load
// put off for consent leaves the status as it was.
void MaxAds::LoadInterstitial() {
    SDKManager* m = Manager();
    sdk::max::MaxSdk* max = Sdk();
    if (m && max && m->MaxMediationIsInitialized == InitializationProcess::Successfull) {
        if (DeferUntilConsent("MAX interstitial", &MaxAds::LoadInterstitial)) return;
        // Listen before the first load, or its answer is lost until the 4 s subscription.
        InitializeInterstitialAds();
        max->LoadInterstitial(InterstitialAdUnitId);
    } else if (m) {
        m->MaxIntersitialCallBack = AdCallBack::Failed;
    }
}

void MaxAds::LoadRewardedAd() {
    SDKManager* m = Manager();
    sdk::max::MaxSdk* max = Sdk();
    if (m && max && m->MaxMediationIsInitialized == InitializationProcess::Successfull) {
        if (DeferUntilConsent("MAX rewarded video", &MaxAds::LoadRewardedAd)) return;
        // Subscribes before the request, so the answer to a first load made before the delayed
        // set-up is not missed.
        InitializeRewardedAds();
        max->LoadRewardedAd(RewardedAdUnitId);
    } else if (m) {
        m->MaxRewardedCallBack = AdCallBack::Failed;
    }
}

// Subscribes once, then creates the banner if the SDK has started. A creation put off for consent
// runs this whole method again, and bannerSubscribed_ keeps the handlers from being added twice.
void MaxAds::InitializeBannerAds() {
    sdk::max::MaxSdk* max = Sdk();
    if (max && !bannerSubscribed_) {
        bannerSubscribed_ = true;
        engine::Ref<MaxAds> self(this);
        max->Banner.OnAdLoadedEvent += [](const std::string&, const AdInfo&) {
            Print::Message({Print::ADCallBackTag, "MAX Banner ad loaded"});
            // ShowBanner relies on this status, not on a query to the SDK, to decide between MAX
            // and AdMob.
            if (SDKManager* m = Manager()) m->MaxBannerCallBack = AdCallBack::Loaded;
        };
        max->Banner.OnAdLoadFailedEvent += [](const std::string&, const ErrorInfo& e) {
            Print::Message({Print::ADCallBackTag, "MAX Banner failed to load with error code: ", ErrorName(e)});
            if (SDKManager* m = Manager()) m->MaxBannerCallBack = AdCallBack::Failed;
        };
        max->Banner.OnAdClickedEvent += [](const std::string&, const AdInfo&) {
            Print::Message({Print::ADCallBackTag, "MAX Banner clicked"});
        };
        max->Banner.OnAdRevenuePaidEvent += [self](const std::string&, const AdInfo& info) {
            if (MaxAds* a = self.get()) a->Revenue(info, AdFormat::Banner, "MAX Banner revenue paid");
        };
    }
    SDKManager* m = Manager();
    if (m && max && m->MaxMediationIsInitialized == InitializationProcess::Successfull) {
        if (DeferUntilConsent("MAX banner", &MaxAds::InitializeBannerAds)) return;
        // TopCenter is only the starting place; ShowBanner sets the requested position each time
        // it brings the banner up.
        max->CreateBanner(BannerAdUnitId, AdViewPosition::TopCenter);
        // Turns off MAX's adaptive sizing, so the banner keeps its standard fixed height.
        max->SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    } else if (m) {
        m->MaxBannerCallBack = AdCallBack::Failed;
    }
    // Has an effect only when a banner was already marked as showing; otherwise HideBanner returns
    // at once.
    HideBanner();
}

// Same sequence as the simple banner, for the square format: subscribe once, check the start
// status, wait for consent, create. Its status and showing flag are separate, so both formats can
// be on screen together.
void MaxAds::InitializeMRecAds() {
    sdk::max::MaxSdk* max = Sdk();
    if (max && !mrecSubscribed_) {
        mrecSubscribed_ = true;
        engine::Ref<MaxAds> self(this);
        max->MRec.OnAdLoadedEvent += [](const std::string&, const AdInfo&) {
            Print::Message({Print::ADCallBackTag, "MAX SqaureBanner ad loaded"});
            if (SDKManager* m = Manager()) m->MaxSquareBannerCallBack = AdCallBack::Loaded;
        };
        max->MRec.OnAdLoadFailedEvent += [](const std::string&, const ErrorInfo& e) {
            Print::Message({Print::ADCallBackTag, "MAX SqaureBanner ad failed to load with error code", ErrorName(e)});
            if (SDKManager* m = Manager()) m->MaxSquareBannerCallBack = AdCallBack::Failed;
        };
        max->MRec.OnAdClickedEvent += [](const std::string&, const AdInfo&) {
            Print::Message({Print::ADCallBackTag, "MAX SqaureBanner ad clicked"});
        };
        max->MRec.OnAdRevenuePaidEvent += [self](const std::string&, const AdInfo& info) {
            if (MaxAds* a = self.get()) a->Revenue(info, AdFormat::SqaureBanner, "MAX SqaureBanner ad revenue paid");
        };
    }
    SDKManager* m = Manager();
    if (m && max && m->MaxMediationIsInitialized == InitializationProcess::Successfull) {
        if (DeferUntilConsent("MAX square banner", &MaxAds::InitializeMRecAds)) return;
        max->CreateMRec(MRecAdUnitId, AdViewPosition::BottomCenter);
    } else if (m) {
        m->MaxSquareBannerCallBack = AdCallBack::Failed;
    }
    HideSquareBanner();
}

void MaxAds::HideBanner() {
    if (!SimpleBannerIsShowing) return;
    // Cleared even when the SDK is unavailable, so the next ShowBanner is not blocked by a stale
    // flag.
    SimpleBannerIsShowing = false;
    if (auto* max = Sdk()) max->HideBanner(BannerAdUnitId);
}

void MaxAds::HideSquareBanner() {
    if (!SqaureBannerIsShowing) return;
    SqaureBannerIsShowing = false;
    if (auto* max = Sdk()) max->HideMRec(MRecAdUnitId);
}

bool MaxAds::IsVideoLoaded() const {
    auto* max = Sdk();
    return max && max->IsRewardedAdReady(RewardedAdUnitId);
}

// Run by name through Invoke one second after an ad ends or fails, so its name must match those
// strings.
void MaxAds::DisableAdsShowingBool() { SDKManager::IsAdShowing = false; }

// Refuses when ReviewBool is set, or when DeviceCheck is on and the memory size is 1024 or less:
// 1024 is refused, 1025 passes. With no manager the show is allowed. A refused show ends there and
// is not passed on to AdMob.
bool MaxAds::ShowAllowed() const {
    SDKManager* m = Manager();
    if (m && (m->ReviewBool || (m->DeviceCheck && engine::Device::systemMemorySize() <= 1024))) return false;
    return true;
}

// Runs decide with the ping verdict, usually later, once the check has answered. With no manager
// there is no ping, so decide gets false immediately, which leads to the AdMob fallback.
void MaxAds::CheckThenShow(const char* probe, void (MaxAds::*decide)(bool)) {
    SDKManager* m = Manager();
    engine::Ref<MaxAds> self(this);
    if (!m) {
        (this->*decide)(false);
        return;
    }
    // Counts the checks still in flight, so other code can tell that a show may be about to
    // happen.
    SDKManager::PendingShowChecks += 1;
    m->CheckInternetPing(probe, [self, decide](bool underThreshold, int) {
        // Lowered before the object is checked, so the count stays balanced even if this component
        // was destroyed during the ping.
        SDKManager::PendingShowChecks -= 1;
        if (MaxAds* a = self.get()) (a->*decide)(underThreshold);
    });
}

void MaxAds::ShowInterstitial() {
    if (!ShowAllowed()) return;
    CheckThenShow("OnMaxIntersitial-PingCheck", &MaxAds::DecideInterstitial);
}

// MAX shows only with a ready ad and a ping under the threshold; a ready ad on a slow network
// still goes to AdMob. Readiness is read here, after the ping, because it may have changed while
// waiting.
void MaxAds::DecideInterstitial(bool underThreshold) {
    auto* max = Sdk();
    const bool ready = max && max->IsInterstitialReady(InterstitialAdUnitId);
    Print::Message({Print::ADCallTag, "Max Intersitial", Print::Bool(ready)});
    // Sent for each decision, including those that end at AdMob; Impression follows only when MAX
    // is asked to show.
    analytics_hooks::SendAdsEvent(AdsType::Mediation, AdsCall::ShowCall);
    if (ready && underThreshold) {
        // Raised before the show call, so code reacting during the show already sees an ad on
        // screen.
        SDKManager::IsAdShowing = true;
        max->ShowInterstitial(InterstitialAdUnitId);
        analytics_hooks::SendAdsEvent(AdsType::Mediation, AdsCall::Impression);
        return;
    }
    Print::Message({Print::ADCallTag, "Max Intersitial is not ready calling admob for ad"});
    // With no AdMob object either, the request ends here without an ad.
    if (AdMobAds* a = AdsManager::CurrentAdmob()) a->ShowInterstitial();
}

void MaxAds::ShowRewardedAd() {
    if (!ShowAllowed()) return;
    CheckThenShow("OnMaxRewarded-PingCheck", &MaxAds::DecideRewarded);
}

// Same decision as for interstitials, with AdMob's rewarded video as the fallback. No ads event is
// sent from here.
void MaxAds::DecideRewarded(bool underThreshold) {
    auto* max = Sdk();
    const bool ready = max && max->IsRewardedAdReady(RewardedAdUnitId);
    Print::Message({Print::ADCallTag, "MAX Rewarded Video", Print::Bool(ready)});
    if (ready && underThreshold) {
        SDKManager::IsAdShowing = true;
        max->ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    Print::Message({Print::ADCallTag, "MAX Rewarded Video is not ready calling admob ad"});
    if (AdMobAds* a = AdsManager::CurrentAdmob()) a->ShowRewardBasedVideo();
}

// Banners skip the ping probe and use the manager's PingThreshold instead: the MAX banner is
// usable only when it is Loaded and that value is above 0. Otherwise the request goes to AdMob.
void MaxAds::ShowBanner(AdViewPosition bannerPosition, BannerPosition adPosition) {
    if (!ShowAllowed()) return;
    SDKManager* m = Manager();
    const AdCallBack status = m ? m->MaxBannerCallBack : AdCallBack::None;
    const bool usable = status == AdCallBack::Loaded && m && m->PingThreshold > 0;
    Print::Message({Print::ADCallTag, "MAX Banner", Name(status)});
    auto* max = Sdk();
    if (!SimpleBannerIsShowing && usable && max) {
        SimpleBannerIsShowing = true;
        max->ShowBanner(BannerAdUnitId);
        AdsManager* ads = AdsManager::Instance.get();
        // A fixed position set on AdsManager overrides the requested one and is given as x and y
        // coordinates. The log line below still prints the requested position.
        if (ads && ads->UseSimpleBannerFixedPosition)
            max->UpdateBannerPosition(BannerAdUnitId, ads->SimpleBannerPosition.x, ads->SimpleBannerPosition.y);
        else
            max->UpdateBannerPosition(BannerAdUnitId, bannerPosition);
        Print::Message({Print::ADCallTag, "MAX Banner Position", std::string(sdk::max::AdViewPositionName(bannerPosition))});
        return;
    }
    // A usable banner that is already up is neither moved nor replaced; a new position takes
    // effect only after HideBanner has cleared the flag.
    if (usable) return;  // already showing
    Print::Message({Print::ADCallTag, "MAX Banner is not loaded calling admob banner", Print::Bool(SimpleBannerIsShowing),
                    Name(status)});
    // AdMob is given just two places here: BottomCenter becomes Bottom, and every other position,
    // a corner included, becomes Top.
    if (AdMobAds* a = AdsManager::CurrentAdmob())
        a->ShowBanner(adPosition == BannerPosition::BottomCenter ? sdk::admob::AdPosition::Bottom : sdk::admob::AdPosition::Top);
}

// Mirrors ShowBanner for the square format, with its own status, flag and fixed position, and
// AdMob's square banner as the fallback.
void MaxAds::ShowSquareBanner(AdViewPosition MrecPosition, BannerPosition adPosition) {
    if (!ShowAllowed()) return;
    SDKManager* m = Manager();
    const AdCallBack status = m ? m->MaxSquareBannerCallBack : AdCallBack::None;
    const bool usable = status == AdCallBack::Loaded && m && m->PingThreshold > 0;
    Print::Message({Print::ADCallTag, "MAX SqaureBanner", Name(status)});
    auto* max = Sdk();
    if (!SqaureBannerIsShowing && usable && max) {
        SqaureBannerIsShowing = true;
        max->ShowMRec(MRecAdUnitId);
        AdsManager* ads = AdsManager::Instance.get();
        if (ads && ads->UseSqaureBannerFixPosition)
            max->UpdateMRecPosition(MRecAdUnitId, ads->SqaureBannerPosition.x, ads->SqaureBannerPosition.y);
        else
            max->UpdateMRecPosition(MRecAdUnitId, MrecPosition);
        Print::Message({Print::ADCallTag, "MAX SqaureBanner Position", std::string(sdk::max::AdViewPositionName(MrecPosition))});
        return;
    }
    // Reached when the square banner is already showing or the SDK is gone; in both cases AdMob is
    // not asked.
    if (usable) return;
    Print::Message({Print::ADCallTag, "MAX SqaureBanner is not loaded calling admob sqaure banner"});
    if (AdMobAds* a = AdsManager::CurrentAdmob())
        a->ShowSquareBanner(adPosition == BannerPosition::BottomCenter ? sdk::admob::AdPosition::Bottom
                                                                       : sdk::admob::AdPosition::Top);
}

// Shared by the revenue handlers of all four formats. The Firebase event needs a running hub,
// while the analytics hook is called either way.
void MaxAds::Revenue(const AdInfo& info, AdFormat format, const char* logText) {
    Print::Message({Print::ADCallBackTag, logText});
    if (sdk::SdkHub* hub = SdkService::CurrentHub()) {
        // Uses Firebase's ad_impression event. MAX reports revenue in US dollars, so the amount
        // goes out unconverted: 0.002 is sent as value 0.002 with currency USD.
        hub->Firebase().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                   {"ad_source", info.networkName},
                                                   {"ad_unit_name", info.adUnitIdentifier},
                                                   {"ad_format", info.adFormat},
                                                   {"value", info.revenue},
                                                   {"currency", "USD"}});
    }
    analytics_hooks::PaidEventMediation(info, format);
}
