#pragma once
// Adjust attribution: events and ad-revenue records. The app token and event tokens are never
// logged. Records before a successful InitSdk are dropped.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {
class SdkHub;
}

namespace sdk::adjust {

enum class AdjustLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };
enum class AdjustEnvironment { Sandbox, Production };

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
};

struct AdjustEvent {
    std::string eventToken;
    std::optional<double> revenue;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

struct AdjustAdRevenue {
    explicit AdjustAdRevenue(std::string adSource) : source(std::move(adSource)) {}
    std::string source;  // e.g. "admob_sdk", "applovin_max_sdk"
    std::optional<double> revenue;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    std::optional<int> adImpressionsCount;
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

class Adjust {
public:
    explicit Adjust(SdkHub& hub) : hub_(hub) {}

    // Throws SdkException without an app token or when the profile says the start fails.
    void InitSdk(const AdjustConfig& config);
    bool IsInitialized() const { return initialized_; }
    // The log level of the SDK's settings component.
    void SetLogLevel(AdjustLogLevel level);
    AdjustLogLevel LogLevel() const { return logLevel_; }

    void TrackEvent(const AdjustEvent& event);
    void TrackAdRevenue(const AdjustAdRevenue& adRevenue);

private:
    SdkHub& hub_;
    bool initialized_ = false;
    AdjustLogLevel logLevel_ = AdjustLogLevel::Info;
};

}  // namespace sdk::adjust
