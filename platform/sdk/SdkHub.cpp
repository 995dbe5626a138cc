/*
 * Runs the simulated SDKs on one clock. The constructor builds them around the shared profile and
 * log, Post and PostCallback store closures in a map keyed by due time and sequence number, and
 * Tick moves the clock and runs those that have come due. The log helpers stamp each record with
 * the current clock value, so all services share one timeline.
 */
#include "sdk/SdkHub.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "sdk/AppLifecycle.h"
#include "sdk/HeadlessOverlayHost.h"
#include "sdk/Network.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/appmetrica/AppMetrica.h"
#include "sdk/firebase/Firebase.h"
#include "sdk/ga/GameAnalytics.h"
#include "sdk/max/MaxSdk.h"
#include "sdk/remote/RemoteConfigService.h"
#include "sdk/ump/ConsentInformation.h"

namespace sdk {

SdkHub::SdkHub(Profile profile, const std::filesystem::path& dataDir, OverlayHost* overlays)
    : profile_(std::move(profile)), log_(dataDir) {
    // A host passed in stays owned by the caller and must outlive the hub's use of it, since only
    // the raw pointer is kept.
    if (overlays) {
        overlays_ = overlays;
    } else {
        ownedOverlays_ = std::make_unique<HeadlessOverlayHost>();
        overlays_ = ownedOverlays_.get();
    }
    app_ = std::make_unique<AppLifecycle>(*this);
    network_ = std::make_unique<Network>(*this);
    admob_ = std::make_unique<admob::MobileAds>(*this);
    max_ = std::make_unique<max::MaxSdk>(*this);
    ga_ = std::make_unique<ga::GameAnalytics>(*this);
    firebase_ = std::make_unique<firebase::Firebase>(*this);
    appMetrica_ = std::make_unique<appmetrica::AppMetrica>(*this);
    adjust_ = std::make_unique<adjust::Adjust>(*this);
    remote_ = std::make_unique<remote::RemoteConfigService>(*this);
    consent_ = std::make_unique<ump::ConsentInformation>(*this);
    LogCall("hub", "Start", {{"profile", profile_.source}});
}

SdkHub::~SdkHub() {
    // Undelivered callbacks hold handlers of the stand-ins: drop them first. Firebase joins its
    // workers in its destructor, while the log is still alive.
    queue_.clear();
    // The reverse of the construction order, so a later-built service goes before the ones built
    // ahead of it.
    consent_.reset();
    remote_.reset();
    adjust_.reset();
    appMetrica_.reset();
    firebase_.reset();
    ga_.reset();
    max_.reset();
    admob_.reset();
    network_.reset();
    app_.reset();
}

void SdkHub::Tick(double realSecondsNow) {
    if (ticking_) {
        engine::Log::Warning("sdk: Tick called from inside a callback; ignored");
        return;
    }
    ticking_ = true;
    // An equal or earlier time leaves the clock where it was, but the overlays and the queue are
    // still processed.
    if (realSecondsNow > now_.load()) now_.store(realSecondsNow);
    const double now = now_.load();
    overlays_->Update(now);

    // Due entries leave the queue before any of them runs. A handler that posts again with delay 0
    // therefore lands in queue_ and not in this batch; otherwise it could keep this Tick running
    // forever.
    std::vector<Pending> due;
    while (!queue_.empty() && queue_.begin()->first.first <= now) {
        due.push_back(std::move(queue_.begin()->second));
        queue_.erase(queue_.begin());
    }
    for (auto& p : due) {
        // Asked just before each run, so an earlier callback in the same batch can still cancel a
        // later one.
        if (p.alive && !p.alive()) continue;
        // Logged ahead of the handler, so whatever the handler logs itself comes after its cause.
        if (!p.sdk.empty()) log_.Callback(now, p.sdk, p.callback, p.args);
        // Catching here also lets the loop reach the reset of ticking_; if a handler's exception
        // escaped, every later Tick would be ignored.
        try {
            if (p.fn) p.fn();
        } catch (const std::exception& e) {
            engine::Log::Error("sdk: a handler of " + p.sdk + " " + p.callback + " threw: " + e.what());
        } catch (...) {
            engine::Log::Error("sdk: a handler of " + p.sdk + " " + p.callback + " threw");
        }
    }
    ticking_ = false;
}

void SdkHub::Post(double delay, std::function<void()> fn) {
    PostCallback(delay, {}, {}, Json::object(), std::move(fn));
}

void SdkHub::PostCallback(double delay, std::string_view sdk, std::string_view callback, Json args,
                          std::function<void()> fn, std::function<bool()> alive) {
    // A negative delay counts as 0. Posted at 5.0 with delay 0.3, an entry is due at 5.3: a Tick
    // at 5.25 leaves it, and one at 5.4 delivers it and logs it at 5.4.
    const double due = now_.load() + std::max(0.0, delay);
    queue_.emplace(std::make_pair(due, nextSeq_++),
                   Pending{std::string(sdk), std::string(callback), std::move(args), std::move(fn), std::move(alive)});
}

void SdkHub::LogCall(std::string_view sdk, std::string_view call, Json args) { log_.Call(Now(), sdk, call, std::move(args)); }

void SdkHub::LogCallback(std::string_view sdk, std::string_view name, Json args) {
    log_.Callback(Now(), sdk, name, std::move(args));
}

void SdkHub::LogAnalytics(std::string_view service, std::string_view event, Json params) {
    log_.Analytics(Now(), service, event, std::move(params));
}

}  // namespace sdk
