#pragma once
// The remote-configuration service with its anonymous sign-in. Each asynchronous step reports
// through its callback inside a Tick, after the profile's delay (or never). A fetch made while no
// player is signed in completes with status Failed and an empty configuration; a successful
// fetch carries the profile's values.
#include <functional>
#include <string>

#include "sdk/Event.h"
#include "sdk/Json.h"
#include "sdk/remote/RuntimeConfig.h"

namespace sdk {
class SdkHub;
}

namespace sdk::remote {

struct AsyncResult {
    bool succeeded = true;
    std::string error;  // the failure's description
};

enum class ConfigRequestStatus { None, Failed, Success, Pending };
enum class ConfigOrigin { Default, Cached, Remote };

struct ConfigResponse {
    ConfigRequestStatus requestStatus = ConfigRequestStatus::None;
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    std::string body;  // the fetched JSON text
};

class RemoteConfigService {
public:
    explicit RemoteConfigService(SdkHub& hub) : hub_(hub) {}

    // Initialise the services.
    void InitializeAsync(std::function<void(const AsyncResult&)> onDone);
    bool IsSignedIn() const { return signedIn_; }
    // Fails when the services are not initialised.
    void SignInAnonymouslyAsync(std::function<void(const AsyncResult&)> onDone);

    void SetEnvironmentID(const std::string& environmentId);
    Event<const ConfigResponse&> FetchCompleted;
    void FetchConfigs(const Json& userAttributes, const Json& appAttributes);

    const RuntimeConfig& AppConfig() const { return appConfig_; }

private:
    SdkHub& hub_;
    bool initialized_ = false;
    bool signedIn_ = false;
    RuntimeConfig appConfig_;
};

}  // namespace sdk::remote
