#pragma once
// GameAnalytics: events, remote configs and its MAX impression integration. The game key and
// secret key come from the client set-up (SetGameKeys) and are never logged. Events sent before
// a successful Initialize are dropped, as the SDK does. Remote configs become ready the profile's
// delay after Initialize, raising OnRemoteConfigsUpdatedEvent.
#include <string>

#include "sdk/Event.h"
#include "sdk/Json.h"
#include "sdk/ga/GATypes.h"

namespace sdk {
class SdkHub;
}

namespace sdk::ga {

class GameAnalytics {
public:
    explicit GameAnalytics(SdkHub& hub) : hub_(hub) {}

    void SetGameKeys(const std::string& gameKey, const std::string& secretKey);
    // Throws SdkException without keys or when the profile says the start fails.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    // From now on every MAX revenue event is also reported as a GameAnalytics impression.
    void SubscribeMaxImpressions();

    void SetInfoLogBuild(bool on);
    void SetInfoLogEditor(bool on);
    void SetVerboseLogBuild(bool on);
    bool InfoLogBuild() const { return infoLogBuild_; }
    bool InfoLogEditor() const { return infoLogEditor_; }
    bool VerboseLogBuild() const { return verboseLogBuild_; }

    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = {}, const std::string& progression03 = {});
    void NewAdEvent(GAAdAction action, GAAdType type, const std::string& adSdkName, const std::string& adPlacement);
    void NewErrorEvent(GAErrorSeverity severity, const std::string& message);
    void NewDesignEvent(const std::string& eventName);
    void NewDesignEvent(const std::string& eventName, const Json& customFields);
    void NewDesignEvent(const std::string& eventName, float value);
    void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType, const std::string& itemId,
                          const std::string& cartType);

    Event<> OnRemoteConfigsUpdatedEvent;
    // Raises OnRemoteConfigsUpdatedEvent now, as the SDK's own notification does.
    void RemoteConfigsUpdated();
    bool IsRemoteConfigsReady() const { return remoteConfigsReady_; }
    // The value as text; defaultValue while the configs are not ready or the key is absent.
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const;

private:
    void Send(const char* kind, Json params);

    SdkHub& hub_;
    std::string gameKey_;
    std::string secretKey_;
    bool initialized_ = false;
    bool remoteConfigsReady_ = false;
    bool maxSubscribed_ = false;
    bool infoLogBuild_ = false;
    bool infoLogEditor_ = false;
    bool verboseLogBuild_ = false;
};

}  // namespace sdk::ga
