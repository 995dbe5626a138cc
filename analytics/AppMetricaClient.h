#pragma once
// The AppMetrica client of the running game: activates AppMetrica with the API key of its
// settings file when created. While none exists, the analytics sender's AppMetrica reports do
// nothing. A second client removes itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AppMetricaClient : public engine::Component {
public:
    static engine::Ref<AppMetricaClient> Instance;

    std::string SettingsFile = "settings";  // sdk/<SettingsFile>.json holds "appmetrica": {"apiKey"}
    bool Logs = false;                      // the SDK's own log

    // Instance is not cleared in OnDestroy: it reads empty once the object is gone, so the
    // quit-time flush reaches AppMetrica whatever order the teardown runs in.
    void Awake() override;

    // Asks AppMetrica to send what it has buffered (app paused, resumed or quitting).
    void SendEventsBuffer();
};
