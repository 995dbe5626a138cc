// The layer authored as scene data: every field name resolves, and the authored layer starts,
// survives a scene load and forwards ad revenue.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "analytics/AnalyticsModule.h"
#include "engine/device/DeviceService.h"
#include "mediation/AdsManager.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/MediationModule.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "MediationHarness.h"

namespace {

TEST(MediationSceneData, TheAuthoredLayerStartsAndSurvivesASceneLoad) {
    // Static members such as the Instance slots outlive a test. This test builds its world by hand
    // instead of through a Layer, so it has to clear them itself.
    medtest::Layer::ResetClassWideState();
    RegisterMediationTypes();
    RegisterAnalyticsTypes();
    testing_support::TestWorld w;
    // The world takes ownership of the service; the raw pointer is kept to read the recorded
    // analytics events at the end.
    auto* service = w->AddService(std::make_unique<SdkService>(
        sdk::Profile::Parse(R"({"admob": {"interstitial": {"paidMicros": 2500}}})", "mediation-scene-profile.json"), ""));
    // Enough memory for AdMob and MAX to start: a device with 1024 marks both as Failed.
    w->AddService(std::make_unique<engine::DeviceService>(w.world()))->SetSystemMemorySize(4096);
    std::vector<std::pair<std::int64_t, AdFormat>> admobPaid;
    std::vector<AdFormat> maxPaid;
    // The callbacks refer to the two local vectors above, which is why the sink is uninstalled
    // before the test ends.
    analytics_hooks::Sink sink;
    sink.Exists = [] { return true; };
    sink.PaidEventAdmob = [&](const sdk::admob::AdValue& v, AdFormat f) { admobPaid.emplace_back(v.value, f); };
    sink.PaidEventMediation = [&](const sdk::max::AdInfo&, AdFormat f) { maxPaid.push_back(f); };
    analytics_hooks::Install(sink);

    ASSERT_TRUE(w->LoadSceneNow("mediation_layer"));
    CustomAdsScript* ads = CustomAdsScript::Instance.get();
    ASSERT_TRUE(ads);
    // The value comes from the scene data, so it shows that the authored fields reached the
    // component.
    EXPECT_FLOAT_EQ(ads->AdTime, 25);
    ASSERT_TRUE(SDKManager::Instance && AdsManager::Instance);
    ads->StartMediationPlugin();
    // The first call returns the predicate and the second pair of parentheses runs it. The loop is
    // bounded, so a start-up that hangs fails the check below instead of blocking the run.
    for (int i = 0; i < 600 && !ads->IsPluginInitialized()(); ++i) {
        w.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // Firebase answers from a worker
    }
    ASSERT_TRUE(ads->IsPluginInitialized()());
    w.StepSeconds(3);

    // A single scene load keeps the layer.
    w->LoadScene("mediation_next");
    // LoadScene only asks for the load, unlike LoadSceneNow, so the steps let it take place.
    w.Step(2);
    ASSERT_TRUE(w->FindScene("mediation_next"));
    EXPECT_FALSE(w->FindScene("mediation_layer"));
    // The same object as before the load, with its start-up status intact, and not a fresh copy
    // from a scene.
    EXPECT_EQ(CustomAdsScript::Instance.get(), ads);
    ASSERT_TRUE(SDKManager::Instance);
    EXPECT_EQ(SDKManager::Instance->AllSDKInitialized, InitializationProcess::Successfull);

    ads->ShowIntersitial(InterstitialType::Admob, false, false);
    // Lets the first ad close, since a request made while it is up would be refused.
    w.StepSeconds(3);
    ads->ShowIntersitial(InterstitialType::Mediation, false, false);
    w.StepSeconds(3);
    ASSERT_FALSE(admobPaid.empty());
    EXPECT_EQ(admobPaid[0], (std::pair<std::int64_t, AdFormat>{2500, AdFormat::Interstitial}));  // micros, unconverted
    // Searched instead of read at index 0, because this test does not fix which format reports
    // first.
    EXPECT_NE(std::find(maxPaid.begin(), maxPaid.end(), AdFormat::Interstitial), maxPaid.end());

    // MAX revenue also reaches Firebase as "ad_impression" with its six parameters in order.
    bool impression = false;
    for (const auto& r : service->Hub().AnalyticsEvents()) {
        if (r.service != "firebase" || r.event != "ad_impression") continue;
        impression = true;
        std::vector<std::string> keys;
        for (auto it = r.params.begin(); it != r.params.end(); ++it) keys.push_back(it.key());
        // This order is not alphabetical ("value" comes before "currency"), so the parameters have
        // to keep the order in which they were added.
        EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    }
    EXPECT_TRUE(impression);
    analytics_hooks::Uninstall();
}

}  // namespace
