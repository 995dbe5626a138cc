/*
 * Ties the mediation layer's C++ types to the text names that scene data uses for them.
 * RegisterMediationTypes first lists the name and number pairs of four enums, then registers one
 * component after another, each through a chain of Field and Method calls that pair a string with
 * a member pointer. The compiler checks the member pointers but not the strings, so renaming a
 * member fails to build here, while a changed string builds and no longer matches saved data. Odd
 * spellings inside the quotes are therefore part of the data format.
 */
#include "mediation/MediationModule.h"

#include "engine/scene/Register.h"
#include "engine/ui/Text.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdmobEventListener.h"
#include "mediation/AdsManager.h"
#include "mediation/AdsOrderScriptable.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/GameLinks.h"
#include "mediation/InternetConnectivity.h"
#include "mediation/MaxAds.h"
#include "mediation/OnRewardedComplete.h"
#include "mediation/RequestTimeOut.h"
#include "mediation/SDKManager.h"
#include "mediation/TestAdsScript.h"

void RegisterMediationTypes() {
    using namespace engine;
    // These pairs repeat the VideoType declaration by hand and nothing at compile time compares
    // the two. A value added, removed or renumbered in MediationEnums.h has to be changed here as
    // well; for example, OnFreeCash is 13 in both places.
    RegisterEnum<VideoType>({{"GiveCoins", 0}, {"OnVictoryMeterReward", 1}, {"OnSkipLevel", 2}, {"OnVictoryTryReward", 3},
                             {"OneMoreKey", 4}, {"OnShopRewardCharacterskin", 5}, {"OnShopTryCharacterskin", 6},
                             {"OnShopRewardSniperskin", 7}, {"OnShopTrySniperskin", 8}, {"OnShopRewardRifleskin", 9},
                             {"OnShopTryRifleskin", 10}, {"OnShopRewardBazukaskin", 11}, {"OnShopTryBazukaskin", 12},
                             {"OnFreeCash", 13}});
    // The spelling "Successfull" matches the enumerator and the text that Name() gives, so data,
    // logs and code agree on it. IsDone counts both 2 and 3 as finished, so exchanging the numbers
    // would turn a failure into a success without any error.
    RegisterEnum<InitializationProcess>({{"None", 0}, {"InProgress", 1}, {"Successfull", 2}, {"Failed", 3}});
    // None is the one value IsSettled does not accept; Loaded, Failed and TimeOut all count as an
    // answer.
    RegisterEnum<AdCallBack>({{"None", 0}, {"Loaded", 1}, {"Failed", 2}, {"TimeOut", 3}});
    // This enum belongs to the AdMob SDK's namespace, so its pairs have to follow the SDK's
    // declaration and not MediationEnums.h.
    RegisterEnum<sdk::admob::ScreenOrientation>({{"Portrait", 0}, {"PortraitUpsideDown", 1}, {"LandscapeLeft", 2},
                                                 {"LandscapeRight", 3}, {"AutoRotation", 4}});

    // NoActivityTimer is read by NoActivityAdScript on each update: a negative value turns the
    // idle interstitial off, and zero or more is the number of idle game seconds before it is
    // requested. BlockIdleAd, which that script also reads, is not listed here, so it remains
    // runtime state set from code.
    RegisterComponent<CustomAdsScript>("CustomAdsScript")
        .Field("interstitialScenerio", &CustomAdsScript::interstitialScenerio)
        .Field("AdTime", &CustomAdsScript::AdTime)
        .Field("NoActivityTimer", &CustomAdsScript::NoActivityTimer)
        .Field("DirectGameplay", &CustomAdsScript::DirectGameplay)
        .Field("TrickyMission", &CustomAdsScript::TrickyMission)
        .Field("AdOnNextButton", &CustomAdsScript::AdOnNextButton)
        .Field("ShowCutScene", &CustomAdsScript::ShowCutScene)
        .Field("ShowShop", &CustomAdsScript::ShowShop)
        .Field("FirstLevelCheck", &CustomAdsScript::FirstLevelCheck)
        .Method("StartMediationPlugin", &CustomAdsScript::StartMediationPlugin)
        .Method("AdOnMissionOverButton", &CustomAdsScript::AdOnMissionOverButton)
        .Method("ShowAppOpen", &CustomAdsScript::ShowAppOpen)
        .Method("OpenLink_RateUs", &CustomAdsScript::OpenLink_RateUs)
        .Method("OpenLink_MoreGames", &CustomAdsScript::OpenLink_MoreGames)
        .Method("OpenLink_PrivacyPolicy", &CustomAdsScript::OpenLink_PrivacyPolicy)
        .Method("GameStartEvent", &CustomAdsScript::GameStartEvent);

    // Registered by name alone. Its GiveReward takes the network's name as an argument and is
    // called from C++ by the ad adapters, so it is not exposed as a named method.
    RegisterComponent<OnRewardedComplete>("OnRewardedComplete");

    // The three OpenLink names are also registered on CustomAdsScript with that class's own member
    // pointers. A method name is therefore meaningful only together with its component, and
    // renaming one here leaves the other as it is.
    RegisterComponent<GameLinks>("GameLinks")
        .Field("RateUs", &GameLinks::RateUs)
        .Field("MoreGames", &GameLinks::MoreGames)
        .Field("PrivacyPolicy", &GameLinks::PrivacyPolicy)
        .Method("OpenLink_RateUs", &GameLinks::OpenLink_RateUs)
        .Method("OpenLink_MoreGames", &GameLinks::OpenLink_MoreGames)
        .Method("OpenLink_PrivacyPolicy", &GameLinks::OpenLink_PrivacyPolicy);

    RegisterComponent<AdsOrderScriptable>("AdsOrderScriptable").Field("AdsCallingOrder", &AdsOrderScriptable::AdsCallingOrder);

    // The two banner switches are spelled differently, "UseSimpleBannerFixedPosition" against
    // "UseSqaureBannerFixPosition", so one cannot be derived from the other by swapping the banner
    // name. ShowIntersitial is also the call NoActivityAdScript makes when a player has been idle
    // too long.
    RegisterComponent<AdsManager>("AdsManager")
        .Field("maxAds", &AdsManager::maxAds)
        .Field("AdmobManager", &AdsManager::AdmobManager)
        .Field("AppOpenScreenOrientation", &AdsManager::AppOpenScreenOrientation)
        .Field("UseSimpleBannerFixedPosition", &AdsManager::UseSimpleBannerFixedPosition)
        .Field("SimpleBannerPosition", &AdsManager::SimpleBannerPosition)
        .Field("UseSqaureBannerFixPosition", &AdsManager::UseSqaureBannerFixPosition)
        .Field("SqaureBannerPosition", &AdsManager::SqaureBannerPosition)
        .Field("UseTestAds", &AdsManager::UseTestAds)
        .Method("ShowAppOpen", &AdsManager::ShowAppOpen)
        .Method("ShowIntersitial", &AdsManager::ShowIntersitial);

    // ShowVerbose decides whether Print::Message writes anything, so the layer's log stays silent
    // until it is on. StartMediationPlugin is registered on CustomAdsScript too, under the same
    // string.
    RegisterComponent<SDKManager>("SDKManager")
        .Field("FirebaseManager", &SDKManager::FirebaseManager)
        .Field("adsOrderScriptable", &SDKManager::adsOrderScriptable)
        .Field("adjust", &SDKManager::adjust)
        .Field("gDPRConsentHandler", &SDKManager::gDPRConsentHandler)
        .Field("EnvironmentID", &SDKManager::EnvironmentID)
        .Field("SquareBanner", &SDKManager::SquareBanner)
        .Field("Banner", &SDKManager::Banner)
        .Field("DeviceCheck", &SDKManager::DeviceCheck)
        .Field("ReviewBool", &SDKManager::ReviewBool)
        .Field("InternetDialogue", &SDKManager::InternetDialogue)
        .Field("ShowVerbose", &SDKManager::ShowVerbose)
        .Field("UseGDPR", &SDKManager::UseGDPR)
        .Field("GAConfigValuesCallCounter", &SDKManager::GAConfigValuesCallCounter)
        .Field("AdRequestTimeOutValue", &SDKManager::AdRequestTimeOutValue)
        .Field("SdkStartTimeOut", &SDKManager::SdkStartTimeOut)
        .Field("ShowTimeOut", &SDKManager::ShowTimeOut)
        .Field("AdDisplayTimeOut", &SDKManager::AdDisplayTimeOut)
        .Field("ConsentFormTimeOut", &SDKManager::ConsentFormTimeOut)
        .Field("PingThreshold", &SDKManager::PingThreshold)
        .Field("IsInEditor", &SDKManager::IsInEditor)
        .Method("StartMediationPlugin", &SDKManager::StartMediationPlugin)
        .Method("OpenInternetSettings", &SDKManager::OpenInternetSettings);

    // The five id fields correspond to the five strings of AdMobUnitIds, and a value in scene data
    // may replace the one from the settings file. One initializer, five load methods and three
    // show methods are reachable by name; showing a banner is not among them.
    RegisterComponent<AdMobAds>("AdMobAds")
        .Field("admobEventListener", &AdMobAds::admobEventListener)
        .Field("AdmobBannerId", &AdMobAds::AdmobBannerId)
        .Field("AdmobSquareBannerId", &AdMobAds::AdmobSquareBannerId)
        .Field("AdmobInterstitialId", &AdMobAds::AdmobInterstitialId)
        .Field("AdmobRewardedId", &AdMobAds::AdmobRewardedId)
        .Field("AdmobAppOpenId", &AdMobAds::AdmobAppOpenId)
        .Method("InitializeAdmob", &AdMobAds::InitializeAdmob)
        .Method("RequestBanners", &AdMobAds::RequestBanners)
        .Method("RequestSqaureBanners", &AdMobAds::RequestSqaureBanners)
        .Method("RequestInterstitial", &AdMobAds::RequestInterstitial)
        .Method("RequestRewardBasedVideo", &AdMobAds::RequestRewardBasedVideo)
        .Method("LoadOpenAd", &AdMobAds::LoadOpenAd)
        .Method("ShowInterstitial", &AdMobAds::ShowInterstitial)
        .Method("ShowRewardBasedVideo", &AdMobAds::ShowRewardBasedVideo)
        .Method("ShowOpenAd", &AdMobAds::ShowOpenAd);

    // The five load methods carry the same names as those on AdMobAds but point to this class's
    // members, so a change to one of those names usually concerns both lists.
    RegisterComponent<AdmobEventListener>("AdmobEventListener")
        .Field("adMob", &AdmobEventListener::adMob)
        .Method("RequestBanners", &AdmobEventListener::RequestBanners)
        .Method("RequestSqaureBanners", &AdmobEventListener::RequestSqaureBanners)
        .Method("RequestInterstitial", &AdmobEventListener::RequestInterstitial)
        .Method("RequestRewardBasedVideo", &AdmobEventListener::RequestRewardBasedVideo)
        .Method("LoadOpenAd", &AdmobEventListener::LoadOpenAd)
        .Method("GiveReward", &AdmobEventListener::GiveReward)
        .Method("DisableAdsShowingBool", &AdmobEventListener::DisableAdsShowingBool);

    // The listed methods take no arguments and return nothing. ShowBanner and ShowSquareBanner
    // need positions and are called from C++ instead. The retry counters are public in the class
    // but left out here because they are runtime state, not configuration. MaxSdkKey is a plain
    // field, so the rule that it is never logged also applies to code that prints field values.
    RegisterComponent<MaxAds>("MaxAds")
        .Field("MaxSdkKey", &MaxAds::MaxSdkKey)
        .Field("InterstitialAdUnitId", &MaxAds::InterstitialAdUnitId)
        .Field("RewardedAdUnitId", &MaxAds::RewardedAdUnitId)
        .Field("BannerAdUnitId", &MaxAds::BannerAdUnitId)
        .Field("MRecAdUnitId", &MaxAds::MRecAdUnitId)
        .Method("InitializeMaxMediation", &MaxAds::InitializeMaxMediation)
        .Method("InitializeInterstitialAds", &MaxAds::InitializeInterstitialAds)
        .Method("InitializeRewardedAds", &MaxAds::InitializeRewardedAds)
        .Method("LoadInterstitial", &MaxAds::LoadInterstitial)
        .Method("LoadRewardedAd", &MaxAds::LoadRewardedAd)
        .Method("InitializeBannerAds", &MaxAds::InitializeBannerAds)
        .Method("InitializeMRecAds", &MaxAds::InitializeMRecAds)
        .Method("ShowInterstitial", &MaxAds::ShowInterstitial)
        .Method("ShowRewardedAd", &MaxAds::ShowRewardedAd)
        .Method("DisableAdsShowingBool", &MaxAds::DisableAdsShowingBool);

    RegisterComponent<InternetConnectivity>("InternetConnectivity")
        .Field("timeOut", &InternetConnectivity::timeOut)
        .Field("ping", &InternetConnectivity::ping);

    RegisterComponent<RequestTimeOut>("RequestTimeOut").Method("DestroyThisTimer", &RequestTimeOut::DestroyThisTimer);

    using T = TestAdsScript;
    // The alias only shortens the member pointers; the registered name is still the full
    // "TestAdsScript", which is what scene data has to contain.
    RegisterComponent<T>("TestAdsScript")
        .Field("AdsButtonObject", &T::AdsButtonObject)
        .Field("InitializationText", &T::InitializationText)
        .Field("AdsStatus", &T::AdsStatus)
        .Field("PingText", &T::PingText)
        .Field("TimeText", &T::TimeText)
        .Method("ShowAppOpen", &T::ShowAppOpen)
        .Method("ShowBanner", &T::ShowBanner)
        .Method("ShowSqaureBanner", &T::ShowSqaureBanner)
        .Method("ShowBothBanner", &T::ShowBothBanner)
        .Method("HideBanner", &T::HideBanner)
        .Method("AdmobIntersitial", &T::AdmobIntersitial)
        .Method("MAXIntersitial", &T::MAXIntersitial)
        .Method("GAValueIntersitiaModeTest", &T::GAValueIntersitiaModeTest)
        .Method("GAValueIntersitialTimeTest", &T::GAValueIntersitialTimeTest)
        .Method("AdmobVideo", &T::AdmobVideo)
        .Method("MAXVideo", &T::MAXVideo)
        .Method("ShowRewarded", &T::ShowRewarded)
        .Method("ResetConsentParameters", &T::ResetConsentParameters);
}
