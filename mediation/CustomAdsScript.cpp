/*
 * Forwards ad, analytics and link requests from game code to the managers behind them; a request
 * whose manager does not exist is dropped silently. Update runs the pacing countdown that the
 * timed interstitial methods test through CanShowAdNow. A rewarded request is held in videoType
 * and rewardPending_ from SetPendingReward until RewardFunction pays it out once. The level start
 * and end calls also maintain missionRunning_, which ShowAppOpen reads. GAConfigValues polls
 * GameAnalytics and, once the values are ready, overwrites the pacing time and the feature
 * switches.
 */
#include "mediation/CustomAdsScript.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "mediation/AdsManager.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/GameLinks.h"
#include "mediation/Print.h"
#include "mediation/RemoteText.h"
#include "mediation/RewardHandlers.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/ga/GameAnalytics.h"

engine::Ref<CustomAdsScript> CustomAdsScript::Instance;
// Static, so the once-per-run limit still holds if the facade is created again.
bool CustomAdsScript::ShowAppOpenOnlyOnce = false;

void CustomAdsScript::Awake() {
    // The last facade to awake takes the slot, even when an earlier one is still alive.
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void CustomAdsScript::Start() {
    // The countdown starts full, so with AdTime at 30 timed interstitials are held back for the
    // first 30 game seconds unless AdTimeExtra is changed meanwhile.
    AdTimeExtra = AdTime;
    // The engine has no frame-rate cap or screen-sleep setting to ask for; nothing to do here.
}

// The countdown is not clamped: it runs on below zero, and CanShowAdNow stays true until
// AdTimeExtra is refilled. With 0.01 s left, a 0.016 s frame gives -0.006 and opens the gate.
void CustomAdsScript::Update() {
    AdTimeExtra -= engine::Time::deltaTime();
    CanShowAdNow = AdTimeExtra <= 0;
}

void CustomAdsScript::ResetTimer() { AdTimeExtra = AdTime; }

void CustomAdsScript::StartMediationPlugin() {
    if (SDKManager* m = SDKManager::Instance.get()) m->StartMediationPlugin();
}

// Built on first use and then kept, so the returned reference stays valid as long as this
// component. The callable captures nothing and looks the manager up on each call, so it reports
// false while there is no manager.
const std::function<bool()>& CustomAdsScript::IsPluginInitialized() {
    if (!isPluginInitialized_) {
        isPluginInitialized_ = [] {
            SDKManager* m = SDKManager::Instance.get();
            return m && m->AllSDKInitialized == InitializationProcess::Successfull;
        };
    }
    return isPluginInitialized_;
}

void CustomAdsScript::ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop) {
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowBanner(bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

// Maps the two flags onto one of four variants per network: WithTimer asks for the countdown
// check, ResetTimer picks which AdsManager entry point is called. A type other than Mediation or
// Admob shows nothing.
void CustomAdsScript::ShowIntersitial(InterstitialType type, bool WithTimer, bool ResetTimer) {
    if (type == InterstitialType::Mediation) {
        if (WithTimer && ResetTimer) ShowNormalAdsWithTimer();
        else if (WithTimer) ShowNormalAdsWithOutEffectingTimerWithTimer();
        else if (ResetTimer) ShowNormalAdsWithOutTimer();
        else ShowNormalAdsWithOutEffectingTimerWithOutTimer();
    } else if (type == InterstitialType::Admob) {
        if (WithTimer && ResetTimer) ShowAdmobAdsWithTimer();
        else if (WithTimer) ShowAdmobAdsWithOutEffectingTimerWithTimer();
        else if (ResetTimer) ShowAdmobAdsWithoutDefaultTimer();
        else ShowAdmobAdsWithOutEffectingTimerWithOutTimer();
    }
}

// The variants from here to the last AdMob one differ only in whether they test CanShowAdNow and
// in which AdsManager method they call. None of them touches AdTimeExtra itself.
void CustomAdsScript::ShowNormalAdsWithTimer() {
    if (!CanShowAdNow) return;
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowIntersitial();
}
void CustomAdsScript::ShowNormalAdsWithOutEffectingTimerWithTimer() {
    if (!CanShowAdNow) return;
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowIntersitialWithoutEffectingTimer();
}
void CustomAdsScript::ShowNormalAdsWithOutTimer() {
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowIntersitial();
}
void CustomAdsScript::ShowNormalAdsWithOutEffectingTimerWithOutTimer() {
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowIntersitialWithoutEffectingTimer();
}
void CustomAdsScript::ShowAdmobAdsWithTimer() {
    if (!CanShowAdNow) return;
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowAdmobIntersitial();
}
void CustomAdsScript::ShowAdmobAdsWithOutEffectingTimerWithTimer() {
    if (!CanShowAdNow) return;
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowAdmobIntersitialWithoutEffectingTimer();
}
void CustomAdsScript::ShowAdmobAdsWithoutDefaultTimer() {
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowAdmobIntersitial();
}
void CustomAdsScript::ShowAdmobAdsWithOutEffectingTimerWithOutTimer() {
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowAdmobIntersitialWithoutEffectingTimer();
}

// Needs both an expired countdown and the AdOnNextButton switch, which is off until the remote
// value turns it on.
void CustomAdsScript::AdOnMissionOverButton() {
    if (!CanShowAdNow || !AdOnNextButton) return;
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowIntersitial();
}

// Lets through multiples of 5 except 0: missions 5 and 10 request an ad, 0 and 7 do not. The
// pacing countdown is not consulted.
void CustomAdsScript::ShowAdOnPlayButtonSenario(int MissionValue) {
    if (MissionValue == 0 || MissionValue % 5 != 0) return;
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowIntersitial();
}

void CustomAdsScript::ShowRewardedVideo(VideoType type, const std::string& eventText) {
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowRewardedVideo(type, eventText);
}

// There is a single pending slot: a second request before the payout replaces the type and text of
// the first, and only the later one can be paid.
void CustomAdsScript::SetPendingReward(VideoType type, const std::string& eventText) {
    videoType = type;
    EventTextToSend = eventText;
    rewardPending_ = true;
}

void CustomAdsScript::AppOpenForMainMenu(bool condition, float delay) {
    // Scheduled by method name, so renaming ShowAppOpen means changing this string too.
    if (condition) Invoke("ShowAppOpen", delay);
}

void CustomAdsScript::ShowAppOpen() {
    if (ShowAppOpenOnlyOnce) return;
    // Set before the mission check, so a request skipped because of a running mission also uses up
    // the run's one attempt.
    ShowAppOpenOnlyOnce = true;
    // The menu asks a few seconds ahead: a mission started meanwhile is not covered by it.
    if (missionRunning_) {
        Print::Message({Print::ADCallTag, "Admob AppOpen", "skipped: a mission has started"});
        return;
    }
    if (AdsManager* a = AdsManager::Instance.get()) a->ShowAppOpen();
}

// missionRunning_ is kept here whether or not an analytics sender exists; each of the three end
// calls clears it.
void CustomAdsScript::SendLevel_Start(int levelno, const std::string& LevelType) {
    missionRunning_ = true;
    analytics_hooks::SendLevelStart(levelno, LevelType);
}
void CustomAdsScript::SendLevel_EndWin(const std::string& LevelType) {
    missionRunning_ = false;
    analytics_hooks::SendLevelEnd(MissionOverValue::Win, LevelType);
}
void CustomAdsScript::SendLevel_EndLose(const std::string& LevelType) {
    missionRunning_ = false;
    analytics_hooks::SendLevelEnd(MissionOverValue::lose, LevelType);
}
void CustomAdsScript::SendLevel_EndLeave(const std::string& LevelType) {
    missionRunning_ = false;
    analytics_hooks::SendLevelEnd(MissionOverValue::leave, LevelType);
}
void CustomAdsScript::SendShowEvent(const std::string& events) { analytics_hooks::SendShopEvent(events); }
void CustomAdsScript::GameStartEvent() { analytics_hooks::GameStartEvent(); }

void CustomAdsScript::OpenLink_RateUs() {
    if (GameLinks* l = GameLinks::Instance.get()) l->OpenLink_RateUs();
}
void CustomAdsScript::OpenLink_MoreGames() {
    if (GameLinks* l = GameLinks::Instance.get()) l->OpenLink_MoreGames();
}
void CustomAdsScript::OpenLink_PrivacyPolicy() {
    if (GameLinks* l = GameLinks::Instance.get()) l->OpenLink_PrivacyPolicy();
}

// out turns true only after the handler has run, so the caller can tell a payout from a refused
// one.
void CustomAdsScript::RewardFunction(bool& out) {
    out = false;
    // One request pays at most once: a payout with nothing pending grants nothing.
    if (!rewardPending_) {
        engine::Log::Warning("Rewarded payout with no rewarded request pending; nothing granted");
        return;
    }
    // Cleared before the handler runs, so a payout call made from inside the handler finds nothing
    // pending and cannot pay twice.
    rewardPending_ = false;
    const int v = static_cast<int>(videoType);
    // The accepted types are 0 to 13. A value outside them still consumes the pending request but
    // leaves out false.
    if (v < 0 || v > 13) {
        engine::Log::Debug("Nothing");
        return;
    }
    RunRewardHandler(videoType);
    out = true;
}

// The saved value overrides the switch: 1 turns DirectGameplay off and answers false, 0 or no
// saved value answers with the current switch, and anything else answers false without changing
// it.
bool CustomAdsScript::GoToDirectGameplay() {
    const int saved = engine::Prefs::GetInt("DirectGamplay", 0);
    if (saved == 1) {
        DirectGameplay = false;
        return false;
    }
    if (saved == 0) return DirectGameplay;
    return false;
}

namespace {

// One GameAnalytics value: the text read with its default, parsed, or reported by its key.
template <class T, class Parse, class Apply>
void ReadGAValue(sdk::ga::GameAnalytics& ga, const std::string& key, const std::string& def, const std::string& errorText,
                 Parse parse, Apply apply, const std::function<void()>& onFailure = {}) {
    // def is the text GameAnalytics returns when the key is not configured; it goes through the
    // same parser as a fetched value.
    const std::string text = ga.GetRemoteConfigsValueAsString(key, def);
    std::string reason;
    std::optional<T> value = parse(text, &reason);
    if (value) {
        apply(*value);
        return;
    }
    // Runs before the error is reported, so a switch with a fallback already has it by then.
    if (onFailure) onFailure();
    engine::Log::Error("GameAnalytics remote value '" + key + "': " + reason + "; keeping the current value");
    analytics_hooks::SendErrorsEvent(errorText + reason);
}

}  // namespace

// Without a hub nothing is read and the current values stay. Each key is read on its own, so one
// unreadable value does not stop those after it.
void CustomAdsScript::ApplyGAValues() {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) return;
    auto& ga = hub->GameAnalytics();
    // The current AdTime is passed as the default, so an absent key leaves the interval as it is.
    // Setting AdTimeExtra as well restarts the countdown: a remote 45 means a full 45 seconds from
    // now.
    ReadGAValue<float>(ga, "AdTime", RemoteText(AdTime), "Error On AdTimeExtra: ", ParseRemoteFloat, [this](float v) {
        AdTime = v;
        AdTimeExtra = v;
    });
    ReadGAValue<float>(ga, "NoActiveAd", RemoteText(NoActivityTimer), "Error On NoActivityTimer: ", ParseRemoteFloat,
                       [this](float v) { NoActivityTimer = v; });
    ReadGAValue<int>(ga, "AdType", std::to_string(interstitialScenerio), "Error On interstitialScenerio: ", ParseRemoteInt,
                     [this](int v) { interstitialScenerio = v; });
    // Sent as an integer: 0 is off and any other number is on. The default mirrors the current
    // state, so an absent key changes nothing.
    ReadGAValue<int>(ga, "DirectInGame", DirectGameplay ? "1" : "0", "Error On DirectGameplay: ", ParseRemoteInt,
                     [this](int v) { DirectGameplay = v != 0; });
    // Unlike DirectInGame, the default is "0": an absent key switches TrickyMission off, and so
    // does text that does not parse.
    ReadGAValue<int>(ga, "TrickyMission", "0", "Error On TrickyMission: ", ParseRemoteInt,
                     [this](int v) { TrickyMission = v != 0; }, [this] { TrickyMission = false; });
    ReadGAValue<int>(ga, "AdOnNextButton", "0", "Error On AdOnNextButton: ", ParseRemoteInt,
                     [this](int v) { AdOnNextButton = v != 0; }, [this] { AdOnNextButton = false; });
}

// Polls once a second until the configs are ready or the manager's counter runs out. A counter of
// 3 gives three polls and two waits, then Failed. GAValues must be InProgress beforehand, or the
// first poll that is not ready ends the fetch.
engine::Routine CustomAdsScript::GAConfigValues() {
    for (;;) {
        // Looked up again on each pass, because the manager may be gone after the wait.
        SDKManager* manager = SDKManager::Instance.get();
        sdk::SdkHub* hub = SdkService::CurrentHub();
        if (!manager) co_return;
        bool ready = false;
        if (hub) {
            hub->GameAnalytics().RemoteConfigsUpdated();
            ready = hub->GameAnalytics().IsRemoteConfigsReady();
        }
        Print::Message({Print::GATag, "Config", Print::Bool(ready)});
        if (ready) {
            ApplyGAValues();
            // Marked only after the values are applied, so code that sees Successfull reads the
            // new settings.
            manager->GAValues = InitializationProcess::Successfull;
            Print::Message({Print::GATag, "Adtime", RemoteText(AdTime), "AdType", std::to_string(interstitialScenerio),
                            "NoActivityTimer", RemoteText(NoActivityTimer), "DirectGameplay", DirectGameplay ? "1" : "0",
                            "TrickyMission", Print::Bool(TrickyMission), "AdOnNextButton", Print::Bool(AdOnNextButton)});
            co_return;
        }
        manager->GAConfigValuesCallCounter -= 1;
        if (manager->GAConfigValuesCallCounter > 0 && manager->GAValues == InitializationProcess::InProgress) {
            co_await engine::WaitForSecondsRealtime{1.0f};
            continue;
        }
        manager->GAValues = InitializationProcess::Failed;
        Print::Message({Print::GATag, "Failed To Fetch Values From The Server"});
        co_return;
    }
}
