#pragma once
// The one facade game code talks to for ads and analytics: forwards show requests to the ads
// manager, paces interstitials with a countdown, holds the layer's tunables (some fetched from
// GameAnalytics remote configs), and pays out a finished rewarded video by its VideoType.
// Lives from the splash scene to the end of the run.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mediation/MediationEnums.h"

class CustomAdsScript : public engine::Component {
public:
    static engine::Ref<CustomAdsScript> Instance;  // the latest facade created
    static bool ShowAppOpenOnlyOnce;               // the run's first app-open request was made

    int interstitialScenerio = 1;  // 0 AdMob, 1 MAX, anything else: no normal interstitial
    float AdTime = 30;             // pacing interval, seconds
    float NoActivityTimer = 60;    // idle seconds before the idle interstitial; negative: off
    bool BlockIdleAd = false;      // set by the game while a screen must not be covered (privacy panel)
    float AdTimeExtra = 0;         // pacing countdown (game time)
    bool CanShowAdNow = false;     // the countdown is at or below 0
    VideoType videoType = VideoType::GiveCoins;  // purpose of the pending rewarded video
    std::string EventTextToSend;                 // its analytics text
    bool DirectGameplay = false;
    bool TrickyMission = false;
    bool AdOnNextButton = false;
    bool ShowCutScene = true;
    bool ShowShop = true;
    bool FirstLevelCheck = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartMediationPlugin();
    // True once the layer has started; the same callable on every call.
    const std::function<bool()>& IsPluginInitialized();

    void ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop);
    void ShowIntersitial(InterstitialType type, bool WithTimer, bool ResetTimer);
    void AdOnMissionOverButton();
    void ShowRewardedVideo(VideoType videoType, const std::string& EventTextToSend);
    void AppOpenForMainMenu(bool condition, float delay);
    void ShowAppOpen();

    void SendLevel_Start(int levelno, const std::string& LevelType);
    void SendLevel_EndWin(const std::string& LevelType);
    void SendLevel_EndLose(const std::string& LevelType);
    void SendLevel_EndLeave(const std::string& LevelType);
    void SendShowEvent(const std::string& events);
    void GameStartEvent();

    void OpenLink_RateUs();
    void OpenLink_MoreGames();
    void OpenLink_PrivacyPolicy();

    // Pays the pending rewarded video; out: whether it counted as paid out. Only for
    // OnRewardedComplete. A payout with no request pending grants nothing.
    void RewardFunction(bool& out);
    // Recorded by the ads manager when it passes a rewarded request on.
    void SetPendingReward(VideoType type, const std::string& eventText);
    bool RewardPending() const { return rewardPending_; }

    void ShowAdOnPlayButtonSenario(int MissionValue);
    bool GoToDirectGameplay();

    // AdTimeExtra := AdTime.
    void ResetTimer();

    // The GameAnalytics remote-config fetch; started by the SDK manager's start-up.
    engine::Routine GAConfigValues();

private:
    void ShowNormalAdsWithTimer();
    void ShowNormalAdsWithOutEffectingTimerWithTimer();
    void ShowNormalAdsWithOutTimer();
    void ShowNormalAdsWithOutEffectingTimerWithOutTimer();
    void ShowAdmobAdsWithTimer();
    void ShowAdmobAdsWithOutEffectingTimerWithTimer();
    void ShowAdmobAdsWithoutDefaultTimer();
    void ShowAdmobAdsWithOutEffectingTimerWithOutTimer();
    void ApplyGAValues();

    std::function<bool()> isPluginInitialized_;
    bool rewardPending_ = false;
    bool missionRunning_ = false;  // a level start was sent and no level end yet
};
