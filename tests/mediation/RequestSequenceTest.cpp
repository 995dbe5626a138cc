// The first ad requests: one at a time in the order, each released by its answer or its time-out.
#include <gtest/gtest.h>

#include "MediationHarness.h"

namespace {

using medtest::Layer;

// Index of the first captured log line containing `text`, or -1.
int LineOf(const std::string& text) {
    // Positions in the log stand in for time: a smaller index was logged earlier. Only the first
    // match counts, so later repeats do not move the result.
    const auto& lines = engine::Log::Captured();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// A fragment without outer braces; each test adds them along with its own network settings. The
// tests that look for "Ads Status" lines start with it.
constexpr const char* kVerbose = R"("remoteconfig": {"values": {"ShowVerbose": true}})";

// The slow banner goes first, so a sequence that did not wait would show the interstitial's
// loading line before the banner's Loaded line.
TEST(MediationRequestSequence, EachRequestWaitsForThePreviousToSettle) {
    Layer layer(std::string("{") + kVerbose + R"(, "admob": {"banner": {"loadLatency": 2.0}}})",
                [](Layer& l) { l.order->AdsCallingOrder = {"AdmobBanner", "MaxIntersitial"}; });
    ASSERT_TRUE(layer.Start());
    layer.Run(4);
    const int started = LineOf("Ads Status : Ads Loading Started");
    const int banner = LineOf("Ads Status : Loading AdmobBanner.........");
    const int bannerLoaded = LineOf("Ads Status : AdmobBanner : Loaded");
    const int inter = LineOf("Ads Status : Loading MaxIntersitial.........");
    // With this one known to exist, the chain below also catches missing lines: an absent line is
    // -1 and breaks the comparison with the one before it.
    ASSERT_GE(started, 0);
    EXPECT_LT(started, banner);
    EXPECT_LT(banner, bannerLoaded);
    EXPECT_LT(bannerLoaded, inter);
    EXPECT_GE(LineOf("Ads Status : MaxIntersitial : Loaded"), 0);
    ASSERT_EQ(layer.CallTimes("max", "LoadInterstitial").size(), 1u);
    // The banner takes 2 s to answer; 1.9 leaves room for frame rounding.
    EXPECT_GT(layer.CallTimes("max", "LoadInterstitial")[0], layer.CallTimes("admob", "BannerView.LoadAd")[0] + 1.9);
}

// MAX never starts, so its request fails at once and AdMob's banner is loaded within 0.5 s instead
// of after the 5 s time-out. The failed request's timer still runs: by 5.5 s its status has gone
// from Failed to TimeOut.
TEST(MediationRequestSequence, AnImmediateFailureMovesOnAndTheTimerLaterMarksTimeOut) {
    Layer layer(std::string("{") + kVerbose + R"(, "max": {"startup": "failure"}})",
                [](Layer& l) { l.order->AdsCallingOrder = {"MaxRewardedVideo", "AdmobBanner"}; });
    ASSERT_TRUE(layer.Start());
    layer.Run(0.5);
    EXPECT_GE(LineOf("Ads Status : MaxRewardedVideo : Failed"), 0);
    EXPECT_GE(LineOf("Ads Status : AdmobBanner : Loaded"), 0);
    layer.Run(5);
    EXPECT_EQ(layer.sdkManager->MaxRewardedCallBack, AdCallBack::TimeOut);
    EXPECT_EQ(layer.sdkManager->AdmobBannerCallBack, AdCallBack::Loaded);  // a Loaded status is never timed out
}

TEST(MediationRequestSequence, ARequestThatNeverAnswersIsCutOffByItsTimeOut) {
    Layer layer(std::string("{") + kVerbose + R"(, "admob": {"banner": {"loadLatency": 100}}})",
                [](Layer& l) {
                    l.order->AdsCallingOrder = {"AdmobBanner", "AdmobIntersitial"};
                    // Replaces the harness's 5 s. The banner's latency of 100 s lies far beyond
                    // it, so only the time-out can release the next request: nothing at 2 s,
                    // released by 8 s.
                    l.sdkManager->AdRequestTimeOutValue = 8;
                });
    ASSERT_TRUE(layer.Start());
    layer.Run(2);
    EXPECT_EQ(LineOf("Loading AdmobIntersitial"), -1);
    layer.Run(6);
    EXPECT_GE(LineOf("Ads Status : AdmobBanner : TimeOut"), 0);
    EXPECT_GE(LineOf("Ads Status : AdmobIntersitial : Loaded"), 0);
}

TEST(MediationRequestSequence, UnknownNamesAreSkippedAndAnEmptyOrderRequestsNothing) {
    {
        // Scoped so that this Layer is destroyed before the next is built; its destructor
        // uninstalls the analytics sink and would otherwise remove the second Layer's recorder.
        Layer layer(std::string("{") + kVerbose + "}",
                    [](Layer& l) { l.order->AdsCallingOrder = {"Bogus", "AdmobIntersitial"}; });
        ASSERT_TRUE(layer.Start());
        layer.Run(2);
        EXPECT_TRUE(medtest::LogHas("unknown request 'Bogus' skipped"));
        EXPECT_EQ(layer.sdkManager->AdmobIntersitialCallBack, AdCallBack::Loaded);
    }
    Layer empty(std::string("{") + kVerbose + "}", [](Layer& l) { l.order->AdsCallingOrder.clear(); });
    ASSERT_TRUE(empty.Start());
    empty.Run(2);
    // An empty order still starts the sequence; it just has nothing to go through.
    EXPECT_GE(LineOf("Ads Status : Ads Loading Started"), 0);
    // The first Layer logged such a line for AdmobIntersitial, so this holds only because the
    // captured log starts afresh with each Layer. The "Ads Loading Started" line does not contain
    // this text.
    EXPECT_EQ(LineOf("Ads Status : Loading"), -1);
    // Checked at the SDK as well, so the result does not rest on log wording alone.
    EXPECT_TRUE(empty.CallTimes("max", "LoadInterstitial").empty());
    EXPECT_TRUE(empty.CallTimes("admob", "LoadInterstitial").empty());
}

// MaxIntersitial is listed three times, both apart and side by side, yet loads once. The 10 s run
// leaves time for a repeat to show up after the other requests have settled.
TEST(MediationRequestSequence, ARepeatedNameIsRequestedOncePerPass) {
    Layer layer(std::string("{") + kVerbose + "}", [](Layer& l) {
        l.order->AdsCallingOrder = {"MaxIntersitial", "AdmobBanner", "MaxIntersitial", "MaxIntersitial"};
    });
    ASSERT_TRUE(layer.Start());
    layer.Run(10);
    EXPECT_EQ(layer.CallTimes("max", "LoadInterstitial").size(), 1u);
    EXPECT_EQ(layer.CallTimes("admob", "BannerView.LoadAd").size(), 1u);
}

TEST(MediationRequestSequence, SimulationSwitchMarksEveryRequestLoadedAtOnce) {
    // Both networks fail to start, so a Loaded status cannot come from an SDK; only the switch set
    // below can produce it.
    Layer layer(R"({"admob": {"startup": "failure"}, "max": {"startup": "failure"}})", [](Layer& l) {
        l.sdkManager->IsInEditor = true;
    });
    ASSERT_TRUE(layer.Start());
    // Five frames, not seconds: the statuses must settle without waiting for a latency or a
    // time-out.
    layer.w.Step(5);
    const SDKManager& m = *layer.sdkManager;
    // One status for each of the eight names in kFullOrder; the app-open ad has no place in that
    // order and is left out.
    for (AdCallBack s : {m.MaxIntersitialCallBack, m.MaxRewardedCallBack, m.MaxBannerCallBack, m.AdmobIntersitialCallBack,
                         m.AdmobRewardedCallBack, m.AdmobBannerCallBack, m.MaxSquareBannerCallBack, m.AdmobSquareBannerCallBack})
        EXPECT_EQ(s, AdCallBack::Loaded);
}

}  // namespace
