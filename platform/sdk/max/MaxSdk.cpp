/*
 * Simulates the ad SDK from the hub's profile, whose plans decide whether a load fills, how long
 * it takes and how a show ends. The public methods are thin wrappers that pass an AdFormat to
 * shared code: one path for full-screen ads, kept in units_, and one for banners and MRECs, kept
 * in views_. Results are queued on the hub instead of being raised inside the call. A working
 * sequence is key, InitializeSdk, the initialized event, load or create, then show. Each view also
 * carries a generation number, so queued work can tell a replaced view from the one it was meant
 * for.
 */
#include "sdk/max/MaxSdk.h"

#include <cctype>

#include "sdk/AppLifecycle.h"
#include "sdk/Network.h"
#include "sdk/SdkException.h"
#include "sdk/SdkHub.h"

namespace sdk::max {
namespace {

// Spells the group as the MaxSdk member is spelled, so Mrec gives "MRec" here but "MREC" in
// MaxFormatText. The two texts are not interchangeable.
const char* Group(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Banner: return "Banner";
        case AdFormat::Mrec: return "MRec";
        case AdFormat::AppOpen: return "AppOpen";
    }
    return "?";
}

// Builds the event name handed to the hub with a callback: Mrec and "OnAdLoadedEvent" give
// "MRec.OnAdLoadedEvent".
std::string Callback(AdFormat f, const char* name) { return std::string(Group(f)) + "." + name; }

// This text goes to the game in AdInfo::adFormat, so changing a string changes what handlers see,
// not just the log.
const char* MaxFormatText(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::Mrec: return "MREC";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "?";
}

BannerAnchor AnchorOf(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopLeft: return BannerAnchor::TopLeft;
        case AdViewPosition::TopCenter: return BannerAnchor::TopCenter;
        case AdViewPosition::TopRight: return BannerAnchor::TopRight;
        case AdViewPosition::Centered: return BannerAnchor::Center;
        case AdViewPosition::CenterLeft: return BannerAnchor::CenterLeft;
        case AdViewPosition::CenterRight: return BannerAnchor::CenterRight;
        case AdViewPosition::BottomLeft: return BannerAnchor::BottomLeft;
        case AdViewPosition::BottomCenter: return BannerAnchor::BottomCenter;
        case AdViewPosition::BottomRight: return BannerAnchor::BottomRight;
    }
    // Reached only by a value outside the enum; the switch covers each named position.
    return BannerAnchor::BottomCenter;
}

// Gives the code by name, so a no-fill is written as "NoFill" and not as 204. Both load and
// display failures use it.
Json ErrorArgs(const std::string& adUnitId, const ErrorInfo& e) {
    return {{"adUnitId", adUnitId}, {"code", ErrorCodeName(e.code)}, {"message", e.message}};
}

}  // namespace

// Checks the form only, not whether the unit exists. Upper and lower case digits both pass; an
// empty id fails on its length.
bool IsMaxAdUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    // The cast matters: the cctype functions are undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Like IsMaxAdUnitId, a test of form alone. InitializeSdk relies on it to reject a key that was
// never set, since an empty string has the wrong length.
bool IsMaxSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

void MaxSdk::SetSdkKey(const std::string& sdkKey) {
    sdkKey_ = sdkKey;
    // The key is registered as a secret before the call is logged, and the log line itself says
    // only whether a key was given. Keep this order.
    hub_.Log().AddSecret(sdkKey);
    hub_.LogCall("max", "SetSdkKey", {{"sdkKey", PresentOrAbsent(sdkKey)}});
}

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& advertisingIds) {
    // The ids are not stored; just their number is logged.
    hub_.LogCall("max", "SetTestDeviceAdvertisingIdentifiers", {{"count", advertisingIds.size()}});
}

// Checks the key first, then the profile's outcome, and otherwise queues the event. A throw leaves
// initialized_ as it was, and the key is not checked when it is set but here.
void MaxSdk::InitializeSdk() {
    const StepPlan& step = hub_.GetProfile().max.startup;
    hub_.LogCall("max", "InitializeSdk");
    if (!IsMaxSdkKey(sdkKey_)) throw SdkException("MaxSdk.InitializeSdk: the SDK key is missing or malformed");
    if (step.outcome == Outcome::Failure)
        throw SdkException(step.error.empty() ? "MaxSdk.InitializeSdk: the SDK failed to start" : step.error);
    // Never means no event at all, but only for a first start. Once initialized, a repeated call
    // goes on and raises the event again with a delay of 0.
    if (step.outcome == Outcome::Never && !initialized_) return;
    hub_.PostCallback(initialized_ ? 0 : step.delay, "max", "OnSdkInitializedEvent", Json::object(), [this] {
        // Set before the event is raised, so a handler can load ads straight away without
        // LoadBlocker refusing them.
        initialized_ = true;
        OnSdkInitializedEvent.Invoke(SdkConfiguration{});
    });
}

