#pragma once
// The app's pause notification: true when it goes to the background (a full-screen ad, a settings
// screen, the activity's onPause), false when it comes back. Changes are delivered in Tick.
#include <string_view>

#include "sdk/Event.h"

namespace sdk {

class SdkHub;

class AppLifecycle {
public:
    explicit AppLifecycle(SdkHub& hub) : hub_(hub) {}

    Event<bool> OnApplicationPause;

    bool IsPaused() const { return paused_; }
    // Queue a change; `reason` goes to the log. A change to the state already reached is dropped.
    void Pause(std::string_view reason);
    void Resume(std::string_view reason);

private:
    void Change(bool paused, std::string_view reason);

    SdkHub& hub_;
    bool paused_ = false;
};

}  // namespace sdk
