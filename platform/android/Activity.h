#pragma once
// The game's activity. RunOnUiThread queues the runnable for the next Tick: as on the device, it
// never runs inside the call. onPause/onResume send the app to the background and back;
// StartActivity opens another screen (the Wi-Fi settings), which backgrounds the app until the
// player returns after the profile's settingsReturnAfter.
#include <functional>
#include <memory>

#include "android/Intent.h"

namespace sdk {
class SdkHub;
}

namespace android {

class Activity : public std::enable_shared_from_this<Activity> {
public:
    explicit Activity(sdk::SdkHub& hub) : hub_(hub) {}

    void RunOnUiThread(std::function<void()> runnable);
    bool OnUiThread() const { return onUiThread_; }

    void OnPause();
    void OnResume();
    void StartActivity(const Intent& intent);

    sdk::SdkHub& Hub() const { return hub_; }

private:
    sdk::SdkHub& hub_;
    bool onUiThread_ = false;
};

}  // namespace android