void MaxSdk::SetVerboseLogging(bool on) {
    verbose_ = on;
    hub_.LogCall("max", "SetVerboseLogging", {{"on", on}});
}

// The order decides which error is reported: a malformed id used before the start gives
// Unspecified, and the same id afterwards gives AdLoadFailed even when offline. LoadView also
// depends on the code, as it retries after NoNetwork but not after the other two.
std::optional<ErrorInfo> MaxSdk::LoadBlocker(const std::string& adUnitId) const {
    if (!initialized_) return ErrorInfo{ErrorCode::Unspecified, "The SDK has not been initialized."};
    if (!IsMaxAdUnitId(adUnitId)) return ErrorInfo{ErrorCode::AdLoadFailed, "The ad unit id '" + adUnitId + "' is not valid."};
    if (!hub_.Net().IsReachable()) return ErrorInfo{ErrorCode::NoNetwork, "No network connection."};
    return std::nullopt;
}

// Builds a fresh description from the profile on each call. It is not const because it advances
// serial_, so an ad's loaded event and its later show carry different creative identifiers.
AdInfo MaxSdk::MakeAdInfo(AdFormat format, const std::string& adUnitId) {
    const auto& plan = hub_.GetProfile().max.Format(format);
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = MaxFormatText(format);
    info.networkName = plan.networkName;
    info.networkPlacement = std::string("sim-") + std::string(AdFormatName(format));
    info.creativeIdentifier = "sim-creative-" + std::to_string(++serial_);
    // The plan holds millionths of a dollar: paidMicros of 2500 becomes 0.0025.
    info.revenue = static_cast<double>(plan.paidMicros) / 1e6;
    return info;
}

// Anything other than Rewarded falls to Interstitial, so a new full-screen format needs its own
// case here. The cast gives both branches the same base type.
FullscreenCallbacks& MaxSdk::CallbacksOf(AdFormat format) {
    return format == AdFormat::Rewarded ? static_cast<FullscreenCallbacks&>(Rewarded) : Interstitial;
}

// The counterpart of CallbacksOf for views: anything other than Mrec gets the Banner events.
AdViewCallbacks& MaxSdk::ViewCallbacksOf(AdFormat format) { return format == AdFormat::Mrec ? MRec : Banner; }

// ---- interstitial and rewarded ----

void MaxSdk::LoadInterstitial(const std::string& adUnitId) { LoadFullscreen(AdFormat::Interstitial, adUnitId); }
void MaxSdk::LoadRewardedAd(const std::string& adUnitId) { LoadFullscreen(AdFormat::Rewarded, adUnitId); }
bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) const { return IsReady(AdFormat::Interstitial, adUnitId); }
bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
void MaxSdk::ShowInterstitial(const std::string& adUnitId) { ShowFullscreen(AdFormat::Interstitial, adUnitId); }
void MaxSdk::ShowRewardedAd(const std::string& adUnitId) { ShowFullscreen(AdFormat::Rewarded, adUnitId); }

// Uses find, not the index operator, so asking about an unknown unit answers false without adding
// an entry.
bool MaxSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    auto it = units_.find({format, adUnitId});
    return it != units_.end() && it->second.ready;
}

