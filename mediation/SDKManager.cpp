/*
 * Brings the outside SDKs up and records each outcome in a status field. StartMediationPlugin
 * begins two paths that run side by side: StartupRoutine takes GameAnalytics, Firebase, AdMob, MAX
 * and the GameAnalytics values in turn, while the remote config path initialises, signs in,
 * fetches and applies. Firebase, AdMob, MAX and the remote steps have a real-time limit, after
 * which they count as failed and start-up moves on. StatusCheck, begun at the end of the first
 * path, closes the start-up once both paths and the consent status are done. The Android helpers
 * at the end log their exceptions.
 */
#include "mediation/SDKManager.h"

#include <exception>

#include "android/Activity.h"
#include "android/AdvertisingIdClient.h"
#include "android/AlertDialog.h"
#include "android/Bridge.h"
#include "android/Intent.h"
#include "android/Toast.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdsManager.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/InternetConnectivity.h"
#include "mediation/MaxAds.h"
#include "mediation/MediationSettings.h"
#include "mediation/Print.h"
#include "mediation/SdkService.h"
#include "sdk/Network.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/ga/GameAnalytics.h"
#include "sdk/max/MaxSdk.h"
#include "sdk/remote/RemoteConfigService.h"

engine::Ref<SDKManager> SDKManager::Instance;
bool SDKManager::IsAdShowing = false;
int SDKManager::PendingShowChecks = 0;

namespace {

void LogErrorIn(const std::string& label, const std::string& what) { Print::Message({Print::ErrorTag, label, what}); }

// The raw pointer is valid only while `keep` holds the activity. Failure is a throw, not a null
// result, so callers need a try block around it.
android::Activity* CurrentActivity(std::shared_ptr<android::Activity>& keep) {
    android::Bridge* bridge = SdkService::CurrentBridge();
    if (!bridge) throw std::runtime_error("the Android bridge is not available");
    keep = bridge->CurrentActivity();
    if (!keep) throw std::runtime_error("no current activity");
    return keep.get();
}

// Exactly 1024 counts as low, 1025 does not; this is the same limit as in IsDeviceValid.
bool LowMemory() { return engine::Device::systemMemorySize() <= 1024; }

}  // namespace

