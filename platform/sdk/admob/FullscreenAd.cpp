/*
 * Takes one loaded ad from the show request to its close. ShowWith runs a row of checks, and a
 * show that passes them marks the hub busy, posts the opening events and gives the overlay a
 * callback for the close. That callback frees the hub, posts any reward and then the closed event.
 * Posted callbacks hold the ad weakly and carry the Alive test, so a queued event does not prolong
 * the ad's life.
 */
#include "sdk/admob/FullscreenAd.h"

#include "sdk/AppLifecycle.h"
#include "sdk/OverlayHost.h"
#include "sdk/SdkHub.h"
#include "sdk/admob/MobileAds.h"

namespace sdk::admob {
namespace {

const char* Title(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "AdMob interstitial";
        case AdFormat::Rewarded: return "AdMob rewarded video";
        case AdFormat::AppOpen: return "AdMob app open ad";
        default: return "AdMob ad";
    }
}

}  // namespace

FullscreenAd::FullscreenAd(MobileAds& sdk, AdFormat format, std::string adUnitId, bool canShow)
    : sdk_(sdk), format_(format), adUnitId_(std::move(adUnitId)), canShow_(canShow) {}

// Builds a test that can outlive the ad: it gives false once the ad is gone or destroyed. The ad
// must be owned by a shared_ptr, or the weak pointer is empty and the test is false from the
// start.
std::function<bool()> FullscreenAd::Alive() const {
    std::weak_ptr<const FullscreenAd> weak = weak_from_this();
    return [weak] {
        auto self = weak.lock();
        return self && !self->destroyed_;
    };
}

Json FullscreenAd::Args() const { return {{"format", AdFormatName(format_)}, {"adUnitId", adUnitId_}}; }

// Only sets the flag. An overlay already on screen stays, and its close callback still frees the
// hub and resumes the app.
void FullscreenAd::Destroy() {
    sdk_.Hub().LogCall("admob", "Destroy", Args());
    destroyed_ = true;
}

// Leaves shown_ alone, so an ad refused because another one was showing can be tried again later.
void FullscreenAd::Fail(int code, const std::string& message) {
    Json args = Args();
    args["code"] = code;
    args["message"] = message;
    std::weak_ptr<FullscreenAd> weak = weak_from_this();
    sdk_.Hub().PostCallback(0, "admob", "OnAdFullScreenContentFailed", std::move(args),
                            [weak, error = AdError{code, message}] {
                                if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Invoke(error);
                            },
                            Alive());
}

void FullscreenAd::ShowWith(std::function<void(const Reward&)> onReward) {
    SdkHub& hub = sdk_.Hub();
    const Profile& profile = hub.GetProfile();
    const AdFormatPlan& plan = profile.admob.Format(format_);
    hub.LogCall("admob", "Show", Args());
    // Returns without Fail, because Alive would already be false for the failure event.
    if (destroyed_) return;
    if (shown_) return Fail(1, "The ad has already been shown.");
    if (!canShow_) return Fail(2, "The ad is not ready to be shown.");
    if (hub.FullscreenBusy()) return Fail(0, "Another full-screen ad is already showing.");
    if (hub.App().IsPaused()) return Fail(3, "The app is not in the foreground.");
    // Counted after the checks above, so their refusals use up no plan entry: if the first try
    // finds the hub busy, the next try still gets use 0.
    const std::size_t use = sdk_.NextShowUse(format_);
    if (plan.showFailure.At(use)) return Fail(4, "The ad failed to show.");

    shown_ = true;
    hub.SetFullscreenBusy(true);
    const bool rewarded = format_ == AdFormat::Rewarded;
    const bool pauses = profile.overlays.pauseAppDuringFullscreen;
    std::weak_ptr<FullscreenAd> weak = weak_from_this();
    // Takes a pointer to member so that one helper serves the events without arguments.
    auto raise = [weak](Event<> FullscreenAd::*event) {
        return [weak, event] {
            if (auto self = weak.lock()) ((*self).*event).Invoke();
        };
    };
    hub.PostCallback(0, "admob", "OnAdFullScreenContentOpened", Args(), raise(&FullscreenAd::OnAdFullScreenContentOpened),
                     Alive());
    hub.PostCallback(0, "admob", "OnAdImpressionRecorded", Args(), raise(&FullscreenAd::OnAdImpressionRecorded), Alive());
    const AdValue value{plan.paidMicros, plan.currency, AdValue::PrecisionType::Precise};
    Json paidArgs = Args();
    paidArgs["valueMicros"] = value.value;
    paidArgs["currencyCode"] = value.currencyCode;
    hub.PostCallback(0, "admob", "OnAdPaid", std::move(paidArgs),
                     [weak, value] {
                         if (auto self = weak.lock()) self->OnAdPaid.Invoke(value);
                     },
                     Alive());
    if (pauses) hub.App().Pause("admob full-screen ad");

    // The same use number picks the showFailure and watchedToEnd entries, so both describe one
    // show. Other formats count as watched to the end.
    FullscreenContent content{Title(format_), "admob", rewarded, profile.overlays.adDuration,
                              rewarded ? plan.watchedToEnd.At(use) : true};
    // Shared by all copies of the callback, so the close is handled once even if it is called
    // again.
    auto closed = std::make_shared<bool>(false);
    hub.Overlays().ShowFullscreenAd(
        content, [hubp = &hub, token = hub.LifeToken(), weak, closed, rewarded, pauses, args = Args(),
                  reward = Reward{plan.rewardLabel, plan.rewardAmount}, onReward, alive = Alive()](bool watchedToEnd) {
            // hubp is a raw pointer, so the life token has to be tested before it is used.
            if (token.expired() || *closed) return;
            *closed = true;
            hubp->SetFullscreenBusy(false);
            if (rewarded && watchedToEnd) {
                Json rewardArgs = args;
                rewardArgs["type"] = reward.type;
                rewardArgs["amount"] = reward.amount;
                hubp->PostCallback(0, "admob", "OnUserEarnedReward", std::move(rewardArgs),
                                   [onReward, reward] {
                                       if (onReward) onReward(reward);
                                   },
                                   alive);
            }
            Json closedArgs = args;
            closedArgs["watchedToEnd"] = watchedToEnd;
            hubp->PostCallback(0, "admob", "OnAdFullScreenContentClosed", std::move(closedArgs),
                               [weak] {
                                   if (auto self = weak.lock()) self->OnAdFullScreenContentClosed.Invoke();
                               },
                               alive);
            // Uses the captured pauses value, so Resume runs exactly when Pause did.
            if (pauses) hubp->App().Resume("admob full-screen ad closed");
        });
}

}  // namespace sdk::admob
