/*
 * Turns pause and resume requests into callbacks queued on the hub; the state changes and the
 * event fires when such a callback runs and the state still differs.
 */
#include "sdk/AppLifecycle.h"

#include "sdk/SdkHub.h"

namespace sdk {

void AppLifecycle::Pause(std::string_view reason) { Change(true, reason); }
void AppLifecycle::Resume(std::string_view reason) { Change(false, reason); }

void AppLifecycle::Change(bool paused, std::string_view reason) {
    hub_.PostCallback(0, "app", "OnApplicationPause", {{"paused", paused}, {"reason", reason}}, [this, paused] {
        if (paused_ == paused) return;
        paused_ = paused;
        OnApplicationPause.Invoke(paused);
    }, [this, paused] { return paused_ != paused; });
}

}  // namespace sdk
