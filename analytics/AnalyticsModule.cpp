/*
 * Ties the analytics components to the names that scene data uses for them. Each registration
 * pairs a type name with the fields and methods reachable by name; members left out, such as
 * LevelStartEventIsSent, are not exposed here.
 */
#include "analytics/AnalyticsModule.h"

#include "analytics/AdjustClient.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/AppMetricaClient.h"
#include "analytics/FAnalytics.h"
#include "analytics/GDPRConsentHandler.h"
#include "engine/scene/Register.h"

void RegisterAnalyticsTypes() {
    using engine::RegisterComponent;
    // The quoted names are independent of the C++ ones: when a member is renamed, keep its text,
    // or existing scene data no longer matches.
    RegisterComponent<AnalyticsManager>("AnalyticsManager")
        .Field("currentLevel", &AnalyticsManager::currentLevel)
        .Field("timer", &AnalyticsManager::timer)
        .Field("StartTimer", &AnalyticsManager::StartTimer)
        .Method("GameStartEvent", &AnalyticsManager::GameStartEvent);
    RegisterComponent<FAnalytics>("FAnalytics")
        .Field("UserID", &FAnalytics::UserID)
        .Method("ConfigFireBase", &FAnalytics::ConfigFireBase);
    RegisterComponent<GDPRConsentHandler>("GDPRConsentHandler")
        .Method("ResetConsentInformation", &GDPRConsentHandler::ResetConsentInformation)
        .Method("GetGDPRStatus", &GDPRConsentHandler::GetGDPRStatus);
    RegisterComponent<AppMetricaClient>("AppMetricaClient")
        .Field("SettingsFile", &AppMetricaClient::SettingsFile)
        .Field("Logs", &AppMetricaClient::Logs);
    // Awake reads both fields once, so values set after it have no effect.
    RegisterComponent<AdjustClient>("AdjustClient")
        .Field("SettingsFile", &AdjustClient::SettingsFile)
        .Field("Sandbox", &AdjustClient::Sandbox);
}