// Allows one load at a time per format and unit; a second call meanwhile is logged as ignored and
// gets no callback. Loading while an ad is ready is allowed, and if that load fails the ready ad
// stays ready.
void MaxSdk::LoadFullscreen(AdFormat format, const std::string& adUnitId) {
    const char* call = format == AdFormat::Rewarded ? "LoadRewardedAd" : "LoadInterstitial";
    const auto key = std::make_pair(format, adUnitId);
    FullscreenUnit& unit = units_[key];
    if (unit.loading) {
        hub_.LogCall("max", call, {{"adUnitId", adUnitId}, {"ignored", "a load of this ad unit is in progress"}});
        return;
    }
    hub_.LogCall("max", call, {{"adUnitId", adUnitId}});
    const auto& plan = hub_.GetProfile().max.Format(format);
    std::optional<ErrorInfo> error = LoadBlocker(adUnitId);
    double latency = 0;
    if (!error) {
        latency = plan.loadLatency;
        // The counter is shared by all units of a format and moves only when nothing blocks the
        // load. With one load made offline and two online, the online ones use fill entries 0 and
        // 1.
        if (!plan.fill.At(loadUses_[static_cast<std::size_t>(format)]++)) error = ErrorInfo{ErrorCode::NoFill, "No Fill"};
    }
    // Set for failing loads too, since their callback is also queued; both callbacks clear it.
    unit.loading = true;
    if (!error) {
        AdInfo info = MakeAdInfo(format, adUnitId);
        hub_.PostCallback(latency, "max", Callback(format, "OnAdLoadedEvent"),
                          {{"adUnitId", adUnitId}, {"networkName", info.networkName}}, [this, key, info] {
                              // Looks the unit up again by key and updates it before the event, so
                              // a handler sees the ad as ready and may show it or start another
                              // load.
                              FullscreenUnit& u = units_[key];
                              u.loading = false;
                              u.ready = true;
                              CallbacksOf(key.first).OnAdLoadedEvent.Invoke(key.second, info);
                          });
        return;
    }
    hub_.PostCallback(latency, "max", Callback(format, "OnAdLoadFailedEvent"), ErrorArgs(adUnitId, *error),
                      [this, key, e = *error] {
                          // Cleared before the event, so a handler that loads again at once is not
                          // ignored as a duplicate.
                          units_[key].loading = false;
                          CallbacksOf(key.first).OnAdLoadFailedEvent.Invoke(key.second, e);
                      });
}

