/*
 * Drives the Android bridge over a headless SDK hub, where toasts, dialogs, the settings screen
 * and the advertising id come from a profile instead of a device. Calls made through the activity
 * are queued as UI-thread work, and the hub's Tick runs them, so the tests check the state before
 * and after a tick. The headless side then shows what the player would see and presses buttons for
 * them. The hub is created before its bridge and outlives it.
 */
#include "android/Bridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "../sdk/SdkTestUtil.h"
#include "android/Activity.h"
#include "android/AdvertisingIdClient.h"
#include "android/AlertDialog.h"
#include "android/JavaException.h"
#include "android/Toast.h"
#include "sdk/AppLifecycle.h"
#include "sdk/Network.h"

namespace {

using sdktest::RunFor;

TEST(AndroidBridge, ToastShownFromTheUiThreadReachesTheOverlay) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    android::Bridge bridge(hub);
    auto activity = bridge.CurrentActivity();
    bool ranOnUi = false;
    // The lambda is only queued here. It runs in the Tick below, so the locals it captures by
    // reference must live until then.
    activity->RunOnUiThread([&] {
        ranOnUi = activity->OnUiThread();
        android::Toast::MakeText(*activity, "No Video Available", android::Toast::LENGTH_SHORT).Show();
    });
    EXPECT_TRUE(hub.Headless()->Toasts().empty());  // never inside the call
    hub.Tick(0.1);
    EXPECT_TRUE(ranOnUi);
    ASSERT_EQ(hub.Headless()->Toasts().size(), 1u);
    EXPECT_EQ(hub.Headless()->Toasts()[0].text, "No Video Available");
    EXPECT_EQ(hub.Headless()->VisibleToasts().size(), 1u);
    // A short toast has to expire within these 2.5 seconds; it was still visible right after the
    // 0.1 second tick that showed it.
    RunFor(hub, 2.5);
    EXPECT_TRUE(hub.Headless()->VisibleToasts().empty());
    // 7 is neither of Android's two toast lengths, and the exception comes from MakeText, before
    // Show could queue anything.
    EXPECT_THROW(android::Toast::MakeText(*activity, "x", 7), android::JavaException);
}

TEST(AndroidBridge, DialogButtonRunsItsListenerOnTheUiThreadAndCloses) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    android::Bridge bridge(hub);
    auto activity = bridge.CurrentActivity();
    int pressed = 0;
    auto dialog = android::AlertDialogBuilder(*activity)
                      .SetTitle("No Internet Connection")
                      .SetMessage("No Internet Connection, Please Connect To Internet To Proceed")
                      .SetPositiveButton("OK", [&] { ++pressed; })
                      .SetCancelable(false)
                      .Create();
    dialog->Show();
    ASSERT_TRUE(hub.Headless()->DialogOpen());
    EXPECT_FALSE(hub.Headless()->Dialogs()[0].content.cancelable);
    EXPECT_EQ(hub.Headless()->Dialogs()[0].content.positiveButton, "OK");
    // The press is accepted at once, but the listener waits for the UI thread: the count is still
    // 0 here and becomes 1 after the tick, which also closes the dialog.
    ASSERT_TRUE(hub.Headless()->PressDialogButton());
    EXPECT_EQ(pressed, 0);
    hub.Tick(0.1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(hub.Headless()->PressDialogButton());  // closed: a second press does nothing
}

TEST(AndroidBridge, WifiSettingsBackgroundTheAppUntilThePlayerReturns) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"network": {"reachability": "NotReachable"},
                                             "android": {"settingsReturnAfter": 3, "settingsRestoreNetwork": true}})"),
                    "");
    android::Bridge bridge(hub);
    std::vector<bool> pauses;
    // Subscribed before the activity starts, so the first pause is recorded too.
    hub.App().OnApplicationPause += [&](bool paused) { pauses.push_back(paused); };
    bridge.CurrentActivity()->StartActivity({android::Settings::ACTION_WIFI_SETTINGS});
    // The player returns after 3 seconds: at 1 second the app is still paused, and at 4 seconds in
    // total it has resumed. The exact list also rules out repeated pause events.
    RunFor(hub, 1);
    EXPECT_TRUE(hub.App().IsPaused());
    RunFor(hub, 3);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hub.Net().IsReachable());
}

TEST(AndroidBridge, UnavailableBridgeAndMissingPlayServicesThrow) {
    // Building a bridge on an unavailable platform succeeds; the failure shows at the first use,
    // when the activity is asked for.
    sdk::SdkHub off(sdktest::ProfileFrom(R"({"android": {"available": false}})"), "");
    android::Bridge offBridge(off);
    EXPECT_THROW(offBridge.CurrentActivity(), android::JavaException);

    sdk::SdkHub noPlay(sdktest::ProfileFrom(R"({"android": {"advertisingIdFails": true}})"), "");
    android::Bridge bridge(noPlay);
    EXPECT_THROW(android::AdvertisingIdClient::GetAdvertisingIdInfo(*bridge.CurrentActivity()), android::JavaException);

    sdk::SdkHub ok(sdk::Profile::Defaults(), "");
    android::Bridge okBridge(ok);
    const auto info = android::AdvertisingIdClient::GetAdvertisingIdInfo(*okBridge.CurrentActivity());
    EXPECT_EQ(info.GetId(), sdk::Profile::Defaults().android.advertisingId);
    // Searching the dumped text finds the id under whatever key or depth it might have been
    // logged.
    for (const auto& e : ok.Events())  // the id identifies the device: logged only as present
        EXPECT_EQ(e.args.dump().find(info.GetId()), std::string::npos);
}

}  // namespace
