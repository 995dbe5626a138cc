// No ad of any format loads before the consent decision: not behind a consent form, however
// long it stays up, and not while the flow has not answered.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "MediationHarness.h"

namespace {

using medtest::Layer;
using IP = InitializationProcess;

// Every call that loads an ad, on either network.
const std::vector<std::pair<std::string, std::string>> kLoadCalls = {
    {"admob", "LoadInterstitial"}, {"admob", "LoadRewardedAd"}, {"admob", "LoadAppOpenAd"}, {"admob", "CreateBannerView"},
    {"max", "LoadInterstitial"},   {"max", "LoadRewardedAd"},   {"max", "CreateBanner"},    {"max", "CreateMRec"},
};

double FirstLoad(Layer& layer) {
    double first = std::numeric_limits<double>::infinity();
    for (const auto& [sdkName, call] : kLoadCalls)
        for (double t : layer.CallTimes(sdkName, call)) first = std::min(first, t);
    return first;
}

constexpr const char* kFormStaysUp =
    R"({"remoteconfig": {"values": {"UseGDPR": true}},
        "consent": {"status": "Required", "formAvailable": true, "show": "never"}})";

// The form stays up: the start-up goes on after its time-out (logged), the game can be played,
// and nothing loads until the player answers; then everything does.
TEST(ConsentGate, NothingLoadsWhileTheConsentFormStaysUp) {
    Layer layer(kFormStaysUp, [](Layer& l) { l.sdkManager->ConsentFormTimeOut = 20; });
    ASSERT_TRUE(layer.Start(30));
    EXPECT_TRUE(medtest::LogHas("consent: the consent form did not answer within 20 s"));
    EXPECT_EQ(layer.sdkManager->GDPRInitialization, IP::Failed);
    ASSERT_NE(layer.overlays().OpenFullscreen(), nullptr);
    EXPECT_EQ(layer.overlays().OpenFullscreen()->content.source, "ump");
    layer.Run(60);
    EXPECT_EQ(FirstLoad(layer), std::numeric_limits<double>::infinity()) << "an ad loaded behind the consent form";
    EXPECT_EQ(layer.sdkManager->AppOpenCallBack, AdCallBack::None);

    const double answered = layer.hub().Now();
    ASSERT_TRUE(layer.overlays().CloseFullscreen(true));
    ASSERT_TRUE(layer.RunUntil(
        [&] {
            const SDKManager& m = *layer.sdkManager;
            return m.GDPRInitialization == IP::Successfull && m.AppOpenCallBack == AdCallBack::Loaded &&
                   m.MaxIntersitialCallBack == AdCallBack::Loaded && m.AdmobRewardedCallBack == AdCallBack::Loaded;
        },
        60))
        << layer.Statuses();
    EXPECT_GE(FirstLoad(layer), answered);
}

// A form the player answers after a few seconds: the first load comes after the answer, and
// the layer's start-up waited for it.
TEST(ConsentGate, TheFirstLoadFollowsTheAnswer) {
    Layer layer(R"({"remoteconfig": {"values": {"UseGDPR": true}},
                    "consent": {"status": "Required", "formAvailable": true, "show": {"outcome": "success", "delay": 4}}})");
    ASSERT_TRUE(layer.Start(15));
    EXPECT_EQ(layer.sdkManager->GDPRInitialization, IP::Successfull);
    layer.Run(5);
    const auto& shown = layer.overlays().FullscreenHistory().at(0);
    ASSERT_EQ(shown.content.source, "ump");
    ASSERT_TRUE(shown.closedAt.has_value());
    EXPECT_GE(FirstLoad(layer), *shown.closedAt);
    EXPECT_LT(FirstLoad(layer), std::numeric_limits<double>::infinity());
}

// A consent flow that cannot answer (its form never loads) ends in Failed after its time-out,
// logged; with no form on screen the ads then load.
TEST(ConsentGate, AFormThatNeverLoadsTimesOutAndTheAdsLoad) {
    Layer layer(R"({"remoteconfig": {"values": {"UseGDPR": true}},
                    "consent": {"status": "Required", "formAvailable": true, "load": "never"}})");
    ASSERT_TRUE(layer.Start(15));
    EXPECT_TRUE(medtest::LogHas("consent: the consent form load did not answer within 10 s"));
    EXPECT_EQ(layer.sdkManager->GDPRInitialization, IP::Failed);
    ASSERT_TRUE(layer.RunUntil([&] { return layer.sdkManager->MaxIntersitialCallBack == AdCallBack::Loaded; }, 10));
}

}  // namespace
