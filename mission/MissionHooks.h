#pragma once
// The mission flow's calls into components built elsewhere. Each hook reaches its component
// through that component's slot and does nothing (or returns the "absent" answer) while the
// component is missing, so the mission plays before those subsystems exist.
//
// The ads facade CustomAdsScript is reached when its header is in the build.
#include <string>

namespace engine {
class Transform;
}

namespace hooks {

// Ads facade.
enum class BannerAt { TopCenter, BottomCenter };
void ShowSimpleBanner(BannerAt where);
void ShowMediationInterstitial();  // without timer, without timer reset
void SendLevelStart(int level);    // level type "normal"
void SendLevelEndWin(int level);
void SendLevelEndLose(int level);
bool ShowShopSwitch();        // authored ShowShop; false while the facade is absent
bool FirstLevelCheckSwitch(); // authored FirstLevelCheck; false while absent
void AdOnMissionOverButton();
// Rewarded video: VideoType value and analytics text. The facade pays out later by calling
// the game handler (GiveFreeCash, GiveMeterReward, SkipThisLevel); absent: nothing happens.
void ShowRewardedVideo(int videoType, const std::string& eventText);
void AppOpenForMainMenu(bool condition, float delay);
constexpr int kVideoOnFreeCash = 13;
constexpr int kVideoOnVictoryMeterReward = 1;
constexpr int kVideoOnSkipLevel = 2;

}  // namespace hooks
