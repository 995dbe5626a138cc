#pragma once
// The one owner of the SDK stand-ins and of their clock. The frame loop calls Tick once per frame
// with the real (unscaled) clock; every SDK callback is queued with its due time and delivered
// inside Tick on the calling thread, in due-time order, then in the order it was queued. The one
// exception is Firebase's dependency check, whose continuation runs on a worker thread.
//
// Not a singleton: the app owns one hub and hands it to whoever adapts the SDKs.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/EventLog.h"
#include "sdk/Json.h"
#include "sdk/Profile.h"

namespace sdk {

class OverlayHost;
class HeadlessOverlayHost;
class AppLifecycle;
class Network;
namespace admob { class MobileAds; }
namespace max { class MaxSdk; }
namespace ga { class GameAnalytics; }
namespace firebase { class Firebase; }
namespace appmetrica { class AppMetrica; }
namespace adjust { class Adjust; }
namespace remote { class RemoteConfigService; }
namespace ump { class ConsentInformation; }

class SdkHub {
public:
    // An empty dataDir keeps the logs in memory. With no overlay host the hub makes a headless one.
    SdkHub(Profile profile, const std::filesystem::path& dataDir, OverlayHost* overlays = nullptr);
    ~SdkHub();
    SdkHub(const SdkHub&) = delete;
    SdkHub& operator=(const SdkHub&) = delete;

    // Advances the clock (it never goes back), updates the overlays, then delivers every callback
    // due by now that was queued before this delivery began; callbacks queued while delivering wait
    // for the next Tick. A callback that throws is logged and the rest still run.
    void Tick(double realSecondsNow);
    double Now() const { return now_.load(); }  // any thread

    admob::MobileAds& AdMob() { return *admob_; }
    max::MaxSdk& Max() { return *max_; }
    ga::GameAnalytics& GameAnalytics() { return *ga_; }
    firebase::Firebase& Firebase() { return *firebase_; }
    appmetrica::AppMetrica& AppMetrica() { return *appMetrica_; }
    adjust::Adjust& Adjust() { return *adjust_; }
    remote::RemoteConfigService& RemoteConfig() { return *remote_; }
    ump::ConsentInformation& Consent() { return *consent_; }
    Network& Net() { return *network_; }
    AppLifecycle& App() { return *app_; }

    OverlayHost& Overlays() { return *overlays_; }
    // The hub's own headless host, or null when an outside host was given.
    HeadlessOverlayHost* Headless() { return ownedOverlays_.get(); }

    const Profile& GetProfile() const { return profile_; }
    EventLog& Log() { return log_; }
    std::vector<SdkEventRecord> Events() const { return log_.Events(); }
    std::vector<AnalyticsRecord> AnalyticsEvents() const { return log_.AnalyticsEvents(); }

    // --- for the stand-ins (main thread) ---

    // Runs fn inside the first Tick at or after Now() + delay.
    void Post(double delay, std::function<void()> fn);
    // The same, logged as a callback of `sdk` when delivered. When alive is given and reports false
    // at delivery (the ad was destroyed), the callback is dropped unlogged.
    void PostCallback(double delay, std::string_view sdk, std::string_view callback, Json args, std::function<void()> fn,
                      std::function<bool()> alive = {});
    std::size_t PendingCallbacks() const { return queue_.size(); }

    void LogCall(std::string_view sdk, std::string_view call, Json args = Json::object());    // any thread
    void LogCallback(std::string_view sdk, std::string_view name, Json args = Json::object());  // any thread
    void LogAnalytics(std::string_view service, std::string_view event, Json params);         // any thread

    // Expires with the hub: closures handed to outside code (overlay hosts) check it first.
    std::weak_ptr<const int> LifeToken() const { return lifeToken_; }

    // One full-screen screen of either network at a time.
    bool FullscreenBusy() const { return fullscreenBusy_; }
    void SetFullscreenBusy(bool busy) { fullscreenBusy_ = busy; }

private:
    struct Pending {
        std::string sdk;       // empty: internal, not logged
        std::string callback;
        Json args;
        std::function<void()> fn;
        std::function<bool()> alive;
    };

    Profile profile_;
    std::shared_ptr<const int> lifeToken_ = std::make_shared<const int>(0);
    std::atomic<double> now_{0};
    EventLog log_;  // before the stand-ins: the Firebase worker logs until it is joined
    std::unique_ptr<HeadlessOverlayHost> ownedOverlays_;
    OverlayHost* overlays_;
    std::map<std::pair<double, std::uint64_t>, Pending> queue_;
    std::uint64_t nextSeq_ = 0;
    bool ticking_ = false;
    bool fullscreenBusy_ = false;

    std::unique_ptr<AppLifecycle> app_;
    std::unique_ptr<Network> network_;
    std::unique_ptr<admob::MobileAds> admob_;
    std::unique_ptr<max::MaxSdk> max_;
    std::unique_ptr<ga::GameAnalytics> ga_;
    std::unique_ptr<firebase::Firebase> firebase_;
    std::unique_ptr<appmetrica::AppMetrica> appMetrica_;
    std::unique_ptr<adjust::Adjust> adjust_;
    std::unique_ptr<remote::RemoteConfigService> remote_;
    std::unique_ptr<ump::ConsentInformation> consent_;
};

}  // namespace sdk
