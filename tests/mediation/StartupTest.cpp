// Start-up of the layer: order, statuses, and that every SDK finishing (well or badly) starts it.
#include <gtest/gtest.h>

#include "MediationHarness.h"

namespace {

using medtest::Layer;
using IP = InitializationProcess;

TEST(MediationStartup, AllSevenDoneStartsTheLayerAndReportsTheConfiguration) {
    // The values arrive as text: "12.5" must become a number and "1" a true switch. TrickyMission
    // is left out on purpose and is expected to stay false below.
    Layer layer(R"({"gameanalytics": {"remoteConfigs": {"AdTime": "12.5", "AdType": "0", "AdOnNextButton": "1"}}})");
    SDKManager& m = *layer.sdkManager;
    EXPECT_EQ(m.AllSDKInitialized, IP::None);
    // Held by reference so that its address can be compared with that of a second call; a new
    // callable per call would fail the check.
    const auto& predicate = layer.ads->IsPluginInitialized();
    EXPECT_EQ(&predicate, &layer.ads->IsPluginInitialized());  // one callable, made once
    EXPECT_FALSE(predicate());

    layer.ads->StartMediationPlugin();
    layer.Run(0.9);
    EXPECT_EQ(m.AllSDKInitialized, IP::None);  // the start-up waits 1 s first
    ASSERT_TRUE(layer.RunUntil(predicate, 10));

    EXPECT_EQ(m.GameAnalyticsInitialization, IP::Successfull);
    // Read through load() because this status is written from a worker thread.
    EXPECT_EQ(m.FirebaseInitialized.load(), IP::Successfull);
    EXPECT_EQ(m.AdmobIsInitialized, IP::Successfull);
    EXPECT_EQ(m.MaxMediationIsInitialized, IP::Successfull);
    EXPECT_EQ(m.GAValues, IP::Successfull);
    EXPECT_EQ(m.GDPRInitialization, IP::Failed);  // "UseGDPR" is off by default
    EXPECT_EQ(m.RemoteValuesFetched, IP::Successfull);
    EXPECT_TRUE(m.StartCheckingInternetConnection);

    // GameAnalytics values, parsed the same whatever the locale.
    EXPECT_FLOAT_EQ(layer.ads->AdTime, 12.5f);
    EXPECT_EQ(layer.ads->interstitialScenerio, 0);
    EXPECT_TRUE(layer.ads->AdOnNextButton);
    EXPECT_FALSE(layer.ads->TrickyMission);

    // The SDKs were started in order, each after the previous one finished.
    const double ga = layer.CallTimes("gameanalytics", "Initialize").at(0);
    const double admob = layer.CallTimes("admob", "Initialize").at(0);
    const double max = layer.CallTimes("max", "InitializeSdk").at(0);
    // The 1 s wait puts this call at about 1.0. AdMob must then follow after about 1.19 and MAX
    // after about 1.48, each limit being 0.01 s below the simulated duration to allow for
    // rounding.
    EXPECT_NEAR(ga, 1.0, 0.05);
    EXPECT_GT(admob, ga + 0.19);  // after Firebase's 0.2 s dependency check
    EXPECT_GT(max, admob + 0.29);  // after AdMob's 0.3 s start

    ASSERT_EQ(layer.rec->configurations.size(), 1u);
    const auto& config = layer.rec->configurations[0];
    // The checks below read the pairs by position, so both the number of entries and their order
    // are part of what is reported.
    ASSERT_EQ(config.size(), 8u);
    EXPECT_EQ(config[0], (std::pair<std::string, std::string>{"firebase-status", "Successfull"}));
    EXPECT_EQ(config[4], (std::pair<std::string, std::string>{"ga-remote-values-status", "Successfull"}));
    EXPECT_EQ(config[5], (std::pair<std::string, std::string>{"internet-connectivity-status", "ReachableViaLocalAreaNetwork"}));
    EXPECT_EQ(config[7].first, "installer-mode");
    layer.Run(2);
    EXPECT_EQ(layer.rec->configurations.size(), 1u);  // once
}

// Firebase's answer arrives on a worker thread; the frame loop sees it and moves on to AdMob.
TEST(MediationStartup, FirebaseStatusFromTheWorkerThreadReleasesTheStartUp) {
    // With the 1 s wait before it, this check runs from about 1 s to 2 s, so the look at 1.5 s
    // falls in the middle of it.
    Layer layer(R"({"firebase": {"dependencyCheck": {"outcome": "success", "delay": 1.0}}})");
    layer.ads->StartMediationPlugin();
    layer.Run(1.5);
    EXPECT_EQ(layer.sdkManager->FirebaseInitialized.load(), IP::InProgress);
    EXPECT_EQ(layer.sdkManager->AdmobIsInitialized, IP::None);
    // Stops at the first sign of AdMob starting. Firebase must be finished by then, which proves
    // the order and not just the final result.
    ASSERT_TRUE(layer.RunUntil([&] { return layer.sdkManager->AdmobIsInitialized != IP::None; }, 3));
    EXPECT_EQ(layer.sdkManager->FirebaseInitialized.load(), IP::Successfull);
}

// Each row breaks one thing and names the one status that must show it. The rest of the start-up
// has to go on regardless.
struct FaultCase {
    const char* name;
    const char* profile;
    // A pointer to member lets one test body read a different status per row. The Firebase status
    // is read through load() and is not a plain value of this type, so it cannot be named here and
    // null stands for it.
    IP SDKManager::*status;  // the status that fails (null: the Firebase cell)
    bool lowMemory;
};

class MediationStartupFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MediationStartupFaults, AFailingSdkIsMarkedFailedAndTheLayerStillStarts) {
    const FaultCase& c = GetParam();
    // The memory size has to be in place before the SDKs start, so it is set in the set-up
    // callback and not after the Layer is built.
    Layer layer(c.profile, [&](Layer& l) {
        if (c.lowMemory) l.device->SetSystemMemorySize(1024);
    });
    ASSERT_TRUE(layer.Start(20)) << c.name;
    if (c.status) EXPECT_EQ(layer.sdkManager->*(c.status), IP::Failed) << c.name;
    else EXPECT_EQ(layer.sdkManager->FirebaseInitialized.load(), IP::Failed) << c.name;
    // Successfull here means that each SDK has given an answer, not that each one works.
    EXPECT_EQ(layer.sdkManager->AllSDKInitialized, IP::Successfull);
}