// The first manager takes the slot and a later one leaves it alone. The object outlives scene
// changes because start-up coroutines and SDK callbacks may still be running on it.
void SDKManager::Awake() {
    if (!Instance) Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// With DeviceCheck off every device passes; with it on, 1024 fails and 2048 passes. Remote
// settings can change DeviceCheck, so the answer may change during a run.
bool SDKManager::IsDeviceValid() const { return !DeviceCheck || engine::Device::systemMemorySize() > 1024; }

void SDKManager::StartMediationPlugin() {
    if (started_) return;  // one start-up per run
    started_ = true;
    // The two paths do not wait for each other here. Remote settings such as DeviceCheck may
    // therefore arrive before or after the AdMob and MAX steps read them.
    StartCoroutine(StartupRoutine());
    StartRemoteConfig();
}

engine::Routine SDKManager::StartupRoutine() {
    co_await engine::WaitForSeconds{1.0f};
    // StatusCheck quits at once unless this is InProgress, so it has to be set before that routine
    // starts.
    AllSDKInitialized = InitializationProcess::InProgress;

    // GameAnalytics.
    GameAnalyticsInitialization = InitializationProcess::InProgress;
    // A throw from any call in this block, or a missing hub, ends as Failed plus an error event,
    // and start-up goes on.
    try {
        sdk::SdkHub* hub = SdkService::CurrentHub();
        if (!hub) throw std::runtime_error("the SDKs are not available");
        const auto& settings = MediationSettings::Get();
        hub->GameAnalytics().SetGameKeys(settings.gameAnalyticsGameKey, settings.gameAnalyticsSecretKey);
        hub->GameAnalytics().Initialize();
        hub->GameAnalytics().SubscribeMaxImpressions();
        GameAnalyticsInitialization = InitializationProcess::Successfull;
    } catch (const std::exception& e) {
        GameAnalyticsInitialization = InitializationProcess::Failed;
        analytics_hooks::SendErrorsEvent(std::string("Error On GameAnalytics.Initialize: ") + e.what());
    }
    // Success and failure both count as done, and the block above has set one of them, so this
    // wait passes straight through.
    co_await engine::WaitUntil{[this] { return IsDone(GameAnalyticsInitialization); }};

    // Firebase: its starter reports from a worker thread into the shared status cell.
    if (engine::Component* firebase = FirebaseManager.get()) firebase->CallMethod("ConfigFireBase");
    // One flag serves three steps, since WaitForStartStep writes it before each finish. Passing
    // its address is fine because this coroutine's frame stays alive while it awaits.
    bool answered = false;
    co_await WaitForStartStep("Firebase dependency check", [this] { return IsDone(FirebaseInitialized.load()); },
                              &answered);
    // With no starter set and nothing else reporting, the step uses up its whole limit and ends
    // here. An undone status would keep StatusCheck from ever completing.
    if (!answered) FirebaseInitialized = InitializationProcess::Failed;

    AdsManager* ads = AdsManager::Instance.get();
    // A device with too little memory or a missing adapter is marked Failed beforehand. The wait
    // below then ends at once with `answered` true, so the network is not treated as late.
    if ((DeviceCheck && LowMemory()) || !ads || !ads->AdmobManager) AdmobIsInitialized = InitializationProcess::Failed;
    else ads->AdmobManager->InitializeAdmob();
    co_await WaitForStartStep("AdMob start", [this] { return IsDone(AdmobIsInitialized); }, &answered);
    if (!answered) {
        AdmobIsInitialized = InitializationProcess::Failed;
        admobLate_ = true;  // a start reported later still loads its ads
    }

    // Looked up again because the AdMob wait may have lasted seconds, in which the ads manager may
    // have gone.
    ads = AdsManager::Instance.get();
    if ((DeviceCheck && LowMemory()) || !ads || !ads->maxAds) MaxMediationIsInitialized = InitializationProcess::Failed;
    else ads->maxAds->InitializeMaxMediation();
    co_await WaitForStartStep("MAX start", [this] { return IsDone(MaxMediationIsInitialized); }, &answered);
    if (!answered) {
        MaxMediationIsInitialized = InitializationProcess::Failed;
        maxLate_ = true;
    }

    // Set before the coroutine starts, so that a result it writes early is not overwritten.
    GAValues = InitializationProcess::InProgress;
    if (CustomAdsScript* facade = CustomAdsScript::Instance.get()) facade->StartCoroutine(facade->GAConfigValues());
    else GAValues = InitializationProcess::Failed;  // no facade to hold the values
    // No time limit applies here: the routine started above has to leave GAValues in a done state.
    co_await engine::WaitUntil{[this] { return IsDone(GAValues); }};

    StartCoroutine(StatusCheck());
}

// Polls `done` against a real-time deadline: with a limit of 10, a wait begun at 4.0 s gives up at
// 14.0 s. `done` is asked once more after the wait, so an answer that arrives together with the
// deadline still counts. `sdk` and `done` are taken by value because the coroutine must own them
// while it is suspended.
engine::Routine SDKManager::WaitForStartStep(std::string sdk, std::function<bool()> done, bool* answered) {
    const double end = engine::Time::realtimeSinceStartup() + SdkStartTimeOut;
    co_await engine::WaitUntil{[&] { return done() || engine::Time::realtimeSinceStartup() >= end; }};
    *answered = done();
    if (!*answered)
        engine::Log::Warning("SDK start-up: the " + sdk + " did not answer within " +
                             std::to_string(static_cast<int>(SdkStartTimeOut)) + " s; it counts as failed");
}

// A one-shot timer that runs beside a callback-based step instead of waiting for it. The flag is
// shared because the timer and the SDK callback can finish in either order, after the function
// that started them has returned.
engine::Routine SDKManager::RemoteStepTimeOut(std::shared_ptr<bool> answered, std::string step,
                                              std::function<void()> onTimeOut) {
    co_await engine::WaitForSecondsRealtime{SdkStartTimeOut};
    if (*answered) co_return;
    engine::Log::Warning("SDK start-up: the remote config " + step + " did not answer within " +
                         std::to_string(static_cast<int>(SdkStartTimeOut)) +
                         " s; it counts as failed until it answers");
    onTimeOut();
}

// Looks at the statuses every half second of real time. After the pass that completes, it sleeps
// once more and then leaves through the check at the top of the loop.
engine::Routine SDKManager::StatusCheck() {
    for (;;) {
        if (AllSDKInitialized != InitializationProcess::InProgress) co_return;
        // Failed counts as done, so `complete` means that nothing is pending, not that everything
        // works. The consent and remote config statuses are set outside StartupRoutine and may be
        // the last to arrive.
        const bool complete = IsDone(GameAnalyticsInitialization) && IsDone(FirebaseInitialized.load()) &&
                              IsDone(AdmobIsInitialized) && IsDone(MaxMediationIsInitialized) && IsDone(GAValues) &&
                              IsDone(GDPRInitialization) && IsDone(RemoteValuesFetched);
        Print::Message({Print::SDKTag, "Plugin Status", Print::Bool(complete)});
        if (complete) {
            AllSDKInitialized = InitializationProcess::Successfull;
            StartCheckingInternetConnection = true;
            SendConfigurationsSettings();
            const std::pair<const char*, InitializationProcess> lines[] = {
                {"GA", GameAnalyticsInitialization}, {"FireBase", FirebaseInitialized.load()},
                {"Admob", AdmobIsInitialized},        {"MAX", MaxMediationIsInitialized},
                {"GDPR", GDPRInitialization},         {"RemoteValues", RemoteValuesFetched},
                {"GAValues", GAValues}};
            for (const auto& [name, status] : lines) Print::Message({Print::SDKTag, name, Name(status)});
        }
        co_await engine::WaitForSecondsRealtime{0.5f};
    }
}

// Chains initialise, sign in and fetch through callbacks. A step that fails or times out still
// leads to a fetch, through `failed`; a finished sign-in leads there through `ready`.
void SDKManager::StartRemoteConfig() {
    RemoteValuesFetched = InitializationProcess::InProgress;
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) {
        RemoteValuesFetched = InitializationProcess::Failed;
        Print::Message({Print::ErrorTag, "StartGame", "the SDKs are not available"});
        return;
    }
    // The callbacks hold a Ref instead of `this`, as they may run after the manager is destroyed;
    // each checks it first.
    engine::Ref<SDKManager> self(this);
    // A failed or timed-out initialisation or sign-in still fetches; one fetch for both.
    auto fetchedAfterFailure = std::make_shared<bool>(false);
    auto failed = [self, fetchedAfterFailure](const std::string& error) {
        SDKManager* m = self.get();
        if (!m) return;
        // A fetch may have succeeded already, and a later failure of an earlier step must not undo
        // that status.
        if (m->RemoteValuesFetched != InitializationProcess::Successfull) m->RemoteValuesFetched = InitializationProcess::Failed;
        Print::Message({Print::ErrorTag, "StartGame", error});
        // This can be reached twice: the initialisation times out and fetches, then answers late,
        // and the sign-in after it times out too. The second call only updates the status and
        // logs.
        if (*fetchedAfterFailure) return;
        *fetchedAfterFailure = true;
        m->FetchRemoteSettings();
    };
    // Signed in, perhaps after a time-out: fetch unless a fetch has applied already.
    auto ready = [self](bool late) {
        SDKManager* m = self.get();
        if (!m) return;
        if (late) {
            // The time-out has already caused one fetch. If that one brought values, a second
            // would change nothing needed; if it did not, being signed in is a reason to try
            // again.
            if (m->fetchGotValues_) return;
            engine::Log::Info("SDK start-up: the remote config answered late; fetching the settings now");
        }
        m->FetchRemoteSettings();
    };
    // Two flags, because they answer different questions: the first silences the timer and
    // repeated callbacks, the second tells the callback that it is late.
    auto initAnswered = std::make_shared<bool>(false);
    auto initTimedOut = std::make_shared<bool>(false);
    StartCoroutine(RemoteStepTimeOut(initAnswered, "initialisation", [failed, initTimedOut] {
        *initTimedOut = true;
        failed("the initialisation timed out");
    }));
    hub->RemoteConfig().InitializeAsync([self, failed, ready, initAnswered, initTimedOut](const sdk::remote::AsyncResult& r) {
        SDKManager* m = self.get();
        sdk::SdkHub* h = SdkService::CurrentHub();
        if (!m || !h || *initAnswered) return;
        *initAnswered = true;
        // Read once here and passed on, so the sign-in step knows that `failed` has already run.
        const bool late = *initTimedOut;
        if (!r.succeeded) {
            // The time-out has already reported the failure and fetched, so a late failure is only
            // logged.
            if (late) engine::Log::Warning("SDK start-up: the remote config initialisation failed late: " + r.error);
            else failed(r.error);
            return;
        }
        // An existing session needs no new sign-in.
        if (h->RemoteConfig().IsSignedIn()) return ready(late);
        auto signInAnswered = std::make_shared<bool>(false);
        auto signInTimedOut = std::make_shared<bool>(false);
        // The sign-in gets a full limit of its own. With 10 s each, an initialisation answered at
        // 9 s and a sign-in that stays silent lead to the fetch at about 19 s.
        m->StartCoroutine(m->RemoteStepTimeOut(signInAnswered, "sign-in", [failed, signInTimedOut] {
            *signInTimedOut = true;
            failed("the sign-in timed out");
        }));
        h->RemoteConfig().SignInAnonymouslyAsync(
            [self, failed, ready, late, signInAnswered, signInTimedOut](const sdk::remote::AsyncResult& s) {
                if (!self.get() || *signInAnswered) return;
                *signInAnswered = true;
                // Lateness carries over: a quick sign-in after a late initialisation is still
                // late, since the fetch after the failure has been made.
                const bool lateSignIn = late || *signInTimedOut;
                if (!s.succeeded) {
                    if (lateSignIn) engine::Log::Warning("SDK start-up: the remote config sign-in failed late: " + s.error);
                    else failed(s.error);
                    return;
                }
                ready(lateSignIn);
            });
    });
}

