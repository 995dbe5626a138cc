// The SDK manager's Android operations: dialog, settings screen, toast and advertising id, and
// what is left when the bridge is unavailable.
#include <gtest/gtest.h>

#include "MediationHarness.h"
#include "sdk/AppLifecycle.h"

namespace {

using medtest::Layer;

// The callback captures locals by reference, which works because it runs inside the test, from
// PressDialogButton. Showing the dialog leaves the app paused, so the pause is checked before the
// press.
TEST(MediationAndroid, NoInternetDialogPausesUntilOkThenOpensWifiSettings) {
    Layer layer;
    bool ok = false;
    ASSERT_TRUE(layer.sdkManager->ShowDialog([&] {
        ok = true;
        layer.sdkManager->OpenInternetSettings();
    }));
    layer.w.Step(2);
    ASSERT_EQ(layer.overlays().Dialogs().size(), 1u);
    const auto& d = layer.overlays().Dialogs()[0].content;
    EXPECT_EQ(d.title, "No Internet Connection");
    EXPECT_EQ(d.message, "No Internet Connection, Please Connect To Internet To Proceed");
    EXPECT_EQ(d.positiveButton, "OK");
    EXPECT_FALSE(d.cancelable);
    EXPECT_TRUE(layer.hub().App().IsPaused());

    ASSERT_TRUE(layer.overlays().PressDialogButton());
    layer.w.Step(3);
    EXPECT_TRUE(ok);
    // OpenInternetSettings is called from nowhere but the callback, so one StartActivity shows
    // that the OK button opened the settings screen once.
    EXPECT_EQ(layer.Count("android", "StartActivity"), 1);
    EXPECT_EQ(SDKManager::GetAndroidAdvertiserId(), "5b0f6c1e-3a44-4c2b-9d3e-7f21a8c90e17");
}

TEST(MediationAndroid, WithoutTheBridgeOnlyErrorLinesAreWritten) {
    Layer layer(R"({"android": {"available": false}, "remoteconfig": {"values": {"ShowVerbose": true}}})");
    ASSERT_TRUE(layer.Start());  // MAX still starts without an advertising id
    EXPECT_EQ(layer.sdkManager->MaxMediationIsInitialized, InitializationProcess::Successfull);
    EXPECT_FALSE(layer.sdkManager->ShowDialog([] {}));  // not shown: the watcher may ask again
    SDKManager::ShowToast("No Video Available");
    layer.sdkManager->OpenInternetSettings();
    layer.w.Step(2);
    EXPECT_TRUE(layer.overlays().Toasts().empty());
    EXPECT_TRUE(layer.overlays().Dialogs().empty());
    // The first three labels belong to calls made above. The test never asks for the advertising
    // id itself, so the last label has to come from the layer's own start.
    for (const char* label : {"Error In : Toast", "Error In : Show Internet Dialogue", "Error In : OpenInternetSettings",
                              "Error In : GetAndroidAdvertiserId"})
        EXPECT_TRUE(medtest::LogHas(label)) << label;
}

}  // namespace
