#pragma once
// The one sender of the game's analytics: level, rewarded-video, shop, interstitial, error and
// configuration events to AppMetrica and GameAnalytics, and ad revenue to Adjust. Each call
// produces its events at once; the only state is the one open level. The facade, the SDK manager
// and the adapters reach it through mediation/AnalyticsHooks.h, whose sink it installs while it
// is the kept instance. Lives on the mediation layer's persistent object: its destruction is the
// app quitting.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/MediationEnums.h"
#include "sdk/Json.h"
#include "sdk/admob/AdMobTypes.h"
#include "sdk/max/MaxTypes.h"

class AnalyticsManager : public engine::Component {
public:
    static engine::Ref<AnalyticsManager> Instance;
    static bool LevelStartEventIsSent;  // a level is open: a start was sent and no end yet

    int currentLevel = 0;   // number of the open level
    float timer = 0;        // game seconds since the open level started
    bool StartTimer = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SendLevelStart(int levelno, const std::string& LevelType);
    void SendLevelEnd(MissionOverValue value, const std::string& LevelType);
    void SendRewardedVideoEvent(const std::string& adsounrce, const std::string& type);
    void SendShopEvent(const std::string& events);
    void SendAdsEvent(AdsType adsType, AdsCall adsCall);
    void SendNativeAdsEvent(AdsType adsType, AdsCall adsCall);
    void SendErrorsEvent(const std::string& error);
    void SendConfigurationsSettingsEvent(const analytics_hooks::ConfigurationList& data);
    void PaidEventAdmob(const sdk::admob::AdValue& adValue, AdFormat format);
    void PaidEventMediation(const sdk::max::AdInfo& adInfo, AdFormat format);
    void GameStartEvent();
    // The raw AppMetrica report; nothing while no AppMetrica client exists.
    void SendEvent(const std::string& name, const sdk::Json& params);

    void OnApplicationPause(bool paused);
    // Closes an open level as "leave", then flushes AppMetrica's buffer.
    void OnApplicationQuit();

    // For the log lines: each parameter as key " :- " value, then a line break.
    static std::string ParameterLines(const sdk::Json& params);

private:
    void InstallHooks();
    static void FlushAppMetrica();

    bool kept_ = false;       // this is the instance; a duplicate never touches the level state
    bool appPaused_ = false;  // in the background: no frames would run on a device
    int pauseSubscription_ = 0;
    const void* subscribedHub_ = nullptr;
};
