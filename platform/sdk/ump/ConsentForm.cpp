/*
 * Puts a loaded consent form on the overlays and reports how it ended through a callback posted to
 * the hub. A refused show reports an error; a closed form first hands the new status to
 * ConsentInformation and then reports no error.
 */
#include "sdk/ump/ConsentForm.h"

#include <limits>

#include "sdk/OverlayHost.h"
#include "sdk/SdkHub.h"

namespace sdk::ump {

void ConsentForm::Show(ConsentInformation::ErrorCallback onDismissed) {
    SdkHub& hub = info_.hub_;
    const ConsentPlan& plan = hub.GetProfile().consent;
    hub.LogCall("consent", "ConsentForm.Show");
    auto fail = [&](int code, std::string message) {
        FormError e{code, std::move(message)};
        hub.PostCallback(0, "consent", "ConsentForm.Dismissed", {{"error", {{"code", e.errorCode}, {"message", e.message}}}},
                         [e, onDismissed] {
                             if (onDismissed) onDismissed(e);
                         });
    };
    if (used_) return fail(3, "The consent form has already been shown; load a new one.");
    if (plan.show.outcome == Outcome::Failure)
        return fail(1, plan.show.error.empty() ? "The consent form failed to show." : plan.show.error);
    // Set after both checks, so a show that fails by plan does not use the form up and can be
    // tried again.
    used_ = true;
    // "never": the form stays up until someone closes it.
    const double duration = plan.show.outcome == Outcome::Never ? std::numeric_limits<double>::infinity() : plan.show.delay;
    const ConsentStatus after = plan.statusAfterShow;
    // Shared by all copies of the close handler, so a repeated close posts nothing.
    auto closed = std::make_shared<bool>(false);
    hub.Overlays().ShowFullscreenAd(
        FullscreenContent{"Consent form", "ump", false, duration, true},
        [hubp = &hub, token = hub.LifeToken(), infop = &info_, closed, after, onDismissed](bool) {
            // The token is tested before hubp is touched, because the handler may run after the
            // hub's life has ended.
            if (token.expired() || *closed) return;
            *closed = true;
            hubp->PostCallback(0, "consent", "ConsentForm.Dismissed",
                               {{"error", nullptr}, {"status", ConsentStatusName(after)}}, [infop, after, onDismissed] {
                                   // The status changes first, so onDismissed already sees it in
                                   // GetConsentStatus().
                                   infop->OnFormDismissed(after);
                                   if (onDismissed) onDismissed(std::nullopt);
                               });
        });
}

}  // namespace sdk::ump
