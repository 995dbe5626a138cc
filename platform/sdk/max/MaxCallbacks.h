/*
 * Gives each kind of ad its own set of events, layered by inheritance so that code shared by
 * full-screen formats can work through a FullscreenCallbacks reference even when the object is the
 * rewarded set.
 */
#pragma once
// The MAX SDK's per-format event groups (MaxSdkCallbacks.Interstitial and the like).
#include <string>

#include "sdk/Event.h"
#include "sdk/max/MaxTypes.h"

namespace sdk::max {

using AdEvent = Event<const std::string& /*adUnitId*/, const AdInfo&>;
using ErrorEvent = Event<const std::string& /*adUnitId*/, const ErrorInfo&>;

struct AdCallbacks {
    AdEvent OnAdLoadedEvent;
    ErrorEvent OnAdLoadFailedEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdRevenuePaidEvent;
};

struct FullscreenCallbacks : AdCallbacks {
    AdEvent OnAdDisplayedEvent;
    // Carries both the error and the ad; MaxSdk raises it in place of OnAdDisplayedEvent, with no
    // OnAdHiddenEvent after it.
    Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    AdEvent OnAdHiddenEvent;
};

struct RewardedCallbacks : FullscreenCallbacks {
    Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};

struct AdViewCallbacks : AdCallbacks {
    AdEvent OnAdExpandedEvent;
    AdEvent OnAdCollapsedEvent;
};

}  // namespace sdk::max
