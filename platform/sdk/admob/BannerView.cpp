/*
 * Simulates a banner's life from load to paid event. LoadAd gets a fill decision and queues the
 * result on the hub; Show, Hide, SetPosition, Destroy and a successful load each change state and
 * then call Sync, the one place that puts the banner on the overlay host or takes it off. Sync
 * also queues the impression check. Queued closures hold weak pointers, so a view must be owned by
 * a shared_ptr for its events to arrive.
 */
#include "sdk/admob/BannerView.h"

#include "sdk/SdkHub.h"
#include "sdk/admob/MobileAds.h"

namespace sdk::admob {
namespace {

BannerAnchor AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return BannerAnchor::TopCenter;
        case AdPosition::Bottom: return BannerAnchor::BottomCenter;
        case AdPosition::TopLeft: return BannerAnchor::TopLeft;
        case AdPosition::TopRight: return BannerAnchor::TopRight;
        case AdPosition::BottomLeft: return BannerAnchor::BottomLeft;
        case AdPosition::BottomRight: return BannerAnchor::BottomRight;
        case AdPosition::Center: return BannerAnchor::Center;
    }
    return BannerAnchor::BottomCenter;
}

}  // namespace

BannerView::BannerView(MobileAds& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : sdk_(sdk), adUnitId_(std::move(adUnitId)), size_(size) {
    // Fixed for the life of the view: Sync hides the banner by this id, and log entries carry it
    // as "view".
    overlayId_ = "admob-" + std::string(AdFormatName(Format())) + "-" + std::to_string(sdk_.NextSerial());
    content_ = BannerContent{overlayId_, "admob", std::string(AdFormatName(Format())), size.width, size.height,
                             AnchorOf(position), 0, 0};
}

Json BannerView::Args() const {
    return {{"format", AdFormatName(Format())}, {"adUnitId", adUnitId_}, {"view", overlayId_}};
}

void BannerView::LoadAd(const AdRequest& request) {
    SdkHub& hub = sdk_.Hub();
    Json args = Args();
    args["keywords"] = request.keywords;
    hub.LogCall("admob", "BannerView.LoadAd", args);
    // A load on a destroyed view is logged, but nothing is queued and no event follows.
    if (destroyed_) return;
    auto decision = sdk_.DecideLoad(Format(), adUnitId_);
    // Error codes 0 and 1 come back without the simulated latency, while a fill or a higher code
    // such as 3 waits loadLatency, 0.3 s by default. Even a latency of 0 goes through the queue,
    // so the result never arrives inside LoadAd itself.
    const double latency = decision && decision->code <= 1 ? 0 : hub.GetProfile().admob.Format(Format()).loadLatency;
    std::weak_ptr<BannerView> weak = weak_from_this();
    auto alive = [weak] {
        auto self = weak.lock();
        return self && !self->destroyed_;
    };
    if (!decision) {
        hub.PostCallback(latency, "admob", "OnBannerAdLoaded", Args(), [weak] {
            auto self = weak.lock();
            if (!self) return;
            // State is updated before handlers hear of it: Sync needs loaded_ to show the banner,
            // and clearing impressionDone_ lets a refreshed ad count again. A handler that calls
            // Hide then takes down a banner that is already up.
            self->loaded_ = true;
            self->impressionDone_ = false;
            self->Sync();
            self->OnBannerAdLoaded.Invoke();
        }, alive);
        return;
    }
    Json failArgs = Args();
    failArgs["code"] = decision->code;
    failArgs["message"] = decision->message;
    // A failed load leaves loaded_ alone, so an ad from an earlier load stays on screen.
    hub.PostCallback(latency, "admob", "OnBannerAdLoadFailed", std::move(failArgs), [weak, error = *decision] {
        if (auto self = weak.lock()) self->OnBannerAdLoadFailed.Invoke(error);
    }, alive);
}

void BannerView::Show() {
    sdk_.Hub().LogCall("admob", "BannerView.Show", Args());
    visible_ = true;
    Sync();
}

void BannerView::Hide() {
    sdk_.Hub().LogCall("admob", "BannerView.Hide", Args());
    visible_ = false;
    Sync();
}

void BannerView::SetPosition(AdPosition position) {
    Json args = Args();
    args["position"] = AdPositionName(position);
    sdk_.Hub().LogCall("admob", "BannerView.SetPosition", std::move(args));
    content_.anchor = AnchorOf(position);
    Sync();
}

void BannerView::SetPosition(int x, int y) {
    Json args = Args();
    args["x"] = x;
    args["y"] = y;
    sdk_.Hub().LogCall("admob", "BannerView.SetPosition", std::move(args));
    content_.anchor = BannerAnchor::Custom;
    content_.x = static_cast<float>(x);
    content_.y = static_cast<float>(y);
    Sync();
}

void BannerView::Destroy() {
    sdk_.Hub().LogCall("admob", "BannerView.Destroy", Args());
    // Set before Sync so that Sync takes the hiding branch; load results still in the queue are
    // dropped by their alive check.
    destroyed_ = true;
    Sync();
}

void BannerView::Sync() {
    const bool show = visible_ && loaded_ && !destroyed_;
    if (show) {
        sdk_.Hub().Overlays().ShowBanner(content_);  // also moves a banner already up
        onScreen_ = true;
        // The pending flag keeps repeated Sync calls, such as Show followed by SetPosition, from
        // queuing more than one check. Posted during a Tick's delivery, the check runs in the next
        // Tick, which leaves handlers time to hide the banner.
        if (!impressionDone_ && !impressionPending_) {
            impressionPending_ = true;
            std::weak_ptr<BannerView> weak = weak_from_this();
            sdk_.Hub().Post(0, [weak] {
                if (auto self = weak.lock()) self->CheckImpression();
            });
        }
    } else if (onScreen_) {
        sdk_.Hub().Overlays().HideBanner(overlayId_);
        onScreen_ = false;
    }
}

// A banner hidden again in the frame it loaded (as the adapter does) never made an impression.
void BannerView::CheckImpression() {
    // Cleared before the early return, so a banner hidden now can queue a new check when it is
    // shown again.
    impressionPending_ = false;
    if (!onScreen_ || impressionDone_ || destroyed_) return;
    impressionDone_ = true;
    SdkHub& hub = sdk_.Hub();
    const auto& plan = hub.GetProfile().admob.Format(Format());
    const AdValue value{plan.paidMicros, plan.currency, AdValue::PrecisionType::Precise};
    hub.LogCallback("admob", "OnAdImpressionRecorded", Args());
    OnAdImpressionRecorded.Invoke();
    // An impression handler may have called Destroy, and then no paid event follows.
    if (destroyed_) return;
    Json args = Args();
    args["valueMicros"] = value.value;
    args["currencyCode"] = value.currencyCode;
    hub.LogCallback("admob", "OnAdPaid", std::move(args));
    OnAdPaid.Invoke(value);
}

}  // namespace sdk::admob
