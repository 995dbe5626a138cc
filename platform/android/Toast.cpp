/*
 * Builds a toast in two steps: MakeText checks the duration and returns a value object, and the
 * overlays see nothing until Show.
 */
#include "android/Toast.h"

#include "android/Activity.h"
#include "android/JavaException.h"
#include "sdk/OverlayHost.h"
#include "sdk/SdkHub.h"

namespace android {

Toast Toast::MakeText(const Activity& context, std::string text, int duration) {
    // Logged before the check, so a rejected duration is recorded too; text may be moved from only
    // afterwards.
    context.Hub().LogCall("android", "Toast.makeText", {{"text", text}, {"duration", duration}});
    if (duration != LENGTH_SHORT && duration != LENGTH_LONG)
        throw JavaException("java.lang.IllegalArgumentException: unknown toast duration " + std::to_string(duration));
    return Toast(context, std::move(text), duration);
}

void Toast::Show() const {
    sdk::SdkHub& hub = context_->Hub();
    hub.LogCall("android", "Toast.show", {{"text", text_}});
    hub.Overlays().ShowToast(text_, duration_ == LENGTH_LONG ? 3.5 : 2.0);
}

}  // namespace android
