// The no-internet watcher and the idle-time interstitial, on the whole layer.
#include <gtest/gtest.h>

#include "MediationHarness.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "mediation/ConnectivityModule.h"
#include "mediation/InternetChecker.h"
#include "mediation/NoActivityAdScript.h"

namespace {

using medtest::Layer;

constexpr const char* kOffline = R"({"network": {"reachability": "NotReachable"}})";

// The watcher and the idle component on the layer's object, active together with it.
struct Connectivity {
    // Both components belong to the layer's world, so these pointers are good only while `layer`
    // lives; `idle` stays null unless withIdle is set.
    InternetChecker* checker = nullptr;
    NoActivityAdScript* idle = nullptr;
    std::unique_ptr<Layer> layer;

    explicit Connectivity(const std::string& profile, float checkEvery = 5, bool withIdle = false) {
        RegisterConnectivityTypes();
        // `layer` is still null while this callback runs inside the Layer constructor, so the
        // callback must use its own argument and not l(). It captures the parameters by reference,
        // which holds only because it runs before this constructor ends.
        layer = std::make_unique<Layer>(profile, [&](Layer& l) {
            l.w->AddService(std::make_unique<engine::InputService>());
            engine::GameObject* root = l.sdkManager->transform()->root()->gameObject();
            checker = root->AddComponent<InternetChecker>();
            checker->TimeCheckAterTime = checkEvery;
            if (withIdle) idle = root->AddComponent<NoActivityAdScript>();
        });
    }
    Layer& l() { return *layer; }
    const std::vector<sdk::HeadlessOverlayHost::DialogRecord>& dialogs() { return l().overlays().Dialogs(); }
    // Counts show requests of any ad type since the list was last cleared, whether or not an ad
    // reached the screen.
    int ShowCalls() {
        int n = 0;
        for (auto [type, call] : l().rec->ads) n += call == AdsCall::ShowCall;
        return n;
    }
};

TEST(NoInternetDialog, ComesUpOnlyOnceTheLayerHasStartedAndOnlyOnceWhileOpen) {
    Connectivity c(kOffline);
    c.l().ads->StartMediationPlugin();
    // A dialog that comes too early also ends this wait, so the check below fails on it at once.
    ASSERT_TRUE(c.l().RunUntil([&] { return c.l().sdkManager->StartCheckingInternetConnection || !c.dialogs().empty(); }, 15));
    EXPECT_TRUE(c.dialogs().empty());  // nothing while the layer was starting
    // One check interval of 5 s and a second to spare.
    ASSERT_TRUE(c.l().RunUntil([&] { return !c.dialogs().empty(); }, 6));
    const auto& d = c.dialogs()[0].content;
    EXPECT_EQ(d.title, "No Internet Connection");
    EXPECT_EQ(d.message, "No Internet Connection, Please Connect To Internet To Proceed");
    EXPECT_EQ(d.positiveButton, "OK");
    EXPECT_FALSE(d.cancelable);
    EXPECT_TRUE(c.checker->DialogueIsOpened);
    // Long enough for two more 5 s checks while the dialog is open.
    c.l().Run(12);
    EXPECT_EQ(c.dialogs().size(), 1u);  // still up: not shown again
}

TEST(NoInternetDialog, OkOpensTheWifiSettingsAndTheNextCheckShowsItAgainAtMostEveryInterval) {
    Connectivity c(kOffline, 5);
    ASSERT_TRUE(c.l().Start(15));
    ASSERT_TRUE(c.l().RunUntil([&] { return !c.dialogs().empty(); }, 6));
    ASSERT_TRUE(c.l().overlays().PressDialogButton());
    c.l().Frame();
    EXPECT_FALSE(c.checker->DialogueIsOpened);
    // The Wi-Fi settings open through the Android bridge, where the call is counted as
    // StartActivity.
    EXPECT_EQ(c.l().Count("android", "StartActivity"), 1);
    ASSERT_TRUE(c.l().RunUntil([&] { return c.dialogs().size() == 2; }, 8));
    // The small allowance is for rounding in the two time stamps.
    EXPECT_GE(c.dialogs()[1].shownAt - c.dialogs()[0].shownAt, 5.0 - 1e-6);
    EXPECT_TRUE(c.checker->DialogueIsOpened);
}

TEST(NoInternetDialog, NeverWithTheRemoteSwitchOffOrWithTheNetworkUp) {
    struct Case { const char* name; const char* profile; };
    const Case cases[] = {
        {"switch off", R"({"network": {"reachability": "NotReachable"}, "remoteconfig": {"values": {"internetdialogue": false}}})"},
        {"online", "{}"},
    };
    for (const Case& k : cases) {
        // A new world for each case, checking every second, so the 4 s below leave room for
        // several checks that could have shown a dialog.
        Connectivity c(k.profile, 1);
        ASSERT_TRUE(c.l().Start(15)) << k.name;
        c.l().Run(4);
        EXPECT_TRUE(c.dialogs().empty()) << k.name;
        EXPECT_FALSE(c.checker->DialogueIsOpened) << k.name;
    }
}

TEST(NoInternetDialog, AWatcherThatComesUpAfterTheLayerStartedStaysOff) {
    // This test builds its Layer without Connectivity, so it has to register the types itself
    // before adding the watcher.
    RegisterConnectivityTypes();
    Layer layer(kOffline);
    ASSERT_TRUE(layer.Start(15));
    auto* late = layer.w->CreateObject("LateWatcher")->AddComponent<InternetChecker>();
    late->TimeCheckAterTime = 1;
    layer.Run(4);
    // No watcher was there when the layer started, so the flag was not raised, and adding one
    // later does not raise it.
    EXPECT_FALSE(layer.sdkManager->StartCheckingInternetConnection);
    EXPECT_TRUE(layer.overlays().Dialogs().empty());
}

// With no Android bridge the dialog is never on screen, so it never counts as open.
TEST(NoInternetDialog, ADialogThatCouldNotBeShownDoesNotCountAsOpen) {
    Connectivity c(R"({"network": {"reachability": "NotReachable"}, "android": {"available": false}})", 2);
    ASSERT_TRUE(c.l().Start(15));
    // With a 2 s interval the first check falls within these 3 s, and the 2.5 s further down leave
    // room for another.
    c.l().Run(3);
    EXPECT_FALSE(c.checker->DialogueIsOpened);
    const float firstCheck = c.checker->LastCheckedTime;
    EXPECT_GT(firstCheck, 0.0f);
    c.l().Run(2.5);
    EXPECT_GT(c.checker->LastCheckedTime, firstCheck);  // checked again, still nothing shown
    EXPECT_TRUE(c.dialogs().empty());
}

TEST(IdleInterstitial, ZeroTimerAsksOnTheFirstIdleFrameThenWaitsForInput) {
    Connectivity c("{}", 5, true);
    c.l().ads->NoActivityTimer = 1000;  // off while the layer starts and loads
    ASSERT_TRUE(c.l().Start(15));
    c.l().Run(3);
    // Drops the calls recorded during start-up and loading, so ShowCalls starts from zero.
    c.l().rec->ads.clear();

    // The button must be down before the timer goes to 0; otherwise the very next frame would
    // already count as idle.
    engine::Input::SetButton("Fire", true);
    c.l().ads->NoActivityTimer = 0;
    c.l().Run(0.5);
    EXPECT_EQ(c.ShowCalls(), 0);  // held input: never idle
    EXPECT_FALSE(c.idle->_isIdle);

    engine::Input::SetButton("Fire", false);
    c.l().Frame();
    EXPECT_TRUE(c.idle->_isIdle);
    // With a zero timer, each of these frames is past the limit, so a count of 1 shows that the
    // request is not repeated.
    c.l().Run(4);
    EXPECT_EQ(c.ShowCalls(), 1);  // one per idle period

    engine::Input::SetAxis("Mouse X", 0.3f);
    c.l().Frame();
    EXPECT_FALSE(c.idle->_isIdle);
    // The axis keeps its value until it is set again; left at 0.3 it would count as input on every
    // frame and no new idle period could begin.
    engine::Input::SetAxis("Mouse X", 0);
    c.l().Run(4);
    EXPECT_EQ(c.ShowCalls(), 2);  // input started a new period
}

// The player reads an open consent form: no idle interstitial over it, and the idle time starts
// once it is dismissed.
TEST(IdleInterstitial, NoneWhileTheConsentFormIsOpen) {
    // The form stays open for 8 s, four times the 2 s idle timer set below, so idle time counted
    // behind it would show up.
    Connectivity c(R"({"remoteconfig": {"values": {"UseGDPR": true}},
                       "consent": {"formAvailable": true, "status": "Required", "show": {"delay": 8}}})",
                   5, true);
    c.l().ads->NoActivityTimer = 2;
    // Start would wait for a start-up that itself waits for the consent answer, so the plugin is
    // started directly to catch the form while it is open.
    c.l().ads->StartMediationPlugin();
    GDPRConsentHandler* consent = c.l().w->FindObjectOfType<GDPRConsentHandler>();
    ASSERT_TRUE(consent);
    ASSERT_TRUE(c.l().RunUntil([&] { return consent->FormShowing; }, 15));
    c.l().Run(6);
    EXPECT_TRUE(consent->FormShowing);
    EXPECT_FALSE(c.idle->_isIdle);
    // The idle time is held at zero, not merely paused, so the full 2 s have to pass after the
    // form closes.
    EXPECT_FLOAT_EQ(c.idle->_idleTime, 0);
    ASSERT_TRUE(c.l().RunUntil([&] { return !consent->FormShowing; }, 4));
    c.l().Run(2.5);
    EXPECT_TRUE(c.idle->_isIdle);
}

TEST(IdleInterstitial, IdleTimeRunsOnGameTimeAndANegativeTimerTurnsItOff) {
    Connectivity c("{}", 5, true);
    // Far above the time run here, so no idle ad interferes with the count.
    c.l().ads->NoActivityTimer = 100;
    engine::Time::setTimeScale(0.1f);
    c.idle->_idleTime = 0;
    c.l().Run(2);
    // 2 s of unscaled time at scale 0.1 is 0.2 s of game time.
    EXPECT_NEAR(c.idle->_idleTime, 0.2f, 0.02f);
    // Back to normal speed, so that the unchanged idle time below is due to the negative timer and
    // not to slow game time.
    engine::Time::setTimeScale(1);

    c.l().ads->NoActivityTimer = -1;
    const float before = c.idle->_idleTime;
    c.l().Run(1);
    EXPECT_FLOAT_EQ(c.idle->_idleTime, before);
}

}  // namespace
