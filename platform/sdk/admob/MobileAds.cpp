/*
 * Decides how initialisation and ad loads turn out from the hub's profile and reports the result
 * through posted callbacks. The three full-screen loads go through LoadFullscreen, which asks
 * DecideLoad for an error and then posts either a new ad or that error. Load and show counters are
 * kept per format, so one format's requests do not move another along its plan. Initialize must
 * complete first, because DecideLoad refuses requests until initialized_ is set.
 */
#include "sdk/admob/MobileAds.h"

#include <cctype>

#include "sdk/Network.h"
#include "sdk/SdkException.h"
#include "sdk/SdkHub.h"
#include "sdk/admob/AppOpenAd.h"
#include "sdk/admob/BannerView.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/RewardedAd.h"

namespace sdk::admob {
namespace {

// The length test comes first so the loop stays inside the string. The cast is needed because
// isdigit is undefined for negative char values.
bool Digits(const std::string& s, std::size_t from, std::size_t count) {
    if (from + count > s.size()) return false;
    for (std::size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

LoadAdError MakeLoadError(int code, std::string message, std::string responseInfo) {
    LoadAdError e;
    e.code = code;
    e.message = std::move(message);
    e.responseInfo = std::move(responseInfo);
    return e;
}

// These strings become part of the posted event names and of the no-fill response text, so
// changing one changes the log.
const char* FormatTitle(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::Banner: return "Banner";
        case AdFormat::Mrec: return "MediumRectangle";
    }
    return "?";
}

}  // namespace

// The prefix has 11 characters, so a valid id has 11 + 16 + 1 + 10 = 38, with the slash at index
// 27 and the last digits at 28 to 37. Testing the size first keeps those indexes in range.
bool IsAdMobUnitId(const std::string& id) {
    static const std::string kPrefix = "ca-app-pub-";
    return id.size() == kPrefix.size() + 16 + 1 + 10 && id.compare(0, kPrefix.size(), kPrefix) == 0 &&
           Digits(id, kPrefix.size(), 16) && id[kPrefix.size() + 16] == '/' && Digits(id, kPrefix.size() + 17, 10);
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    const StepPlan& step = hub_.GetProfile().admob.startup;
    hub_.LogCall("admob", "Initialize");
    // Thrown straight to the caller with nothing posted, even when an earlier call succeeded.
    if (step.outcome == Outcome::Failure)
        throw SdkException(step.error.empty() ? "MobileAds.Initialize: the Mobile Ads SDK failed to start" : step.error);
    if (step.outcome == Outcome::Never && !initialized_) return;
    // A repeated call after completion is answered with no delay, while one made before it waits
    // the full delay again.
    const double delay = initialized_ ? 0 : step.delay;
    // initialized_ is set when the callback runs, not when Initialize returns, so a load made in
    // between fails with code 0.
    hub_.PostCallback(delay, "admob", "OnInitializationComplete", Json::object(), [this, onComplete, delay] {
        initialized_ = true;
        InitializationStatus status;
        // The latency is the delay times 1000 as a whole number: a delay of 1.5 gives 1500.
        status.adapterStatusMap["com.google.android.gms.ads.MobileAds"] =
            AdapterStatus{AdapterStatus::State::Ready, "", static_cast<int>(delay * 1000)};
        if (onComplete) onComplete(status);
    });
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
    // Every event is raised inside SdkHub::Tick whatever this says; recorded for the log.
    hub_.LogCall("admob", "SetRaiseAdEventsOnMainThread", {{"on", on}});
}

// The checks run from code 0 to code 3 and the first that fails decides.
std::optional<LoadAdError> MobileAds::DecideLoad(AdFormat format, const std::string& adUnitId) {
    if (!initialized_)
        return MakeLoadError(0, "Internal error: the Mobile Ads SDK is not initialized.", "null");
    if (!IsAdMobUnitId(adUnitId))
        return MakeLoadError(1, "Invalid request: the ad unit id '" + adUnitId + "' is malformed.", "null");
    if (!hub_.Net().IsReachable()) return MakeLoadError(2, "Network error.", "null");
    // Only requests that pass the checks above use up a fill entry. After one load without a
    // network, the next load with one still reads entry 0.
    const std::size_t use = loadUses_[static_cast<std::size_t>(format)]++;
    if (!hub_.GetProfile().admob.Format(format).fill.At(use))
        return MakeLoadError(3, "No fill.",
                             "{ResponseId: sim-" + std::to_string(NextSerial()) + ", Format: " + FormatTitle(format) + "}");
    return std::nullopt;
}

// The ad unit id is not checked here and no load outcome is decided.
std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) {
    hub_.LogCall("admob", "CreateBannerView",
                 {{"adUnitId", adUnitId}, {"width", size.width}, {"height", size.height}, {"position", AdPositionName(position)}});
    return std::make_shared<BannerView>(*this, adUnitId, size, position);
}

// Defined in the source file because its only uses are the three loads below, which need the
// complete ad types.
template <class Ad>
void MobileAds::LoadFullscreen(AdFormat format, const std::string& call, const std::string& adUnitId, const Json& args,
                               LoadCallback<Ad> onLoaded) {
    hub_.LogCall("admob", call, args);
    auto decision = DecideLoad(format, adUnitId);
    const auto& plan = hub_.GetProfile().admob.Format(format);
    // Codes 0 and 1 are refused before any network use, so they are answered without latency. With
    // a loadLatency of 2, a malformed id fails at 0 but a no-fill arrives after 2.
    const double latency = decision && decision->code <= 1 ? 0 : plan.loadLatency;
    // Completed below with "ed" or "Failed", as in OnRewardedAdLoaded and OnRewardedAdLoadFailed.
    const std::string name = std::string("On") + FormatTitle(format) + "AdLoad";
    if (!decision) {
        // Made at request time and kept alive by the posted callback. canShow is fixed here for
        // the life of the ad.
        auto ad = std::make_shared<Ad>(*this, adUnitId, plan.canShow);
        hub_.PostCallback(latency, "admob", name + "ed", {{"adUnitId", adUnitId}}, [ad, onLoaded] {
            if (onLoaded) onLoaded(ad, std::nullopt);
        });
        return;
    }
    // The callback gets either an ad or an error, never both.
    hub_.PostCallback(latency, "admob", name + "Failed",
                      {{"adUnitId", adUnitId}, {"code", decision->code}, {"message", decision->message}},
                      [error = *decision, onLoaded] {
                          if (onLoaded) onLoaded(nullptr, error);
                      });
}

void MobileAds::LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> onLoaded) {
    LoadFullscreen<InterstitialAd>(AdFormat::Interstitial, "LoadInterstitial", adUnitId,
                                   {{"adUnitId", adUnitId}, {"keywords", request.keywords}}, std::move(onLoaded));
}

void MobileAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> onLoaded) {
    LoadFullscreen<RewardedAd>(AdFormat::Rewarded, "LoadRewardedAd", adUnitId,
                               {{"adUnitId", adUnitId}, {"keywords", request.keywords}}, std::move(onLoaded));
}

// The orientation goes into the logged arguments only and has no effect on the outcome.
void MobileAds::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                              LoadCallback<AppOpenAd> onLoaded) {
    LoadFullscreen<AppOpenAd>(AdFormat::AppOpen, "LoadAppOpenAd", adUnitId,
                              {{"adUnitId", adUnitId},
                               {"orientation", static_cast<int>(orientation)},
                               {"keywords", request.keywords}},
                              std::move(onLoaded));
}

}  // namespace sdk::admob