// May run more than once per start-up, for example after a time-out and again after a late
// sign-in.
void SDKManager::FetchRemoteSettings() {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) return;
    auto& rc = hub->RemoteConfig();
    rc.SetEnvironmentID(EnvironmentID);
    engine::Ref<SDKManager> self(this);
    // Subscribed once only; a second handler would apply each answer twice and start the ad
    // loading twice.
    if (!fetchSubscribed_) {
        fetchSubscribed_ = true;
        // Every completed fetch applies, also one that comes after its time-out.
        rc.FetchCompleted += [self](const sdk::remote::ConfigResponse& r) {
            if (SDKManager* m = self.get()) m->OnFetchCompleted(r.requestStatus == sdk::remote::ConfigRequestStatus::Success);
        };
    }
    // A fresh flag for each fetch. The timer below holds its own pointer to it, while
    // OnFetchCompleted marks the latest one.
    auto answered = std::make_shared<bool>(false);
    fetchAnswered_ = answered;
    fetchLate_ = false;
    // A fetch that does not answer in time: the defaults apply and the ads load, but the values
    // count as not fetched until it answers.
    StartCoroutine(RemoteStepTimeOut(answered, "fetch", [self] {
        SDKManager* m = self.get();
        if (!m || m->RemoteValuesFetched == InitializationProcess::Successfull) return;
        m->fetchLate_ = true;
        // Order matters: ApplyRemoteSettings ends by setting Successfull, so Failed has to be
        // written after it.
        m->ApplyRemoteSettings();
        m->RemoteValuesFetched = InitializationProcess::Failed;
    }));
    rc.FetchConfigs(sdk::Json::object(), sdk::Json::object());
}

