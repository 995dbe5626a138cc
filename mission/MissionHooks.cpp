#include "mission/MissionHooks.h"

#if __has_include("mediation/CustomAdsScript.h")
#include "mediation/CustomAdsScript.h"
#define MISSION_HAS_ADS 1
#endif

// Each hook answers as the game does for an absent singleton: nothing happens, switches read
// off, the scheduler asks for no wait and shows nothing. When a component lands, its hook
// reaches it through its slot here.

namespace hooks {

#ifdef MISSION_HAS_ADS
namespace {
CustomAdsScript* Ads() { return CustomAdsScript::Instance.get(); }
}  // namespace

void ShowSimpleBanner(BannerAt where) {
    if (auto* ads = Ads())
        ads->ShowBanner(BannerType::SimpleBanner,
                        where == BannerAt::TopCenter ? BannerPosition::TopCenter : BannerPosition::BottomCenter, true);
}
void ShowMediationInterstitial() {
    if (auto* ads = Ads()) ads->ShowIntersitial(InterstitialType::Mediation, false, false);
}
void SendLevelStart(int level) {
    if (auto* ads = Ads()) ads->SendLevel_Start(level, "normal");
}
// The level number is dropped, because the end events are sent with the level type alone.
void SendLevelEndWin(int) {
    if (auto* ads = Ads()) ads->SendLevel_EndWin("normal");
}
void SendLevelEndLose(int) {
    if (auto* ads = Ads()) ads->SendLevel_EndLose("normal");
}
// The null test short-circuits, so a missing instance reads as off.
bool ShowShopSwitch() { return Ads() && Ads()->ShowShop; }
bool FirstLevelCheckSwitch() { return Ads() && Ads()->FirstLevelCheck; }
void AdOnMissionOverButton() {
    if (auto* ads = Ads()) ads->AdOnMissionOverButton();
}
void ShowRewardedVideo(int videoType, const std::string& eventText) {
    // The integer is cast unchecked, so callers pass a VideoType value such as kVideoOnFreeCash
    // (13).
    if (auto* ads = Ads()) ads->ShowRewardedVideo(static_cast<VideoType>(videoType), eventText);
}
void AppOpenForMainMenu(bool condition, float delay) {
    if (auto* ads = Ads()) ads->AppOpenForMainMenu(condition, delay);
}
#else
void ShowSimpleBanner(BannerAt) {}
void ShowMediationInterstitial() {}
void SendLevelStart(int) {}
void SendLevelEndWin(int) {}
void SendLevelEndLose(int) {}
bool ShowShopSwitch() { return false; }
bool FirstLevelCheckSwitch() { return false; }
void AdOnMissionOverButton() {}
void ShowRewardedVideo(int, const std::string&) {}
void AppOpenForMainMenu(bool, float) {}
#endif


}  // namespace hooks
