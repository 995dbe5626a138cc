#pragma once
// The mediation layer's control centre: starts every outside SDK in a fixed order with one status
// each, declares the layer started once all seven statuses are done (whatever their outcome),
// applies the remote configuration, requests the first ads in the remote order, routes shows to
// the networks, and offers the Android toast, dialog and settings screen and a ping check.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mediation/MediationEnums.h"
#include "mediation/StatusCell.h"

class AdsOrderScriptable;
namespace engine {
class Transform;
}
namespace sdk {
class SdkHub;
}
namespace android {
class AlertDialog;
}

class SDKManager : public engine::Component {
public:
    static engine::Ref<SDKManager> Instance;
    // A full-screen ad of the layer is on screen; cleared 1 s after it closes or fails to show.
    static bool IsAdShowing;

    // The Firebase starter (a component with a "ConfigFireBase" method); it reports into
    // FirebaseInitialized. Without one the start-up waits at Firebase for good.
    engine::Ref<engine::Component> FirebaseManager;
    engine::Ref<AdsOrderScriptable> adsOrderScriptable;
    engine::Ref<engine::Component> adjust;              // scene data only; its log level is the SDK's
    engine::Ref<engine::Component> gDPRConsentHandler;  // not used by the manager itself
    std::string EnvironmentID;

    InitializationProcess AllSDKInitialized = InitializationProcess::None;
    StatusCell FirebaseInitialized;  // written from Firebase's worker thread
    InitializationProcess AdmobIsInitialized = InitializationProcess::None;
    InitializationProcess MaxMediationIsInitialized = InitializationProcess::None;
    InitializationProcess GameAnalyticsInitialization = InitializationProcess::None;
    InitializationProcess GDPRInitialization = InitializationProcess::None;
    InitializationProcess RemoteValuesFetched = InitializationProcess::None;
    InitializationProcess GAValues = InitializationProcess::None;

    AdCallBack AppOpenCallBack = AdCallBack::None;
    AdCallBack MaxBannerCallBack = AdCallBack::None;
    AdCallBack AdmobBannerCallBack = AdCallBack::None;
    AdCallBack MaxSquareBannerCallBack = AdCallBack::None;
    AdCallBack AdmobSquareBannerCallBack = AdCallBack::None;
    AdCallBack AdmobIntersitialCallBack = AdCallBack::None;
    AdCallBack MaxIntersitialCallBack = AdCallBack::None;
    AdCallBack MaxRewardedCallBack = AdCallBack::None;
    AdCallBack AdmobRewardedCallBack = AdCallBack::None;
    AdCallBack CurrentRequestInProcess = AdCallBack::None;

    bool SquareBanner = true;
    bool Banner = true;
    bool DeviceCheck = true;
    bool ReviewBool = false;
    bool InternetDialogue = true;
    bool ShowVerbose = false;
    bool UseGDPR = false;
    bool StartCheckingInternetConnection = false;
    int GAConfigValuesCallCounter = 10;
    int AdRequestTimeOutValue = 10;
    // Real-time seconds an SDK's start-up step (Firebase check, AdMob or MAX start, each remote
    // config step, the consent update and form load) may take; then it counts as failed and
    // start-up goes on. An answer that comes later is still acted on.
    float SdkStartTimeOut = 10;
    // Real-time seconds a full-screen show may keep the layer busy without calling back; then
    // the layer takes show requests again. The game stands still while an ad is on screen, so
    // this counts only a show that has not reached the screen.
    float ShowTimeOut = 120;
    // Real-time seconds a full-screen ad may stay on screen, holding the game; then it is taken
    // off the screen (logged) and the game goes on.
    float AdDisplayTimeOut = 300;
    // Real-time seconds the consent form may stay up before the start-up goes on without a
    // decision; the form stays up and ads wait for it.
    float ConsentFormTimeOut = 60;
    // The consent form is on screen (written by the consent flow).
    bool ConsentFormShowing = false;
    int PingThreshold = 130;
    bool IsInEditor = false;

    void Awake() override;
    void Update() override;