// Refuses the show, or marks the hub busy, queues the displayed and revenue events, pauses the app
// if the profile asks, and opens the overlay. The closing function then undoes the busy and pause
// states and queues the reward and hidden events.
void MaxSdk::ShowFullscreen(AdFormat format, const std::string& adUnitId) {
    const bool rewarded = format == AdFormat::Rewarded;
    hub_.LogCall("max", rewarded ? "ShowRewardedAd" : "ShowInterstitial", {{"adUnitId", adUnitId}});
    const Profile& profile = hub_.GetProfile();
    const auto& plan = profile.max.Format(format);
    const auto key = std::make_pair(format, adUnitId);
    AdInfo info = MakeAdInfo(format, adUnitId);

    // Captures by reference, which is fine because it is called only within this method; the
    // queued inner lambda copies what it needs to outlive the call.
    auto displayFailed = [&](ErrorCode code, std::string message) {
        ErrorInfo e{code, std::move(message)};
        hub_.PostCallback(0, "max", Callback(format, "OnAdDisplayFailedEvent"), ErrorArgs(adUnitId, e),
                          [this, key, e, info] { CallbacksOf(key.first).OnAdDisplayFailedEvent.Invoke(key.second, e, info); });
    };
    if (!IsReady(format, adUnitId)) return displayFailed(ErrorCode::FullscreenAdNotReady, "The ad is not ready.");
    // Tested before the ready flag is cleared, so an ad refused because another one is showing can
    // still be shown later.
    if (hub_.FullscreenBusy())
        return displayFailed(ErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is already showing.");
    units_[key].ready = false;  // one show per loaded ad, whether or not it displays
    // Only shows that get past both checks above are counted. The same index serves showFailure
    // and watchedToEnd, so the entries of the two plans line up: show number 2 reads entry 2 of
    // each.
    const std::size_t use = showUses_[static_cast<std::size_t>(format)]++;
    if (plan.showFailure.At(use)) return displayFailed(ErrorCode::AdDisplayFailed, "The ad failed to display.");

    // Stays set until the closing function runs, and blocks other full-screen ads that check the
    // same hub flag.
    hub_.SetFullscreenBusy(true);
    const bool pauses = profile.overlays.pauseAppDuringFullscreen;
    Json args = {{"adUnitId", adUnitId}};
    hub_.PostCallback(0, "max", Callback(format, "OnAdDisplayedEvent"), args,
                      [this, key, info] { CallbacksOf(key.first).OnAdDisplayedEvent.Invoke(key.second, info); });
    Json revenueArgs = args;
    revenueArgs["revenue"] = info.revenue;
    revenueArgs["networkName"] = info.networkName;
    // Queued right after the displayed event and before the ad closes, so revenue does not depend
    // on the user watching to the end.
    hub_.PostCallback(0, "max", Callback(format, "OnAdRevenuePaidEvent"), std::move(revenueArgs),
                      [this, key, info] { CallbacksOf(key.first).OnAdRevenuePaidEvent.Invoke(key.second, info); });
    if (pauses) hub_.App().Pause("max full-screen ad");

    // Interstitials always count as watched to the end; rewarded ads follow the plan for this
    // show.
    FullscreenContent content{rewarded ? "MAX rewarded video" : "MAX interstitial", "max", rewarded,
                              profile.overlays.adDuration, rewarded ? plan.watchedToEnd.At(use) : true};
    // Shared, so copies of the closing function see one flag and a second call does nothing.
    auto closed = std::make_shared<bool>(false);
    hub_.Overlays().ShowFullscreenAd(
        content, [this, token = hub_.LifeToken(), closed, key, info, rewarded, pauses, args,
                  reward = Reward{plan.rewardLabel, static_cast<int>(plan.rewardAmount)}](bool watchedToEnd) {
            // The token must be tested first: once it has expired, hub_ and this may no longer be
            // used.
            if (token.expired() || *closed) return;
            *closed = true;
            // Freed before the hidden event is queued, so a handler of that event can show the
            // next ad.
            hub_.SetFullscreenBusy(false);
            // The reward is queued ahead of the hidden event, so a game can tell by the time the
            // ad is hidden whether it was earned. Closing early skips it.
            if (rewarded && watchedToEnd) {
                Json rewardArgs = args;
                rewardArgs["label"] = reward.label;
                rewardArgs["amount"] = reward.amount;
                hub_.PostCallback(0, "max", "Rewarded.OnAdReceivedRewardEvent", std::move(rewardArgs), [this, key, reward, info] {
                    Rewarded.OnAdReceivedRewardEvent.Invoke(key.second, reward, info);
                });
            }
            Json hiddenArgs = args;
            hiddenArgs["watchedToEnd"] = watchedToEnd;
            hub_.PostCallback(0, "max", Callback(key.first, "OnAdHiddenEvent"), std::move(hiddenArgs),
                              [this, key, info] { CallbacksOf(key.first).OnAdHiddenEvent.Invoke(key.second, info); });
            if (pauses) hub_.App().Resume("max full-screen ad closed");
        });
}

// ---- banners and MRECs ----

void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    CreateView(AdFormat::Banner, adUnitId, position);
}
void MaxSdk::CreateMRec(const std::string& adUnitId, AdViewPosition position) { CreateView(AdFormat::Mrec, adUnitId, position); }
void MaxSdk::ShowBanner(const std::string& adUnitId) { SetViewVisible(AdFormat::Banner, adUnitId, true, "ShowBanner"); }
void MaxSdk::HideBanner(const std::string& adUnitId) { SetViewVisible(AdFormat::Banner, adUnitId, false, "HideBanner"); }
void MaxSdk::ShowMRec(const std::string& adUnitId) { SetViewVisible(AdFormat::Mrec, adUnitId, true, "ShowMRec"); }
void MaxSdk::HideMRec(const std::string& adUnitId) { SetViewVisible(AdFormat::Mrec, adUnitId, false, "HideMRec"); }
void MaxSdk::DestroyBanner(const std::string& adUnitId) { DestroyView(AdFormat::Banner, adUnitId, "DestroyBanner"); }
void MaxSdk::DestroyMRec(const std::string& adUnitId) { DestroyView(AdFormat::Mrec, adUnitId, "DestroyMRec"); }

void MaxSdk::UpdateBannerPosition(const std::string& adUnitId, BannerPosition position) {
    // A named position resets x and y to 0, so offsets from an earlier custom position do not
    // linger.
    MoveView(AdFormat::Banner, adUnitId, AnchorOf(position), 0, 0, "UpdateBannerPosition",
             {{"adUnitId", adUnitId}, {"position", AdViewPositionName(position)}});
}
void MaxSdk::UpdateBannerPosition(const std::string& adUnitId, float x, float y) {
    // Coordinates go with the Custom anchor; the named anchor set before is replaced.
    MoveView(AdFormat::Banner, adUnitId, BannerAnchor::Custom, x, y, "UpdateBannerPosition",
             {{"adUnitId", adUnitId}, {"x", x}, {"y", y}});
}
void MaxSdk::UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) {
    MoveView(AdFormat::Mrec, adUnitId, AnchorOf(position), 0, 0, "UpdateMRecPosition",
             {{"adUnitId", adUnitId}, {"position", AdViewPositionName(position)}});
}
void MaxSdk::UpdateMRecPosition(const std::string& adUnitId, float x, float y) {
    MoveView(AdFormat::Mrec, adUnitId, BannerAnchor::Custom, x, y, "UpdateMRecPosition",
             {{"adUnitId", adUnitId}, {"x", x}, {"y", y}});
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    // The null call name keeps FindView from logging, as this method writes its own line with the
    // key and value, whether or not the banner exists.
    AdView* view = FindView(AdFormat::Banner, adUnitId, nullptr);
    Json args = {{"adUnitId", adUnitId}, {"key", key}, {"value", value}};
    if (!view) args["ignored"] = "no banner with this ad unit id";
    hub_.LogCall("max", "SetBannerExtraParameter", std::move(args));
    if (!view) return;
    view->extras[key] = value;
    // Only the exact text "false" gives the fixed width of 320; any other value, "False" included,
    // returns to full width. Other keys are just stored.
    if (key == "adaptive_banner") view->content.width = value == "false" ? 320 : -1;
    SyncView(AdFormat::Banner, adUnitId);
}

