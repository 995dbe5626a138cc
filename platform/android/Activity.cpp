/*
 * Imitates the activity's part in threading and app lifecycle on top of the hub. Runnables are
 * posted as hub callbacks, and opening another screen pairs a pause now with a resume posted for
 * later.
 */
#include "android/Activity.h"

#include "sdk/AppLifecycle.h"
#include "sdk/Network.h"
#include "sdk/SdkHub.h"

namespace android {

void Activity::RunOnUiThread(std::function<void()> runnable) {
    hub_.LogCall("android", "RunOnUiThread");
    // weak_from_this is empty unless a shared_ptr owns the activity, and then the runnable is
    // dropped.
    std::weak_ptr<Activity> weak = weak_from_this();
    hub_.PostCallback(0, "android", "UiThreadRunnable", sdk::Json::object(), [weak, runnable] {
        auto self = weak.lock();
        if (!self) return;
        self->onUiThread_ = true;
        // Clears the flag on leaving the callback, even when the runnable throws.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{self->onUiThread_};
        if (runnable) runnable();
    }, [weak] { return !weak.expired(); });
}

void Activity::OnPause() {
    hub_.LogCall("android", "Activity.onPause");
    hub_.App().Pause("activity onPause");
}

void Activity::OnResume() {
    hub_.LogCall("android", "Activity.onResume");
    hub_.App().Resume("activity onResume");
}

void Activity::StartActivity(const Intent& intent) {
    const auto& plan = hub_.GetProfile().android;
    hub_.LogCall("android", "StartActivity", {{"action", intent.action}});
    hub_.App().Pause("another activity: " + intent.action);
    const bool wifi = intent.action == Settings::ACTION_WIFI_SETTINGS;
    const bool restore = wifi && plan.settingsRestoreNetwork;
    // Captures the hub and not the activity, so the app still resumes if the activity is gone by
    // then.
    hub_.PostCallback(plan.settingsReturnAfter, "android", "ReturnFromActivity", {{"action", intent.action}},
                      [hub = &hub_, restore, action = intent.action] {
                          // The network comes back first, so whatever reacts to the resume already
                          // sees it.
                          if (restore) hub->Net().SetReachability(sdk::Reachability::ReachableViaLocalAreaNetwork);
                          hub->App().Resume("back from " + action);
                      });
}

}  // namespace android
