#pragma once
// A headless world with the SDK stand-ins, the analytics clients (keys from the test settings
// file) and GameAnalytics started, plus readers of what reached each service.
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "analytics/AdjustClient.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/AnalyticsModule.h"
#include "analytics/AppMetricaClient.h"
#include "mediation/SdkService.h"
#include "sdk/Profile.h"
#include "sdk/SdkHub.h"
#include "sdk/ga/GameAnalytics.h"

namespace analyticstest {

inline sdk::Profile ProfileFrom(const std::string& json) { return sdk::Profile::Parse(json, "analytics-test-profile.json"); }

struct AnalyticsWorld {
    testing_support::TestWorld w;
    SdkService* sdk = nullptr;
    AnalyticsManager* manager = nullptr;

    explicit AnalyticsWorld(const std::string& profileJson = "{}", bool withManager = true) {
        RegisterAnalyticsTypes();
        sdk = w->AddService(std::make_unique<SdkService>(ProfileFrom(profileJson), ""));
        // Inactive while the fields are set: the clients start in Awake.
        engine::GameObject* clients = w->CreateObject("Analytics Clients");
        clients->SetActive(false);
        clients->AddComponent<AppMetricaClient>()->SettingsFile = "analytics_settings";
        clients->AddComponent<AdjustClient>()->SettingsFile = "analytics_settings";
        clients->SetActive(true);
        hub().GameAnalytics().SetGameKeys("0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210");
        hub().GameAnalytics().Initialize();
        if (withManager) manager = w->CreateObject("Analytics")->AddComponent<AnalyticsManager>();
        w.Step(1);
    }

    sdk::SdkHub& hub() { return sdk->Hub(); }

    std::vector<sdk::AnalyticsRecord> Of(const std::string& service) {
        std::vector<sdk::AnalyticsRecord> out;
        for (auto& r : hub().AnalyticsEvents())
            if (r.service == service) out.push_back(r);
        return out;
    }
    void ClearEvents() { hub().Log().Clear(); }
};

}  // namespace analyticstest