// Replaces any view of the same format and unit, then starts its load. The new view starts hidden,
// so nothing appears until both the load and a show call have happened.
void MaxSdk::CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position) {
    hub_.LogCall("max", format == AdFormat::Mrec ? "CreateMRec" : "CreateBanner",
                 {{"adUnitId", adUnitId}, {"position", AdViewPositionName(position)}});
    const ViewKey key{format, adUnitId};
    if (views_.count(key)) DestroyView(format, adUnitId, nullptr);  // creating again replaces the view
    AdView view;
    // An MREC is 300 by 250; a banner is 50 high with -1 as its full-width mark.
    const bool mrec = format == AdFormat::Mrec;
    // Phone banners are adaptive (full width) unless told otherwise.
    view.content = BannerContent{"max-" + std::string(AdFormatName(format)) + "-" + adUnitId, "max",
                                 std::string(AdFormatName(format)), mrec ? 300 : -1, mrec ? 250 : 50, AnchorOf(position), 0, 0};
    // Taken from the counter that also numbers creatives, so values are not consecutive but no two
    // views share one. That is enough, since they are only compared for equality.
    view.generation = ++serial_;
    const auto generation = view.generation;
    views_[key] = std::move(view);
    LoadView(format, adUnitId, generation);
}

// Makes one load attempt for the view with this generation. Retries come back here with the same
// number, so they end when the view is destroyed or replaced.
void MaxSdk::LoadView(AdFormat format, const std::string& adUnitId, std::uint64_t generation) {
    const auto& plan = hub_.GetProfile().max.Format(format);
    std::optional<ErrorInfo> error = LoadBlocker(adUnitId);
    // Decided before the fill check, so a no-fill counts as retryable. A missing start or a
    // malformed id does not, and such a view must be created again to load.
    const bool retryable = !error || error->code == ErrorCode::NoNetwork;
    double latency = 0;
    if (!error) {
        latency = plan.loadLatency;
        if (!plan.fill.At(loadUses_[static_cast<std::size_t>(format)]++)) error = ErrorInfo{ErrorCode::NoFill, "No Fill"};
    }
    const ViewKey key{format, adUnitId};
    // Compares the generation as well as the key: if a banner is destroyed and created again with
    // the same id, the key is found but the old load no longer matches.
    auto alive = [this, key, generation] {
        auto it = views_.find(key);
        return it != views_.end() && it->second.generation == generation;
    };
    if (!error) {
        AdInfo info = MakeAdInfo(format, adUnitId);
        hub_.PostCallback(latency, "max", Callback(format, "OnAdLoadedEvent"),
                          {{"adUnitId", adUnitId}, {"networkName", info.networkName}}, [this, key, info] {
                              // Indexing would add an empty view if the key were gone, so this
                              // callback is posted with alive as its guard.
                              AdView& v = views_[key];
                              v.loaded = true;
                              // Every successful load may earn revenue once.
                              v.revenueDone = false;
                              // Comes before the event, so a banner shown while still loading is
                              // already on screen when handlers run.
                              SyncView(key.first, key.second);
                              ViewCallbacksOf(key.first).OnAdLoadedEvent.Invoke(key.second, info);
                          }, alive);
        return;
    }
    const double retry = plan.retryAfterFailure;
    hub_.PostCallback(latency, "max", Callback(format, "OnAdLoadFailedEvent"), ErrorArgs(adUnitId, *error),
                      [this, key, e = *error, retry, retryable, generation, alive] {
                          ViewCallbacksOf(key.first).OnAdLoadFailedEvent.Invoke(key.second, e);
                          if (!retryable || retry <= 0) return;
                          // This wait is posted without a guard, so alive is tested inside it; the
                          // failure handler itself may have destroyed the view.
                          hub_.Post(retry, [this, key, generation, alive] {
                              if (alive()) LoadView(key.first, key.second, generation);
                          });
                      }, alive);
}

