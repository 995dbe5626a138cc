// The layer's start-up with the real Firebase starter and consent handler: the Firebase status the
// worker writes is read by the frame loop's start-up, and the configuration event carries it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestWorld.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/AppMetricaClient.h"
#include "analytics/FAnalytics.h"
#include "analytics/GDPRConsentHandler.h"
#include "engine/device/DeviceService.h"
#include "mediation/AdsManager.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/Profile.h"

namespace {

struct StartupCase {
    const char* profile;
    const char* firebase;  // reported status
    InitializationProcess gdpr;
};

TEST(StartupReport, ConfigurationEventCarriesTheStatusesTheLayerWaitedFor) {
    const StartupCase cases[] = {
        {R"({"firebase": {"dependencyCheck": {"outcome": "success", "delay": 0.4}}})", "Successfull",
         InitializationProcess::Failed},  // "UseGDPR" is off by default
        {R"({"firebase": {"dependencyCheck": {"outcome": "failure", "delay": 0.4}},
             "remoteconfig": {"values": {"UseGDPR": true}},
             "consent": {"formAvailable": true, "status": "Required"}})",
         "Failed", InitializationProcess::Successfull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        testing_support::TestWorld w;
        RegisterAnalyticsTypes();
        // The world owns the service; the returned pointer is kept to read the hub's recorded
        // events after start-up.
        auto* sdk = w->AddService(std::make_unique<SdkService>(sdk::Profile::Parse(c.profile, "startup.json"), ""));
        w->AddService(std::make_unique<engine::DeviceService>(w.world()));
        engine::GameObject* obj = w->CreateObject("Mediation");
        // The object stays inactive while it is assembled, so the components come up together at
        // the later SetActive(true), when FirebaseManager and SettingsFile are set and their
        // siblings exist.
        obj->SetActive(false);
        auto* manager = obj->AddComponent<SDKManager>();
        manager->FirebaseManager = obj->AddComponent<FAnalytics>();
        obj->AddComponent<CustomAdsScript>();
        obj->AddComponent<AdsManager>();
        obj->AddComponent<GDPRConsentHandler>();
        obj->AddComponent<AppMetricaClient>()->SettingsFile = "analytics_settings";
        w->CreateObject("Analytics", obj->transform())->AddComponent<AnalyticsManager>();
        obj->SetActive(true);
        w.Step(1);
        manager->StartMediationPlugin();
        // Frames advance game time, but the worker needs real time, so every 20th frame sleeps 1
        // ms. The loop stops at success or after 3000 frames, which allows up to 150 sleeps; the
        // assertion below then reports the timeout.
        for (int i = 0; i < 3000 && manager->AllSDKInitialized != InitializationProcess::Successfull; ++i) {
            w.Step(1);
            if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // let the worker run
        }
        ASSERT_EQ(manager->AllSDKInitialized, InitializationProcess::Successfull);
        // Overall success is required in both rows although one part failed: consent in the first,
        // Firebase in the second.
        EXPECT_EQ(manager->GDPRInitialization, c.gdpr);

        int configurations = 0;
        for (auto& r : sdk->Hub().AnalyticsEvents()) {
            if (r.service != "appmetrica" || r.event != "sdk_configurations") continue;
            ++configurations;
            EXPECT_EQ(r.params["firebase-status"], c.firebase);
            // The status must also come first when the parameters are iterated, not merely be
            // present.
            EXPECT_EQ(r.params.begin().key(), "firebase-status");
        }
        // Without this count a run that sent no event would pass, since the checks in the loop
        // would not run.
        EXPECT_EQ(configurations, 1);
    }
}

}  // namespace