// Runs for failed fetches too, so the ads still get loaded, with the default for each key that is
// absent. `fetchGotValues_` is not cleared by a later failure; it tells a late sign-in that no
// further fetch is needed.
void SDKManager::OnFetchCompleted(bool gotValues) {
    if (fetchAnswered_) *fetchAnswered_ = true;
    if (fetchLate_) {
        fetchLate_ = false;
        engine::Log::Info("SDK start-up: the remote config fetch answered late; applying it now");
    }
    if (gotValues) fetchGotValues_ = true;
    ApplyRemoteSettings();
}

namespace {

using sdk::remote::ConfigValueType;
using sdk::remote::RuntimeConfig;

void WrongType(const std::string& key, const char* expected) {
    engine::Log::Error("Remote setting '" + key + "' is not " + expected + "; using its default");
}

// A missing key gives the default silently, while a key of another type also logs an error.
// Nothing is converted: the text "true" is a String and yields `def`.
bool ReadBool(const RuntimeConfig& c, const std::string& key, bool def) {
    const auto t = c.GetType(key);
    if (t == ConfigValueType::Missing) return def;
    if (t != ConfigValueType::Bool) {
        WrongType(key, "true or false");
        return def;
    }
    return c.GetBool(key, def);
}

// Same rule as ReadBool: the text "10" is reported and `def` is used.
int ReadInt(const RuntimeConfig& c, const std::string& key, int def) {
    const auto t = c.GetType(key);
    if (t == ConfigValueType::Missing) return def;
    if (t != ConfigValueType::Int) {
        WrongType(key, "a whole number");
        return def;
    }
    return c.GetInt(key, def);
}

}  // namespace

