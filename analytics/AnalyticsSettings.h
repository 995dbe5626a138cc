#pragma once
// Keys of the analytics clients (AppMetrica, Adjust), read from sdk/<name>.json on the content
// path (never from code, never logged). A missing or wrongly typed entry is logged by its name and
// left empty, so that client fails to start instead of the game stopping.
#include <string>

struct AnalyticsSettings {
    std::string appMetricaApiKey;  // "appmetrica": {"apiKey"}
    std::string adjustAppToken;    // "adjust": {"appToken"}

    // name: the file's name in sdk/ without ".json", e.g. "settings".
    static AnalyticsSettings Load(const std::string& name);
};
