/*
 * Drives the ad layer by hand from a test screen. Start hides the buttons and StartUp brings them
 * back once the facade has started the plugin. Update rewrites the status texts from the SDK
 * manager every frame, and each button method forwards to the facade, the ads manager or a network
 * adapter. Every target is looked up at the moment of use, so a missing one turns the button into
 * a no-op.
 */
#include "mediation/TestAdsScript.h"

#include <cstdio>
#include <string>

#include "analytics/GDPRConsentHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdsManager.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/MaxAds.h"
#include "mediation/SDKManager.h"

float TestAdsScript::CheckingPing = -1;

namespace {

CustomAdsScript* Facade() { return CustomAdsScript::Instance.get(); }
AdsManager* Manager() { return AdsManager::Instance.get(); }

// Formats into a fixed buffer; snprintf cuts the text at 31 characters. With "%.1f", 12.34 becomes
// "12.3"; with "%g", -1 stays "-1".
std::string Number(float v, const char* format) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
    return buf;
}

}  // namespace

// The buttons are hidden before the coroutine starts, so nothing can be pressed while the layer is
// still coming up.
void TestAdsScript::Start() {
    if (AdsButtonObject) AdsButtonObject->SetActive(false);
    StartCoroutine(StartUp());
}

engine::Routine TestAdsScript::StartUp() {
    CustomAdsScript* ads = Facade();
    // Without a facade the routine ends here and the buttons stay hidden.
    if (!ads) {
        engine::Log::Error("<color=red>TestAdsScript: no ads facade in the scene</color>");
        co_return;
    }
    ads->StartMediationPlugin();
    co_await engine::WaitUntil{ads->IsPluginInitialized()};
    if (AdsButtonObject) AdsButtonObject->SetActive(true);
    engine::Log::Info("Time Created");
}

void TestAdsScript::Update() {
    if (const SDKManager* m = SDKManager::Instance.get()) {
        // Each text is optional and checked separately. Firebase's status is read with an explicit
        // load() because a worker thread may write it; the others are plain fields.
        if (engine::Text* t = InitializationText.get())
            t->text = "FireBase: " + Name(m->FirebaseInitialized.load()) + "\nAdmob: " + Name(m->AdmobIsInitialized) +
                      "\nMAX: " + Name(m->MaxMediationIsInitialized) + "\nGA: " + Name(m->GameAnalyticsInitialization) +
                      "\nGA Remote: " + Name(m->GAValues) + "\nGDPR: " + Name(m->GDPRInitialization);
        if (engine::Text* t = AdsStatus.get())
            t->text = "AppOpenCallBack: " + Name(m->AppOpenCallBack) + "\nMaxBannerCallBack: " + Name(m->MaxBannerCallBack) +
                      "\nAdmobBannerCallBack: " + Name(m->AdmobBannerCallBack) +
                      "\nMaxSquareBannerCallBack: " + Name(m->MaxSquareBannerCallBack) +
                      "\nAdmobSquareBannerCallBack: " + Name(m->AdmobSquareBannerCallBack) +
                      "\nAdmobIntersitialCallBack: " + Name(m->AdmobIntersitialCallBack) +
                      "\nMaxIntersitialCallBack Remote: " + Name(m->MaxIntersitialCallBack) +
                      "\nMaxRewardedCallBack Remote: " + Name(m->MaxRewardedCallBack) +
                      "\nAdmobRewardedCallBack Remote: " + Name(m->AdmobRewardedCallBack);
    }
    if (engine::Text* t = PingText.get()) t->text = "Ping: " + Number(CheckingPing, "%g");
    const CustomAdsScript* ads = Facade();
    // A negative AdTimeExtra leaves the last text in place instead of showing a negative time.
    if (engine::Text* t = TimeText.get(); t && ads && ads->AdTimeExtra >= 0)
        t->text = "Timer: " + Number(ads->AdTimeExtra, "%.1f");
}

void TestAdsScript::ShowAppOpen() {
    if (AdsManager* a = Manager()) a->ShowAppOpen();
}
void TestAdsScript::ShowBanner() {
    if (AdsManager* a = Manager()) a->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
}
void TestAdsScript::ShowSqaureBanner() {
    if (AdsManager* a = Manager()) a->ShowBanner(BannerType::SqaureBanner, BannerPosition::BottomCenter, true);
}
// By the rules of SDKManager::ShowBanner, Both with false means the simple banner at the top and
// the square one at the bottom; the position argument has no effect there.
void TestAdsScript::ShowBothBanner() {
    if (AdsManager* a = Manager()) a->ShowBanner(BannerType::Both, BannerPosition::TopCenter, false);
}
// NONE has no case of its own in SDKManager::ShowBanner, so it takes the default branch that hides
// both formats.
void TestAdsScript::HideBanner() {
    if (AdsManager* a = Manager()) a->ShowBanner(BannerType::NONE, BannerPosition::BottomCenter, true);
}
void TestAdsScript::AdmobIntersitial() {
    if (CustomAdsScript* ads = Facade()) ads->ShowIntersitial(InterstitialType::Admob, false, true);
}
void TestAdsScript::MAXIntersitial() {
    if (CustomAdsScript* ads = Facade()) ads->ShowIntersitial(InterstitialType::Mediation, false, true);
}
// Differs from MAXIntersitial only in the second argument, which is true here.
// GAValueIntersitialTimeTest makes the same call.
void TestAdsScript::GAValueIntersitiaModeTest() {
    if (CustomAdsScript* ads = Facade()) ads->ShowIntersitial(InterstitialType::Mediation, true, true);
}
void TestAdsScript::GAValueIntersitialTimeTest() {
    if (CustomAdsScript* ads = Facade()) ads->ShowIntersitial(InterstitialType::Mediation, true, true);
}
// Goes straight to the adapter, past the facade and the SDK manager's loaded check, so it
// exercises this one network alone. MAXVideo does the same for MAX.
void TestAdsScript::AdmobVideo() {
    if (AdMobAds* a = AdsManager::CurrentAdmob()) a->ShowRewardBasedVideo();
}
void TestAdsScript::MAXVideo() {
    if (MaxAds* m = AdsManager::CurrentMax()) m->ShowRewardedAd();
}
void TestAdsScript::ShowRewarded() {
    // GiveCoins has no handler: the video pays nothing, only its analytics event is sent.
    if (AdsManager* a = Manager()) a->ShowRewardedVideo(VideoType::GiveCoins, "TestIsWorking");
}
void TestAdsScript::ResetConsentParameters() {
    if (auto* consent = world().FindObjectOfType<GDPRConsentHandler>()) consent->ResetConsentInformation();
}
