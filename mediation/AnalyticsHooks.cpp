/*
 * Holds one process-wide sink and routes the public send functions to its slots through a shared
 * guard. Install replaces the whole sink and Uninstall puts back an empty one, after which the
 * sends do nothing. Nothing is queued: an event sent before Install is dropped, not delivered
 * later.
 */
#include "mediation/AnalyticsHooks.h"

namespace analytics_hooks {
namespace {

// Built on first use, so a call made during static initialisation still finds a constructed sink.
Sink& Current() {
    static Sink sink;
    return sink;
}

// The slot is tested before the sender, so an empty slot returns without asking Exists.
template <class Fn, class... Args>
void Call(const Fn& fn, Args&&... args) {
    if (fn && AnalyticsExists()) fn(std::forward<Args>(args)...);
}

}  // namespace

void Install(Sink sink) { Current() = std::move(sink); }
void Uninstall() { Current() = Sink{}; }

bool AnalyticsExists() {
    const Sink& s = Current();
    return s.Exists ? s.Exists() : false;
}

void SendLevelStart(int levelno, const std::string& levelType) { Call(Current().SendLevelStart, levelno, levelType); }
void SendLevelEnd(MissionOverValue value, const std::string& levelType) { Call(Current().SendLevelEnd, value, levelType); }
void SendRewardedVideoEvent(const std::string& adSource, const std::string& type) {
    Call(Current().SendRewardedVideoEvent, adSource, type);
}
void SendShopEvent(const std::string& events) { Call(Current().SendShopEvent, events); }
void SendAdsEvent(AdsType type, AdsCall call) { Call(Current().SendAdsEvent, type, call); }
void SendErrorsEvent(const std::string& error) { Call(Current().SendErrorsEvent, error); }
void SendConfigurationsSettingsEvent(const ConfigurationList& data) { Call(Current().SendConfigurationsSettingsEvent, data); }
void PaidEventAdmob(const sdk::admob::AdValue& value, AdFormat format) { Call(Current().PaidEventAdmob, value, format); }
void PaidEventMediation(const sdk::max::AdInfo& info, AdFormat format) { Call(Current().PaidEventMediation, info, format); }
void GameStartEvent() { Call(Current().GameStartEvent); }

}  // namespace analytics_hooks