// In the remote configs row the values are never ready, and GAFetchTime ends the wait after 3 s.
// The low-memory rows leave the profile empty, so the device size alone makes both ad SDKs fail;
// there are two because a row checks one status.
INSTANTIATE_TEST_SUITE_P(
    EachSdk, MediationStartupFaults,
    ::testing::Values(
        FaultCase{"GameAnalytics", R"({"gameanalytics": {"startup": "failure"}})", &SDKManager::GameAnalyticsInitialization, false},
        FaultCase{"Firebase", R"({"firebase": {"dependencyCheck": "failure"}})", nullptr, false},
        FaultCase{"AdMob", R"({"admob": {"startup": "failure"}})", &SDKManager::AdmobIsInitialized, false},
        FaultCase{"MAX", R"({"max": {"startup": "failure"}})", &SDKManager::MaxMediationIsInitialized, false},
        FaultCase{"GA remote configs never ready",
                  R"({"gameanalytics": {"remoteConfigsReadyAfter": null}, "remoteconfig": {"values": {"GAFetchTime": 3}}})",
                  &SDKManager::GAValues, false},
        FaultCase{"Low-memory device: AdMob", "{}", &SDKManager::AdmobIsInitialized, true},
        FaultCase{"Low-memory device: MAX", "{}", &SDKManager::MaxMediationIsInitialized, true}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so other characters are
        // replaced one by one: "Low-memory device: AdMob" becomes "Low_memory_device__AdMob". The
        // rows must stay distinct after that. The cast matters because isalnum is undefined for
        // negative values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(MediationStartup, FailedSignInStillFetchesAndEndsSuccessfull) {
    // bannerAds is false here so that a true Banner at the end can only be the default; had the
    // values arrived, it would be off.
    Layer layer(R"({"remoteconfig": {"signIn": "failure", "values": {"bannerAds": false}}})");
    layer.ads->StartMediationPlugin();
    ASSERT_TRUE(layer.RunUntil([&] { return layer.sdkManager->RemoteValuesFetched == IP::Successfull; }, 5));
    // One fetch is still made after the failed sign-in. The status therefore says that the fetch
    // ended, not that values were received.
    EXPECT_EQ(layer.Count("remoteconfig", "FetchConfigs"), 1);
    EXPECT_TRUE(layer.sdkManager->Banner);  // the failed fetch brought no values: defaults apply
    ASSERT_TRUE(layer.Start(10));
}

// The start-up has no time-out: an SDK that never answers keeps the layer (and the splash) waiting.
// An SDK that never answers counts as failed after the start time-out, and the start-up goes
// on as for its failure.
TEST(MediationStartup, AnSdkThatNeverAnswersTimesOutAndTheLayerStillStarts) {
    Layer layer(R"({"admob": {"startup": "never"}})", [](Layer& l) { l.sdkManager->SdkStartTimeOut = 4; });
    EXPECT_FALSE(layer.Start(1 + 3.5));  // the GA start, then less than the time-out
    EXPECT_EQ(layer.sdkManager->AdmobIsInitialized, IP::InProgress);
    EXPECT_EQ(layer.Count("max", "InitializeSdk"), 0);
    ASSERT_TRUE(layer.Start(5));
    EXPECT_EQ(layer.sdkManager->AdmobIsInitialized, IP::Failed);
    EXPECT_EQ(layer.sdkManager->MaxMediationIsInitialized, IP::Successfull);
    EXPECT_TRUE(medtest::LogHas("the AdMob start did not answer within 4 s"));
}

TEST(MediationStartup, NoSecretReachesAnyLog) {
    // Verbose output is on, so the search covers the status lines that are otherwise held back.
    Layer layer(R"({"remoteconfig": {"values": {"ShowVerbose": true}}})");
    ASSERT_TRUE(layer.Start());
    layer.Run(3);
    const auto& s = MediationSettings::Get();
    // An empty text is found at position 0 of any string, so an empty key would make the searches
    // below fail without telling anything.
    ASSERT_FALSE(s.maxSdkKey.empty());
    for (const auto& line : engine::Log::Captured()) {
        EXPECT_EQ(line.text.find(s.maxSdkKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(s.gameAnalyticsSecretKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(s.gameAnalyticsGameKey), std::string::npos) << line.text;
    }
    // The arguments of the recorded SDK events are searched in their JSON text form, which also
    // covers nested values.
    for (const auto& e : layer.hub().Events()) {
        const std::string dump = e.args.dump();
        EXPECT_EQ(dump.find(s.maxSdkKey), std::string::npos) << e.name;
        EXPECT_EQ(dump.find(s.gameAnalyticsSecretKey), std::string::npos) << e.name;
    }
    // Shows that the start-up lines were really captured, so the loop above had something to
    // search.
    EXPECT_TRUE(medtest::LogHas("SDK Initialization : Plugin Status : True"));
}

}  // namespace
