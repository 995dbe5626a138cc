#pragma once
// The small enums the mediation layer, the game and the analytics sender share, with the names
// that logs and analytics send.
#include <string>

enum class InitializationProcess { None = 0, InProgress = 1, Successfull = 2, Failed = 3 };
enum class AdCallBack { None = 0, Loaded = 1, Failed = 2, TimeOut = 3 };
enum class BannerType { NONE = 0, SimpleBanner = 1, SqaureBanner = 2, Both = 3 };
enum class BannerPosition { TopCenter = 0, BottomCenter = 1 };
enum class InterstitialType { Admob = 0, Mediation = 1 };
enum class MissionOverValue { Win = 0, lose = 1, leave = 2 };
enum class AdsType { Admob = 0, Mediation = 1 };
enum class AdsCall { ShowCall = 0, Impression = 1 };
enum class AdFormat { AppOpen = 0, Banner = 1, SqaureBanner = 2, Interstitial = 3, Rewarded = 4, NativeAd = 5 };

enum class VideoType {
    GiveCoins = 0,
    OnVictoryMeterReward = 1,
    OnSkipLevel = 2,
    OnVictoryTryReward = 3,
    OneMoreKey = 4,
    OnShopRewardCharacterskin = 5,
    OnShopTryCharacterskin = 6,
    OnShopRewardSniperskin = 7,
    OnShopTrySniperskin = 8,
    OnShopRewardRifleskin = 9,
    OnShopTryRifleskin = 10,
    OnShopRewardBazukaskin = 11,
    OnShopTryBazukaskin = 12,
    OnFreeCash = 13,
};

// "Successfull", "TimeOut"...; an out-of-range value gives its number.
std::string Name(InitializationProcess v);
std::string Name(AdCallBack v);
std::string Name(AdFormat v);
std::string Name(MissionOverValue v);  // "win", "lose", "leave"

inline bool IsDone(InitializationProcess v) {
    return v == InitializationProcess::Successfull || v == InitializationProcess::Failed;
}
inline bool IsSettled(AdCallBack v) {
    return v == AdCallBack::Loaded || v == AdCallBack::Failed || v == AdCallBack::TimeOut;
}
