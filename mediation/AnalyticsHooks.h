#pragma once
// Every call the mediation layer makes into the analytics sender, in one place. The sender
// (AnalyticsManager) installs a sink when it takes its slot; each slot of the sink runs only while
// the sender exists, so with no sink, or an empty slot, the call is skipped silently as the layer
// requires ("if an analytics manager exists").
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mediation/MediationEnums.h"
#include "sdk/admob/AdMobTypes.h"
#include "sdk/max/MaxTypes.h"

namespace analytics_hooks {

using ConfigurationList = std::vector<std::pair<std::string, std::string>>;  // in order

struct Sink {
    std::function<bool()> Exists;  // an analytics manager is live
    std::function<void(int levelno, const std::string& levelType)> SendLevelStart;
    std::function<void(MissionOverValue value, const std::string& levelType)> SendLevelEnd;
    std::function<void(const std::string& adSource, const std::string& type)> SendRewardedVideoEvent;
    std::function<void(const std::string& events)> SendShopEvent;
    std::function<void(AdsType type, AdsCall call)> SendAdsEvent;
    std::function<void(const std::string& error)> SendErrorsEvent;
    std::function<void(const ConfigurationList& data)> SendConfigurationsSettingsEvent;
    std::function<void(const sdk::admob::AdValue& value, AdFormat format)> PaidEventAdmob;
    std::function<void(const sdk::max::AdInfo& info, AdFormat format)> PaidEventMediation;
    std::function<void()> GameStartEvent;
};

void Install(Sink sink);
void Uninstall();

bool AnalyticsExists();
void SendLevelStart(int levelno, const std::string& levelType);
void SendLevelEnd(MissionOverValue value, const std::string& levelType);
void SendRewardedVideoEvent(const std::string& adSource, const std::string& type);
void SendShopEvent(const std::string& events);
void SendAdsEvent(AdsType type, AdsCall call);
void SendErrorsEvent(const std::string& error);
void SendConfigurationsSettingsEvent(const ConfigurationList& data);
void PaidEventAdmob(const sdk::admob::AdValue& value, AdFormat format);
void PaidEventMediation(const sdk::max::AdInfo& info, AdFormat format);
void GameStartEvent();

}  // namespace analytics_hooks
