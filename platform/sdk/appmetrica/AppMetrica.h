#pragma once
// AppMetrica: named events with parameters. The API key comes from the client set-up and is
// never logged. Reports before a successful Activate are dropped.
#include <string>

#include "sdk/Json.h"

namespace sdk {
class SdkHub;
}

namespace sdk::appmetrica {

struct AppMetricaConfig {
    std::string apiKey;
    bool logs = false;
};

class AppMetrica {
public:
    explicit AppMetrica(SdkHub& hub) : hub_(hub) {}

    // Throws SdkException without an API key or when the profile says the start fails.
    void Activate(const AppMetricaConfig& config);
    bool IsActivated() const { return activated_; }

    // params: an object of name -> value, reported in its order.
    void ReportEvent(const std::string& name, const Json& params = Json::object());
    void SendEventsBuffer();

private:
    SdkHub& hub_;
    bool activated_ = false;
};

}  // namespace sdk::appmetrica
