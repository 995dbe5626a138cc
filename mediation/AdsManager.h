#pragma once
// Every show request of the facade passes here: the layer-wide gate (an SDK manager exists and
// review mode is off), the pending rewarded video, the pacing-timer reset, then the SDK
// manager's show routing. A request while a full-screen ad is up, or while an earlier show is
// still checking connectivity, is refused: one request, at most one payout.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "mediation/MediationEnums.h"
#include "sdk/admob/AdMobTypes.h"

class MaxAds;
class AdMobAds;
namespace engine {
class Transform;
}

class AdsManager : public engine::Component {
public:
    static engine::Ref<AdsManager> Instance;

    engine::Ref<MaxAds> maxAds;          // absent: MAX is never started
    engine::Ref<AdMobAds> AdmobManager;  // absent: AdMob is never started

    // The adapters of the live ads manager; null when it or the adapter is absent.
    static AdMobAds* CurrentAdmob();
    static MaxAds* CurrentMax();
    sdk::admob::ScreenOrientation AppOpenScreenOrientation = sdk::admob::ScreenOrientation::Portrait;
    bool UseSimpleBannerFixedPosition = false;
    engine::Vec2 SimpleBannerPosition{0, 0};
    bool UseSqaureBannerFixPosition = false;
    engine::Vec2 SqaureBannerPosition{0, 0};
    bool UseTestAds = false;

    void Awake() override;

    void ShowAppOpen();
    void ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop);
    void ShowIntersitial();
    void ShowAdmobIntersitial();
    void ShowIntersitialWithoutEffectingTimer();
    void ShowAdmobIntersitialWithoutEffectingTimer();
    void ShowRewardedVideo(VideoType videoType, const std::string& EventTextToSend);
    void ShowNativeAd(int ID, engine::Transform* ParentOfNativeAd);
    void HideNativeAd(int ID);

private:
    bool Gate() const;
    // False (with a log) while a full-screen show is on screen or still being decided.
    bool FullscreenFree(const char* request) const;
    void ResetFacadeTimer() const;
};
