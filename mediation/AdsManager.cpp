/*
 * Front door for ad requests: checks that ads are allowed, then hands the work to SDKManager.
 * Full-screen requests first pass Gate and FullscreenFree, and the plain interstitial calls then
 * reset the CustomAdsScript timer. Banners and native ads skip the full-screen check. The first
 * instance to wake becomes Instance, which the static accessors read.
 */
#include "mediation/AdsManager.h"

#include "mediation/AdMobAds.h"
#include "mediation/MaxAds.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/OnRewardedComplete.h"
#include "mediation/Print.h"
#include "mediation/SDKManager.h"

engine::Ref<AdsManager> AdsManager::Instance;

AdMobAds* AdsManager::CurrentAdmob() { return Instance ? Instance->AdmobManager.get() : nullptr; }
MaxAds* AdsManager::CurrentMax() { return Instance ? Instance->maxAds.get() : nullptr; }

// The first one to wake stays; a later duplicate destroys its whole game object, including any
// other components on it.
void AdsManager::Awake() {
    if (!Instance) {
        Instance = this;
        return;
    }
    if (Instance.get() != this) engine::Destroy(gameObject());
}

// True also proves that SDKManager::Instance is set, which is why callers use it unchecked
// afterwards.
bool AdsManager::Gate() const {
    SDKManager* m = SDKManager::Instance.get();
    return m && !m->ReviewBool;
}

bool AdsManager::FullscreenFree(const char* request) const {
    SDKManager* m = SDKManager::Instance.get();
    if (!m || !m->FullscreenShowBusy()) return true;
    engine::Log::Warning(std::string("Ads request refused, a full-screen ad is showing or being shown: ") + request);
    return false;
}

void AdsManager::ResetFacadeTimer() const {
    if (CustomAdsScript* f = CustomAdsScript::Instance.get()) f->ResetTimer();
}

void AdsManager::ShowAppOpen() {
    if (!Gate() || !FullscreenFree("ShowAppOpen")) return;
    SDKManager::Instance->ShowAppOpen();
}

// Review mode still forwards the call, with NONE in place of the requested type, instead of
// returning.
void AdsManager::ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop) {
    SDKManager* m = SDKManager::Instance.get();
    if (!m) return;
    m->ShowBanner(m->ReviewBool ? BannerType::NONE : bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

void AdsManager::ShowIntersitial() {
    if (!Gate() || !FullscreenFree("ShowIntersitial")) return;
    SDKManager::Instance->ShowInterstitial();
    // Runs whether or not an ad appeared, since the outcome of the show is not checked here.
    ResetFacadeTimer();
}

void AdsManager::ShowAdmobIntersitial() {
    if (!Gate() || !FullscreenFree("ShowAdmobIntersitial")) return;
    SDKManager::Instance->ShowAdmobInterstital();
    ResetFacadeTimer();
}

void AdsManager::ShowIntersitialWithoutEffectingTimer() {
    if (!Gate() || !FullscreenFree("ShowIntersitialWithoutEffectingTimer")) return;
    SDKManager::Instance->ShowInterstitial();
}

void AdsManager::ShowAdmobIntersitialWithoutEffectingTimer() {
    if (!Gate() || !FullscreenFree("ShowAdmobIntersitialWithoutEffectingTimer")) return;
    SDKManager::Instance->ShowAdmobInterstital();
}

void AdsManager::ShowRewardedVideo(VideoType videoType, const std::string& EventTextToSend) {
    if (!Gate() || !OnRewardedComplete::instance) return;
    // Refused before it is recorded, so the video on screen keeps its own purpose.
    if (!FullscreenFree("ShowRewardedVideo")) return;
    CustomAdsScript* facade = CustomAdsScript::Instance.get();
    // Stored before the show so the purpose is in place when the reward arrives.
    if (facade) facade->SetPendingReward(videoType, EventTextToSend);
    Print::Message({Print::ADCallTag, "VideoCalled", "Argument", EventTextToSend, "Custom Variable",
                    facade ? facade->EventTextToSend : std::string()});
    SDKManager::Instance->ShowRewardedVideo();
}

void AdsManager::ShowNativeAd(int ID, engine::Transform* ParentOfNativeAd) {
    if (!Gate()) return;
    SDKManager::Instance->ShowNativeAds(ID, ParentOfNativeAd);
}

// No Gate here, so the hide request still goes through in review mode.
void AdsManager::HideNativeAd(int ID) {
    if (SDKManager* m = SDKManager::Instance.get()) m->HideNativeAd(ID);
}