// Can run several times, after a time-out and again when the answer comes. Each run starts from
// the literal defaults below, not from the current fields, so a key that is absent this time falls
// back to its default.
void SDKManager::ApplyRemoteSettings() {
    Print::Message({Print::SDKTag, "Fetched Settings"});
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (hub) {
        const RuntimeConfig& c = hub->RemoteConfig().AppConfig();
        ShowVerbose = ReadBool(c, "ShowVerbose", false);
        // Pushed out at once so that the SDKs log at the new level during the rest of start-up.
        SetVerbose();
        Banner = ReadBool(c, "bannerAds", true);
        SquareBanner = ReadBool(c, "squareBannerAds", true);
        DeviceCheck = ReadBool(c, "deviceCheck", true);
        ReviewBool = ReadBool(c, "reviewbool", false);
        UseGDPR = ReadBool(c, "UseGDPR", false);
        InternetDialogue = ReadBool(c, "internetdialogue", true);
        GAConfigValuesCallCounter = ReadInt(c, "GAFetchTime", 10);
        // A remote 45 becomes 30, while 30 is kept.
        if (GAConfigValuesCallCounter > kMaxGAFetchAttempts) {
            // About one attempt a second while the splash waits: a huge count would hold it for good.
            engine::Log::Warning("Remote setting 'GAFetchTime' " + std::to_string(GAConfigValuesCallCounter) +
                                 " is more than " + std::to_string(kMaxGAFetchAttempts) + " attempts; using " +
                                 std::to_string(kMaxGAFetchAttempts));
            GAConfigValuesCallCounter = kMaxGAFetchAttempts;
        }
        // The order may come as a JSON object or as text holding one, so both types go to
        // ApplyAdsOrder. A missing key keeps the present order without a message.
        const auto orderType = c.GetType("AdsRequesrOrder");
        // A JSON null reads as the default text: hand it on as "null" so that it is reported.
        if (orderType == ConfigValueType::Json || orderType == ConfigValueType::String)
            ApplyAdsOrder(c.GetJson("AdsRequesrOrder", "null"));
        else if (orderType != ConfigValueType::Missing)
            WrongType("AdsRequesrOrder", "a JSON object");
        // A missing key gives 120, which replaces the 130 the field starts with.
        PingThreshold = ReadInt(c, "pingThresholdForMed", 120);
    }
    // Comes after the settings so that the requests follow the new order. It runs without a hub as
    // well, with the fields as they stand.
    StartCoroutine(StartLoadingAds());
    RemoteValuesFetched = InitializationProcess::Successfull;
}

void SDKManager::SetVerbose() {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    if (!hub) return;
    hub->Max().SetVerboseLogging(ShowVerbose);
    hub->GameAnalytics().SetInfoLogBuild(ShowVerbose);
    hub->GameAnalytics().SetInfoLogEditor(ShowVerbose);
    hub->GameAnalytics().SetVerboseLogBuild(ShowVerbose);
    // Adjust takes a level instead of an on/off switch, so off maps to Suppress.
    hub->Adjust().SetLogLevel(ShowVerbose ? sdk::adjust::AdjustLogLevel::Verbose : sdk::adjust::AdjustLogLevel::Suppress);
}