    // --- start-up and remote settings ---
    void StartMediationPlugin();
    void ApplyRemoteSettings();
    void SetVerbose();
    void SendConfigurationsSettings();
    bool IsDeviceValid() const;

    // --- connectivity and Android ---
    // callback(under threshold, ping ms); runs once the probe answers or times out (1 s).
    void CheckInternetPing(const std::string& name, std::function<void(bool, int)> callback);
    static void ShowToast(const std::string& message);
    // The blocking no-internet dialog; true only when it was shown.
    bool ShowDialog(std::function<void()> onOkClicked);
    void OpenInternetSettings();
    static std::string GetAndroidAdvertiserId();

    // --- show routing ---
    void ShowAppOpen();
    void ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop);
    void SetBannerStatus(bool status, BannerPosition position);
    void SetSquareBannerStatus(bool status, BannerPosition position);
    void ShowBannerr(BannerPosition position);
    void ShowSquareBanner(BannerPosition position);
    void ShowInterstitial();
    void ShowMediationAd();
    void ShowAdmobInterstital();
    void ShowRewardedVideo();
    bool IsVideoLoaded() const;
    void ShowNativeAds(int ID, engine::Transform* parent);
    void HideNativeAd(int ID);

    // A full-screen ad is up, or a show is still waiting on its connectivity check.
    bool FullscreenShowBusy() const;
    // Connectivity checks of shows not yet decided (kept by the MAX adapter).
    static int PendingShowChecks;

    // The consent decision is known (given, refused, not required, or the flow is off or failed)
    // and no consent form is on screen: only then may ads load.
    bool ConsentResolved() const;
    // While consent is unresolved, keeps `load` (one per `what`) for when it is resolved and
    // returns true; otherwise returns false and the caller loads now.
    static bool DeferUntilConsent(const std::string& what, std::function<void()> load);

    // Most GameAnalytics remote-config attempts a remote "GAFetchTime" may ask for.
    static constexpr int kMaxGAFetchAttempts = 30;

    // The request order, as the sequence will walk it.
    const std::vector<std::string>& RequestOrder() const;
    // Takes the remote "AdsRequesrOrder" text: known names, each once; anything malformed keeps the order.
    void ApplyAdsOrder(const std::string& text);

    // The start-up is running or done.
    bool Started() const { return started_; }

private:
    engine::Routine StartupRoutine();
    engine::Routine StatusCheck();
    void StartRemoteConfig();
    // Waits until `done` or SdkStartTimeOut; false (logged) on time-out.
    engine::Routine WaitForStartStep(std::string sdk, std::function<bool()> done, bool* answered);
    // After SdkStartTimeOut without an answer (`*answered` still false), `onTimeOut` runs; the
    // answer is still acted on when it comes.
    engine::Routine RemoteStepTimeOut(std::shared_ptr<bool> answered, std::string step, std::function<void()> onTimeOut);
    void FetchRemoteSettings();
    void OnFetchCompleted(bool gotValues);
    bool fetchSubscribed_ = false;
    std::shared_ptr<bool> fetchAnswered_;  // of the fetch in flight
    bool fetchLate_ = false;       // the fetch in flight has run past its time-out
    bool fetchGotValues_ = false;  // a fetch has brought the service's values
    double busySince_ = -1;  // real time the current full-screen busy state began; < 0: not busy

    // Every frame: runs the loads kept for the consent decision once it is known, and requests
    // the ads of a network that reported its start after its time-out.
    void RequestLateStarts();
    bool admobLate_ = false, maxLate_ = false;
    std::vector<std::pair<std::string, std::function<void()>>> deferredLoads_;

    engine::Routine StartLoadingAds();
    // Walks the order; with a prefix only the requests of that network ("Admob", "Max").
    engine::Routine StartRequestingAds(std::string prefix = {});
    engine::Routine RequestAdWrapper(std::string request);
    int requestPasses_ = 0;  // sequence passes running; one at a time

    std::shared_ptr<android::AlertDialog> internetDialog_;  // kept while on screen, as the window system does
    bool started_ = false;
    bool configurationsSent_ = false;
    std::vector<std::string> fallbackOrder_;  // used when no order asset is set
};
