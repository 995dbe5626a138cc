/*
 * Builds a complete mediation scene for one test, drives it frame by frame and lets the test read
 * back what happened. Constructing a Layer resets the static flags, installs a recording analytics
 * sink and wires the components while their root is inactive; Start then launches the plug-in, and
 * RunUntil and Run move time on. Results are read from the component fields, the lists the sink
 * fills, the hub's events and the overlay host. The static flags and the sink belong to the
 * process, so one Layer must be gone before the next is built.
 */
#pragma once
// A headless world with the whole mediation layer on the SDK stand-ins, the real Firebase starter
// and consent handler, and a recorder in place of the analytics sender.
#include <chrono>
#include <functional>
#include <thread>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/FAnalytics.h"
#include "analytics/GDPRConsentHandler.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceService.h"
#include "mediation/AdMobAds.h"
#include "mediation/AdmobEventListener.h"
#include "mediation/AdsManager.h"
#include "mediation/AdsOrderScriptable.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/GameLinks.h"
#include "mediation/MaxAds.h"
#include "mediation/MediationModule.h"
#include "mediation/MediationSettings.h"
#include "mediation/OnRewardedComplete.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/HeadlessOverlayHost.h"
#include "sdk/Profile.h"

namespace medtest {

// The sink appends to these lists in call order, so a test can compare a whole list and catch
// extra, missing or reordered events.
struct Recorded {
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::string>> rewarded;  // source, type
    std::vector<std::pair<AdsType, AdsCall>> ads;
    std::vector<analytics_hooks::ConfigurationList> configurations;
    // The amount stays the integer the AdMob value carries, while maxPaid holds floating-point
    // revenue; the two lists cannot be compared number for number.
    std::vector<std::pair<std::int64_t, AdFormat>> admobPaid;
    std::vector<std::pair<double, AdFormat>> maxPaid;
};

// Every Layer starts with this order; a test that needs another one replaces it through `author`.
inline const std::vector<std::string> kFullOrder = {"MaxIntersitial",     "MaxRewardedVideo", "MaxBanner",
                                                    "AdmobIntersitial",   "AdmobRewardedVideo", "AdmobBanner",
                                                    "MaxSqaureBanner",    "AdmobSqaureBanner"};

// The raw pointers are views into objects owned by the world. `w` is declared first and so
// destroyed last, which keeps those objects alive while the other members go.
struct Layer {
    testing_support::TestWorld w;
    SdkService* service = nullptr;
    engine::DeviceService* device = nullptr;
    CustomAdsScript* ads = nullptr;
    OnRewardedComplete* reward = nullptr;
    SDKManager* sdkManager = nullptr;
    AdsOrderScriptable* order = nullptr;
    AdsManager* manager = nullptr;
    AdMobAds* admob = nullptr;
    AdmobEventListener* listener = nullptr;
    MaxAds* max = nullptr;
    FAnalytics* firebase = nullptr;
    // Shared with the sink's lambdas, so the lists outlive whichever of the two is dropped first.
    std::shared_ptr<Recorded> rec = std::make_shared<Recorded>();

    // `author` edits the scene data before the layer's objects become active.
    explicit Layer(const std::string& profileJson = "{}", const std::function<void(Layer&)>& author = {}) {
        // Must come before any component exists: static flags keep the values an earlier test in
        // the same process left behind.
        ResetClassWideState();
        RegisterMediationTypes();
        RegisterAnalyticsTypes();
        service = w->AddService(std::make_unique<SdkService>(sdk::Profile::Parse(profileJson, "mediation-test-profile.json"), ""));
        device = w->AddService(std::make_unique<engine::DeviceService>(w.world()));
        device->SetSystemMemorySize(4096);
        // Opening a link does nothing here, so a test launches no browser on the host.
        device->SetUrlOpener([](const std::string&) {});
        // Installed before the objects become active, so events sent during their activation are
        // recorded too.
        InstallRecorder();

        engine::GameObject* root = w->CreateObject("TidewellMediation");
        // Keeps the components from running while the fields below are still being filled;
        // otherwise they could act on null references or on settings the test has not made yet.
        root->SetActive(false);
        auto child = [&](const char* name) { return w->CreateObject(name, root->transform()); };
        engine::GameObject* facadeObj = child("Ads");
        ads = facadeObj->AddComponent<CustomAdsScript>();
        reward = child("Reward")->AddComponent<OnRewardedComplete>();  // a duplicate destroys its own object
        facadeObj->AddComponent<GameLinks>();
        order = child("Order")->AddComponent<AdsOrderScriptable>();
        order->AdsCallingOrder = kFullOrder;
        firebase = child("Firebase")->AddComponent<FAnalytics>();
        child("Consent")->AddComponent<GDPRConsentHandler>();
        engine::GameObject* admobObj = child("Admob");
        admob = admobObj->AddComponent<AdMobAds>();
        listener = admobObj->AddComponent<AdmobEventListener>();
        admob->admobEventListener = listener;
        listener->adMob = admob;
        max = child("Max")->AddComponent<MaxAds>();
        manager = child("AdsManager")->AddComponent<AdsManager>();
        manager->AdmobManager = admob;
        manager->maxAds = max;
        sdkManager = child("SDK")->AddComponent<SDKManager>();
        sdkManager->FirebaseManager = firebase;
        sdkManager->adsOrderScriptable = order;
        // In seconds. A request still unanswered after this time is marked TimeOut; tests that
        // need a longer wait override it.
        sdkManager->AdRequestTimeOutValue = 5;
        sdkManager->PingThreshold = 130;
        ads->AdTime = 30;
        ads->interstitialScenerio = 1;
        // Runs after all the defaults above, so whatever the test sets here wins, and before
        // activation, so the components see it from their first frame.
        if (author) author(*this);
        root->SetActive(true);
        w.Step(1);
    }