// Sends a snapshot of the statuses. StatusCheck calls it after all of them are done, so the event
// carries outcomes instead of steps in progress.
void SDKManager::SendConfigurationsSettings() {
    sdk::SdkHub* hub = SdkService::CurrentHub();
    // Asks the SDK network layer first and falls back to the engine's own reading when there is no
    // hub.
    const std::string reachability =
        hub ? std::string(sdk::ReachabilityName(hub->Net().GetReachability())) : engine::ToString(engine::Device::internetReachability());
    analytics_hooks::SendConfigurationsSettingsEvent({
        {"firebase-status", Name(FirebaseInitialized.load())},
        {"admob-status", Name(AdmobIsInitialized)},
        {"max-status", Name(MaxMediationIsInitialized)},
        {"ga-status", Name(GameAnalyticsInitialization)},
        {"ga-remote-values-status", Name(GAValues)},
        {"internet-connectivity-status", reachability},
        {"installer-name", engine::Device::installerName()},
        {"installer-mode", engine::ToString(engine::Device::installMode())},
    });
}

// Every call makes its own object and probe, so checks that overlap do not share state.
void SDKManager::CheckInternetPing(const std::string& name, std::function<void(bool, int)> callback) {
    engine::GameObject* obj = world().CreateObject(name);
    auto* probe = obj->AddComponent<InternetConnectivity>();
    probe->CheckInternetConnection(1.0f, PingThreshold, std::move(callback));
}

// The inner try is needed because the lambda may run later on the UI thread, where the outer catch
// cannot reach. Capturing the shared pointer keeps the activity alive until then.
void SDKManager::ShowToast(const std::string& message) {
    try {
        std::shared_ptr<android::Activity> activity;
        CurrentActivity(activity);
        activity->RunOnUiThread([activity, message] {
            try {
                android::Toast::MakeText(*activity, message, android::Toast::LENGTH_SHORT).Show();
            } catch (const std::exception& e) {
                LogErrorIn("Toast", e.what());
            }
        });
    } catch (const std::exception& e) {
        LogErrorIn("Toast", e.what());
    }
}

// The activity is paused behind the dialog and resumed from the OK button, which is the only way
// out since the dialog cannot be cancelled.
bool SDKManager::ShowDialog(std::function<void()> onOkClicked) {
    try {
        std::shared_ptr<android::Activity> activity;
        CurrentActivity(activity);
        activity->RunOnUiThread([activity] { activity->OnPause(); });
        auto dialog = android::AlertDialogBuilder(*activity)
                          .SetTitle("No Internet Connection")
                          .SetMessage("No Internet Connection, Please Connect To Internet To Proceed")
                          .SetPositiveButton("OK",
                                             [activity, onOkClicked] {
                                                 // The caller's action runs before the resume is
                                                 // posted; an empty function is allowed.
                                                 if (onOkClicked) onOkClicked();
                                                 activity->RunOnUiThread([activity] { activity->OnResume(); });
                                             })
                          .SetCancelable(false)
                          .Create();
        dialog->Show();
        // Stored only after Show has returned, so a dialog that failed to show is not kept.
        internetDialog_ = dialog;
        return true;
    } catch (const std::exception& e) {
        LogErrorIn("Show Internet Dialogue", e.what());
        return false;
    }
}

void SDKManager::OpenInternetSettings() {
    try {
        std::shared_ptr<android::Activity> activity;
        CurrentActivity(activity);
        activity->StartActivity(android::Intent{android::Settings::ACTION_WIFI_SETTINGS});
    } catch (const std::exception& e) {
        LogErrorIn("OpenInternetSettings", e.what());
    }
}

// An empty string means that the id could not be read; the reason is in the log.
std::string SDKManager::GetAndroidAdvertiserId() {
    try {
        std::shared_ptr<android::Activity> activity;
        CurrentActivity(activity);
        return android::AdvertisingIdClient::GetAdvertisingIdInfo(*activity).GetId();
    } catch (const std::exception& e) {
        LogErrorIn("GetAndroidAdvertiserId", e.what());
        return {};
    }
}
