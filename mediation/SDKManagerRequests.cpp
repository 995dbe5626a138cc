// The SDK manager's ad request sequence: the first load of each format, one at a time, in the
// (remotely configurable) order, each bounded by a time-out.
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdsManager.h"
#include "mediation/AdsOrderScriptable.h"
#include "mediation/MaxAds.h"
#include "mediation/Print.h"
#include "mediation/RequestTimeOut.h"
#include "mediation/SDKManager.h"

namespace {

// One row of the request table. The status field is a pointer to a member, so one routine can read
// and write the callback state of whichever format it is handling.
struct RequestKind {
    const char* name;
    void (*load)();
    AdCallBack SDKManager::*status;
    const char* timer;
    const char* logText;
};


// The names are matched exactly against the configured order, odd spellings included, and their
// "Admob" or "Max" start is what a prefixed pass filters on. A load does nothing when its network
// has no adapter; the status then stays unsettled until the time-out ends the wait.
const RequestKind kRequests[] = {
    {"MaxBanner", [] { if (auto* m = AdsManager::CurrentMax()) m->InitializeBannerAds(); }, &SDKManager::MaxBannerCallBack, "MaxBannerTimeOut",
     "Loading MaxBanner........."},
    {"AdmobBanner", [] { if (auto* a = AdsManager::CurrentAdmob()) a->RequestBanners(); }, &SDKManager::AdmobBannerCallBack, "AdmobBannerTimeOut",
     "Loading AdmobBanner........."},
    {"MaxSqaureBanner", [] { if (auto* m = AdsManager::CurrentMax()) m->InitializeMRecAds(); }, &SDKManager::MaxSquareBannerCallBack,
     "MaxSquareBannerTimeOut", "Loading MaxSqaureBanner........."},
    {"AdmobSqaureBanner", [] { if (auto* a = AdsManager::CurrentAdmob()) a->RequestSqaureBanners(); }, &SDKManager::AdmobSquareBannerCallBack,
     "AdmobSqaureBannerTimeOut", "Loading AdmobSqaureBanner........."},
    {"AdmobIntersitial", [] { if (auto* a = AdsManager::CurrentAdmob()) a->RequestInterstitial(); }, &SDKManager::AdmobIntersitialCallBack,
     "AdmobIntersitialTimeOut", "Loading AdmobIntersitial........."},
    {"MaxIntersitial", [] { if (auto* m = AdsManager::CurrentMax()) m->LoadInterstitial(); }, &SDKManager::MaxIntersitialCallBack,
     "MaxIntersitialTimeOut", "Loading MaxIntersitial........."},
    {"MaxRewardedVideo", [] { if (auto* m = AdsManager::CurrentMax()) m->LoadRewardedAd(); }, &SDKManager::MaxRewardedCallBack,
     "MaxRewardedVideoTimeOut", "Loading MaxRewardedVideo........."},
    {"AdmobRewardedVideo", [] { if (auto* a = AdsManager::CurrentAdmob()) a->RequestRewardBasedVideo(); }, &SDKManager::AdmobRewardedCallBack,
     "AdmobRewardedVideoTimeOut", "Loading AdmobRewardedVideo........."},
};

// Exact, case-sensitive search; null for an unknown name. The result points into a constant table,
// so coroutines may keep it across a wait.
const RequestKind* FindRequest(const std::string& name) {
    for (const auto& r : kRequests)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

// Returns a reference to the live list, the asset's if there is one and the fallback otherwise.
// ApplyAdsOrder can replace that list, so code that suspends while walking it needs a copy.
const std::vector<std::string>& SDKManager::RequestOrder() const {
    if (AdsOrderScriptable* order = adsOrderScriptable.get()) return order->AdsCallingOrder;
    return fallbackOrder_;
}

// Only the request order is read from the remote text; anything malformed keeps the authored order.
void SDKManager::ApplyAdsOrder(const std::string& text) {
    const char* key = "AdsRequesrOrder";
    nlohmann::json j;
    try {
        j = engine::Assets::ParseJson(text, std::string("remote setting ") + key);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Remote setting '") + key + "' is not valid JSON; keeping the authored ad order: " + e.what());
        return;
    }
    if (!j.is_object()) {
        engine::Log::Error(std::string("Remote setting '") + key + "' is not a JSON object; keeping the authored ad order");
        return;
    }
    auto it = j.find("AdsCallingOrder");
    if (it == j.end()) return;  // absent members keep their values
    if (!it->is_array()) {
        engine::Log::Error(std::string("Remote setting '") + key +
                           "': AdsCallingOrder is not an array of names; keeping the authored ad order");
        return;
    }
    // Each request once, in the order of its first mention: a repeat would load the same ad again.
    std::vector<std::string> order;
    // For example, ["MaxBanner", "Foo", "MaxBanner", "AdmobBanner"] gives the order MaxBanner,
    // AdmobBanner with one unknown and one repeat. An empty array is accepted and gives an empty
    // order, with which a pass requests nothing.
    std::set<std::string> seen;
    size_t unknown = 0, repeats = 0;
    for (const auto& name : *it) {
        if (name.is_string() && FindRequest(name.get<std::string>())) {
            if (seen.insert(name.get<std::string>()).second) order.push_back(name.get<std::string>());
            else ++repeats;
            continue;
        }
        // Only the first three unknown entries get a line of their own, so a long bad list cannot
        // flood the log. Five of them give three lines and then the total of 5.
        if (++unknown <= 3) {
            std::string message = std::string("Remote setting '") + key + "': unknown ad request ";
            if (name.is_string()) message.append("'").append(name.get_ref<const std::string&>()).append("'");
            else message.append("(not a name)");
            engine::Log::Error(message.append(" skipped"));
        }
    }
    if (unknown > 3)
        engine::Log::Error(std::string("Remote setting '") + key + "': " + std::to_string(unknown) +
                           " unknown ad requests skipped in all");
    if (repeats > 0)
        engine::Log::Warning(std::string("Remote setting '") + key + "': " + std::to_string(repeats) +
                             " repeated ad requests dropped; each kind is requested once per pass");
    // Written to the same place RequestOrder reads from, so the next pass picks it up. A pass
    // already running works on its own copy.
    if (AdsOrderScriptable* asset = adsOrderScriptable.get()) asset->AdsCallingOrder = std::move(order);
    else fallbackOrder_ = std::move(order);
}

// Both parts are needed: the consent step has finished and its form is no longer on screen.
bool SDKManager::ConsentResolved() const { return IsDone(GDPRInitialization) && !ConsentFormShowing; }

// True means the load was queued and the caller must not load now; false means go ahead, which is
// also the answer when there is no manager. Entries are keyed by `what`: a second call with the
// same key replaces the stored function but keeps its place in the queue.
bool SDKManager::DeferUntilConsent(const std::string& what, std::function<void()> load) {
    SDKManager* m = Instance.get();
    if (!m || m->ConsentResolved()) return false;
    for (auto& [name, fn] : m->deferredLoads_) {
        if (name != what) continue;
        fn = std::move(load);
        return true;
    }
    engine::Log::Info("Ads: " + what + " waits for the consent decision before it loads");
    m->deferredLoads_.emplace_back(what, std::move(load));
    return true;
}

// Polled from Update every frame. It first releases the loads that waited for consent, then starts
// a partial pass for a network that came up late.
void SDKManager::RequestLateStarts() {
    if (!deferredLoads_.empty() && ConsentResolved()) {
        // Taken out of the member before any load runs, so a load that defers again adds to the
        // member and not to the list being walked.
        auto loads = std::move(deferredLoads_);
        deferredLoads_.clear();
        for (auto& [name, load] : loads)
            if (load) load();
    }
    // A network that reported its start after its time-out: its part of the order is requested now.
    if (admobLate_ && AdmobIsInitialized == InitializationProcess::Successfull) {
        // Cleared before the pass starts, so later frames do not start it again.
        admobLate_ = false;
        engine::Log::Info("SDK start-up: AdMob started after its time-out; requesting its ads");
        StartCoroutine(StartRequestingAds("Admob"));
    }
    if (maxLate_ && MaxMediationIsInitialized == InitializationProcess::Successfull) {
        maxLate_ = false;
        engine::Log::Info("SDK start-up: MAX started after its time-out; requesting its ads");
        StartCoroutine(StartRequestingAds("Max"));
    }
}

engine::Routine SDKManager::StartLoadingAds() {
    if (ShowVerbose)
        for (const auto& name : RequestOrder()) Print::Message({Print::AdsOrder, name});
    // The two waits run one after the other, but both must pass, so it makes no difference which
    // network finishes first.
    co_await engine::WaitUntil{[this] { return IsDone(AdmobIsInitialized); }};
    co_await engine::WaitUntil{[this] { return IsDone(MaxMediationIsInitialized); }};
    StartCoroutine(StartRequestingAds());
}

// An empty prefix requests the whole order; "Admob" or "Max" limits the pass to that network. The
// string is taken by value because the coroutine outlives the call that started it.
engine::Routine SDKManager::StartRequestingAds(std::string prefix) {
    // Nothing loads before the consent decision, and one pass at a time: a late fetch or a late
    // network start waits for the pass before it.
    if (!ConsentResolved()) {
        engine::Log::Info("Ads: the request sequence waits for the consent decision");
        co_await engine::WaitUntil{[this] { return ConsentResolved(); }};
    }
    co_await engine::WaitUntil{[this] { return requestPasses_ == 0; }};
    // There is no suspension between the wait and this increment, so two waiting passes cannot
    // both get through. The matching decrement at the end lets the next one in.
    ++requestPasses_;
    Print::Message({Print::ADStatusTag, "Ads Loading Started"});
    const std::vector<std::string> order = RequestOrder();  // a later fetch may replace the asset's list
    std::set<std::string> requested;  // an authored repeat is not loaded twice either
    for (const auto& name : order) {
        if (!requested.insert(name).second) continue;
        const RequestKind* kind = FindRequest(name);
        if (!kind) {
            engine::Log::Warning("Ad request order: unknown request '" + name + "' skipped");
            continue;
        }
        // rfind with position 0 tests for a leading match only: "AdmobBanner" gives 0 for "Admob",
        // while "MaxBanner" gives npos and is skipped.
        if (!prefix.empty() && name.rfind(prefix, 0) != 0) continue;
        // A later pass (another fetch, a late start) leaves what has loaded alone.
        if (this->*(kind->status) == AdCallBack::Loaded) continue;
        this->*(kind->status) = AdCallBack::None;  // settled by an earlier pass: wait for this load
        // Reset before the wrapper starts. Otherwise the wait below would see the settled value of
        // the previous request and move on without waiting for this one.
        CurrentRequestInProcess = AdCallBack::None;
        StartCoroutine(RequestAdWrapper(name));
        Print::Message({"IsInEditor", Print::Bool(IsInEditor)});
        // Holds the loop until RequestAdWrapper publishes a settled status, which is what keeps
        // the requests one at a time.
        co_await engine::WaitUntil{[this] { return IsSettled(CurrentRequestInProcess); }};
    }
    --requestPasses_;
}
// Runs one request: starts the load, arms its timer, waits for the status to settle and publishes
// the result to the pass waiting in StartRequestingAds.
engine::Routine SDKManager::RequestAdWrapper(std::string request) {
    const RequestKind* kind = FindRequest(request);
    if (!kind) co_return;
    kind->load();
    CurrentRequestInProcess = this->*(kind->status);

    engine::GameObject* timerObj = world().CreateObject(kind->timer);
    auto* timer = timerObj->AddComponent<RequestTimeOut>();
    // The timer sits on its own object and may outlast the manager, so the callback goes through a
    // Ref and checks it instead of capturing `this`.
    engine::Ref<SDKManager> self(this);
    AdCallBack SDKManager::*status = kind->status;
    timer->StartTimer(AdRequestTimeOutValue, [self, status] {
        SDKManager* m = self.get();
        if (m && m->*status != AdCallBack::Loaded) m->*status = AdCallBack::TimeOut;
    });
    Print::Message({Print::ADStatusTag, kind->logText});
    // In the editor the request counts as loaded at once, so the sequence does not wait for a
    // network to answer.
    if (IsInEditor) this->*status = AdCallBack::Loaded;

    co_await engine::WaitUntil{[this, status] { return IsSettled(this->*status); }};
    Print::Message({Print::ADStatusTag, request, Name(this->*status)});
    // This releases the waiting pass, so it comes after the result has been logged.
    CurrentRequestInProcess = this->*status;
}
