// An SDK answer that comes after its start-up time-out: the layer has gone on without it (the
// time-out stays), and the answer is acted on when it comes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MediationHarness.h"

namespace {

using medtest::Layer;
using IP = InitializationProcess;

struct LateCase {
    const char* name;
    const char* profile;
    std::function<bool(Layer&)> answered;  // what the late answer brings about
};

const LateCase kLate[] = {
    // The fetch at 14 s applies: review mode on, and the consent request "UseGDPR" asks for.
    {"RemoteFetch",
     R"({"remoteconfig": {"fetch": {"outcome": "success", "delay": 14}, "values": {"UseGDPR": true, "reviewbool": true}}})",
     [](Layer& l) {
         return l.sdkManager->RemoteValuesFetched == IP::Successfull && l.sdkManager->ReviewBool &&
                l.Count("consent", "Update") == 1 && l.sdkManager->GDPRInitialization == IP::Successfull;
     }},
    // A sign-in at 12 s: the fetch made without it brought nothing, so it fetches again.
    {"RemoteSignIn", R"({"remoteconfig": {"signIn": {"outcome": "success", "delay": 12}, "values": {"bannerAds": false}}})",
     [](Layer& l) { return !l.sdkManager->Banner && l.Count("remoteconfig", "FetchConfigs") == 2; }},
    {"RemoteInitialisation",
     R"({"remoteconfig": {"initialize": {"outcome": "success", "delay": 12}, "values": {"bannerAds": false}}})",
     [](Layer& l) { return !l.sdkManager->Banner && l.sdkManager->RemoteValuesFetched == IP::Successfull; }},
    // A network that starts at 12 s loads its ads.
    {"MaxStart", R"({"max": {"startup": {"outcome": "success", "delay": 12}}})",
     [](Layer& l) {
         return l.sdkManager->MaxMediationIsInitialized == IP::Successfull &&
                l.sdkManager->MaxIntersitialCallBack == AdCallBack::Loaded &&
                l.sdkManager->MaxRewardedCallBack == AdCallBack::Loaded &&
                l.sdkManager->MaxBannerCallBack == AdCallBack::Loaded;
     }},
    {"AdmobStart", R"({"admob": {"startup": {"outcome": "success", "delay": 12}}})",
     [](Layer& l) {
         return l.sdkManager->AdmobIsInitialized == IP::Successfull &&
                l.sdkManager->AdmobIntersitialCallBack == AdCallBack::Loaded &&
                l.sdkManager->AdmobRewardedCallBack == AdCallBack::Loaded &&
                l.sdkManager->AdmobBannerCallBack == AdCallBack::Loaded && l.sdkManager->AppOpenCallBack == AdCallBack::Loaded;
     }},
    {"ConsentUpdate",
     R"({"remoteconfig": {"values": {"UseGDPR": true}}, "consent": {"update": {"outcome": "success", "delay": 12}}})",
     [](Layer& l) { return l.sdkManager->GDPRInitialization == IP::Successfull; }},
};

class LateAnswer : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateAnswer, TheLayerGoesOnAtItsTimeOutAndActsOnTheAnswerWhenItComes) {
    const LateCase& c = GetParam();
    Layer layer(c.profile);
    ASSERT_TRUE(layer.Start(15));  // the time-out let the start-up go on
    EXPECT_TRUE(medtest::LogHas("did not answer within 10 s"));
    EXPECT_FALSE(c.answered(layer)) << "answered before its time-out";
    EXPECT_TRUE(layer.RunUntil([&] { return c.answered(layer); }, 40)) << layer.Statuses();
}

INSTANTIATE_TEST_SUITE_P(Steps, LateAnswer, ::testing::ValuesIn(kLate), [](const auto& info) { return info.param.name; });

// A later pass of the request sequence leaves loaded ads alone and waits for each of its loads.
TEST(LateAnswerSequence, ALateFetchLoadsOnlyWhatHasNotLoaded) {
    Layer layer(R"({"remoteconfig": {"fetch": {"outcome": "success", "delay": 14}}})");
    ASSERT_TRUE(layer.Start(15));
    ASSERT_TRUE(layer.RunUntil([&] { return layer.sdkManager->MaxIntersitialCallBack == AdCallBack::Loaded; }, 5));
    const auto loadsBefore = layer.CallTimes("max", "LoadInterstitial").size();
    ASSERT_TRUE(layer.RunUntil([&] { return layer.sdkManager->RemoteValuesFetched == IP::Successfull; }, 10));
    layer.Run(5);
    EXPECT_EQ(layer.CallTimes("max", "LoadInterstitial").size(), loadsBefore);
    EXPECT_TRUE(medtest::LogHas("fetch answered late"));
}

}  // namespace