    // The body runs before the members are destroyed, so no hook is left pointing at this test's
    // recorder while the world is torn down.
    ~Layer() { analytics_hooks::Uninstall(); }

    static void ResetClassWideState() {
        CustomAdsScript::ShowAppOpenOnlyOnce = false;
        SDKManager::IsAdShowing = false;
        SDKManager::PendingShowChecks = 0;
        AdMobAds::SimpleBannerIsShowing = AdMobAds::SqaureBannerIsShowing = false;
        MaxAds::SimpleBannerIsShowing = MaxAds::SqaureBannerIsShowing = false;
    }

    void InstallRecorder() {
        analytics_hooks::Sink s;
        // The lambdas capture this copy and not `this`, so the sink depends only on the recorder's
        // lifetime.
        auto r = rec;
        s.Exists = [] { return true; };
        s.SendErrorsEvent = [r](const std::string& e) { r->errors.push_back(e); };
        s.SendRewardedVideoEvent = [r](const std::string& src, const std::string& type) { r->rewarded.emplace_back(src, type); };
        s.SendAdsEvent = [r](AdsType t, AdsCall c) { r->ads.emplace_back(t, c); };
        s.SendConfigurationsSettingsEvent = [r](const analytics_hooks::ConfigurationList& d) { r->configurations.push_back(d); };
        s.PaidEventAdmob = [r](const sdk::admob::AdValue& v, AdFormat f) { r->admobPaid.emplace_back(v.value, f); };
        s.PaidEventMediation = [r](const sdk::max::AdInfo& i, AdFormat f) { r->maxPaid.emplace_back(i.revenue, f); };
        analytics_hooks::Install(std::move(s));
    }

    sdk::SdkHub& hub() { return service->Hub(); }
    sdk::HeadlessOverlayHost& overlays() { return *hub().Headless(); }

    // Starts the layer as the splash does and runs until it reports started (or `limit` seconds).
    bool Start(double limit = 10) {
        // Launches first and polls afterwards. IsPluginInitialized returns a callable, hence the
        // second pair of parentheses below; on a time-out the statuses go to stderr to show which
        // step was stuck.
        ads->StartMediationPlugin();
        const bool started = RunUntil([&] { return ads->IsPluginInitialized()(); }, limit);
        if (!started) std::cerr << "layer not started: " << Statuses() << "\n";
        return started;
    }

    std::string Statuses() const {
        const SDKManager& m = *sdkManager;
        return "all=" + Name(m.AllSDKInitialized) + " ga=" + Name(m.GameAnalyticsInitialization) +
               " firebase=" + Name(m.FirebaseInitialized.load()) + " admob=" + Name(m.AdmobIsInitialized) +
               " max=" + Name(m.MaxMediationIsInitialized) + " gaValues=" + Name(m.GAValues) +
               " gdpr=" + Name(m.GDPRInitialization) + " remote=" + Name(m.RemoteValuesFetched);
    }

    // The limit counts from now: 10 given at 3 s ends at 13 s. The condition is tested before the
    // clock, so one that already holds costs no frame and one met on the last frame still counts.
    // Unscaled time keeps the limit working when the game's time scale is zero.
    bool RunUntil(const std::function<bool()>& done, double limit) {
        const double end = w->time().unscaledTime + limit;
        while (!done()) {
            if (w->time().unscaledTime >= end) return false;
            Frame();
        }
        return true;
    }

    void Run(double seconds) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise leave
        // the clock just short of the end and add a frame. Run(0) steps no frame.
        const double end = w->time().unscaledTime + seconds - 1e-9;
        while (w->time().unscaledTime < end) Frame();
    }

    void Frame() { w.Step(1); }

    // Times (hub clock) of calls `name` into `sdkName` whose args hold format == `format` (any when empty).
    std::vector<double> CallTimes(const std::string& sdkName, const std::string& name, const std::string& format = {}) {
        std::vector<double> out;
        for (const auto& e : hub().Events()) {
            // Callbacks are left out, so the times are those of requests and never of their
            // answers.
            if (e.callback || e.sdk != sdkName || e.name != name) continue;
            // With a filter set, an event that carries no format is skipped; `contains` is asked
            // first so that a missing key is not read.
            if (!format.empty() && (!e.args.contains("format") || e.args["format"] != format)) continue;
            out.push_back(e.t);
        }
        return out;
    }
    // By default counts calls into the SDK; pass true to count what the SDK reported back under
    // that name.
    int Count(const std::string& sdkName, const std::string& name, bool callback = false) {
        int n = 0;
        for (const auto& e : hub().Events())
            if (e.sdk == sdkName && e.name == name && e.callback == callback) ++n;
        return n;
    }
    int Toasts(const std::string& text) {
        int n = 0;
        for (const auto& t : overlays().Toasts())
            if (t.text == text) ++n;
        return n;
    }
};

// A substring match over the captured lines; it tells neither how often nor when the text was
// logged.
inline bool LogHas(const std::string& text) { return engine::Log::CapturedContains(text); }

}  // namespace medtest