// A null call name makes a miss silent; otherwise the miss is logged as ignored. The pointer is
// valid until that view is erased.
MaxSdk::AdView* MaxSdk::FindView(AdFormat format, const std::string& adUnitId, const char* call) {
    auto it = views_.find({format, adUnitId});
    if (it != views_.end()) return &it->second;
    if (call)
        hub_.LogCall("max", call,
                     {{"adUnitId", adUnitId},
                      {"ignored", format == AdFormat::Mrec ? "no MREC with this ad unit id" : "no banner with this ad unit id"}});
    return nullptr;
}

// Records the wish even when the ad has not loaded yet; SyncView acts on it once the load
// succeeds.
void MaxSdk::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible, const char* call) {
    AdView* view = FindView(format, adUnitId, call);
    if (!view) return;
    hub_.LogCall("max", call, {{"adUnitId", adUnitId}});
    view->visible = visible;
    SyncView(format, adUnitId);
}

void MaxSdk::MoveView(AdFormat format, const std::string& adUnitId, BannerAnchor anchor, float x, float y, const char* call,
                      Json args) {
    AdView* view = FindView(format, adUnitId, call);
    if (!view) return;
    hub_.LogCall("max", call, std::move(args));
    // The new place is kept for a hidden view too, and SyncView passes it to the overlay at once
    // if the view is showing.
    view->content.anchor = anchor;
    view->content.x = x;
    view->content.y = y;
    SyncView(format, adUnitId);
}

void MaxSdk::DestroyView(AdFormat format, const std::string& adUnitId, const char* call) {
    AdView* view = FindView(format, adUnitId, call);
    if (!view) return;
    if (call) hub_.LogCall("max", call, {{"adUnitId", adUnitId}});
    // The overlay must be told before the erase, which ends the life of view and its content id.
    if (view->onScreen) hub_.Overlays().HideBanner(view->content.id);
    views_.erase({format, adUnitId});
}

// Brings the overlay in line with the view's flags, and must be called after any change to them or
// to the content. A view already on screen is sent again, which is how moves and width changes
// take effect.
void MaxSdk::SyncView(AdFormat format, const std::string& adUnitId) {
    auto it = views_.find({format, adUnitId});
    if (it == views_.end()) return;
    AdView& v = it->second;
    if (v.visible && v.loaded) {
        hub_.Overlays().ShowBanner(v.content);
        v.onScreen = true;
        // The pending flag keeps one check in the queue at a time: show, hide and show within a
        // frame post a single check.
        if (!v.revenueDone && !v.revenuePending) {
            v.revenuePending = true;
            hub_.Post(0, [this, format, adUnitId, generation = v.generation] { CheckViewRevenue(format, adUnitId, generation); });
        }
    } else if (v.onScreen) {
        hub_.Overlays().HideBanner(v.content.id);
        v.onScreen = false;
    }
}

// MAX reports revenue when a loaded banner has been on screen; hidden in the same frame, it earned nothing.
void MaxSdk::CheckViewRevenue(AdFormat format, const std::string& adUnitId, std::uint64_t generation) {
    auto it = views_.find({format, adUnitId});
    // The view may have been destroyed or replaced since the check was posted.
    if (it == views_.end() || it->second.generation != generation) return;
    AdView& v = it->second;
    // Cleared even when nothing is earned. A banner hidden before the check leaves revenueDone
    // false, so its next show posts a new check and can still earn.
    v.revenuePending = false;
    if (!v.onScreen || v.revenueDone) return;
    v.revenueDone = true;
    AdInfo info = MakeAdInfo(format, adUnitId);
    // Logged and raised directly, since this already runs as posted work and whether there is
    // revenue was not known until now.
    hub_.LogCallback("max", Callback(format, "OnAdRevenuePaidEvent"),
                     {{"adUnitId", adUnitId}, {"revenue", info.revenue}, {"networkName", info.networkName}});
    ViewCallbacksOf(format).OnAdRevenuePaidEvent.Invoke(adUnitId, info);
}

}  // namespace sdk::max
