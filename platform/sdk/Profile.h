#pragma once
// How the SDK stand-ins behave in one run: outcomes and delays of every start-up step, fill and
// revenue per network and format, remote values, connectivity, consent and the Android bridge.
// Loaded from JSON (content/sdk/default.json documents every field); absent fields keep the
// defaults below, under which everything succeeds quickly and every ad fills.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/AdFormat.h"
#include "sdk/Json.h"
#include "sdk/Reachability.h"
#include "sdk/ump/ConsentTypes.h"

namespace sdk {

// A profile that cannot be used; the message names the file and the field.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Outcome { Success, Failure, Never };

// How one step of an SDK ends, and how long after the call.
struct StepPlan {
    Outcome outcome = Outcome::Success;
    double delay = 0.2;  // seconds of real time
    std::string error;   // failure text; empty: a stock text

    bool operator==(const StepPlan&) const = default;
};

// One value per use (the n-th load, show, ping); uses past the end repeat the last value,
// so [false, false, true] means "fail twice, then fill".
template <class T>
struct Plan {
    std::vector<T> values;
    T At(std::size_t use) const { return values.empty() ? T{} : values[std::min(use, values.size() - 1)]; }
    bool operator==(const Plan&) const = default;
};

struct AdFormatPlan {
    Plan<bool> fill{{true}};
    double loadLatency = 0.3;          // seconds from the load call to its result
    Plan<bool> showFailure{{false}};   // full-screen formats
    Plan<bool> watchedToEnd{{true}};   // rewarded: false means closed early, no reward
    bool canShow = true;               // AdMob full-screen: a loaded ad that reports it cannot be shown
    std::int64_t paidMicros = 1000;    // value of one impression
    std::string currency = "USD";      // AdMob paid events; MAX reports USD
    std::string networkName = "AppLovin";  // MAX: the network that served the ad
    std::string rewardLabel = "Reward";
    double rewardAmount = 1;
    double retryAfterFailure = 30;     // MAX banners reload by themselves after a failed load; 0: never

    bool operator==(const AdFormatPlan&) const = default;
};

struct AdNetworkPlan {
    StepPlan startup{Outcome::Success, 0.3, {}};
    std::array<AdFormatPlan, kAdFormatCount> formats;
    const AdFormatPlan& Format(AdFormat f) const { return formats[static_cast<std::size_t>(f)]; }
    AdFormatPlan& Format(AdFormat f) { return formats[static_cast<std::size_t>(f)]; }

    bool operator==(const AdNetworkPlan&) const = default;
};

struct GameAnalyticsPlan {
    StepPlan startup{Outcome::Success, 0, {}};        // Initialize is synchronous: success or failure
    std::optional<double> remoteConfigsReadyAfter = 1.5;  // seconds after Initialize; none: never ready
    std::vector<std::pair<std::string, std::string>> remoteConfigs;  // key -> text

    bool operator==(const GameAnalyticsPlan&) const = default;
};

struct RemoteConfigPlan {
    StepPlan initialize{Outcome::Success, 0.2, {}};
    StepPlan signIn{Outcome::Success, 0.2, {}};
    StepPlan fetch{Outcome::Success, 0.4, {}};
    Json values = Json::object();  // key -> bool, int, float, text or JSON

    bool operator==(const RemoteConfigPlan&) const = default;
};

struct ConsentPlan {
    StepPlan update{Outcome::Success, 0.3, {}};
    StepPlan load{Outcome::Success, 0.3, {}};
    StepPlan show{Outcome::Success, 1.0, {}};  // delay: how long the user looks at the form
    ump::ConsentStatus status = ump::ConsentStatus::NotRequired;  // reported after an update
    bool formAvailable = false;
    ump::ConsentStatus statusAfterShow = ump::ConsentStatus::Obtained;

    bool operator==(const ConsentPlan&) const = default;
};

struct NetworkPlan {
    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
    Plan<int> pingMs{{30}};
    Plan<bool> pingFails{{false}};  // a failed ping never completes

    bool operator==(const NetworkPlan&) const = default;
};

struct AndroidPlan {
    bool available = true;  // false: every bridge call throws
    std::string advertisingId = "5b0f6c1e-3a44-4c2b-9d3e-7f21a8c90e17";
    bool advertisingIdFails = false;  // no Google Play services
    double settingsReturnAfter = 1.0;  // seconds the player spends in a settings screen
    bool settingsRestoreNetwork = false;  // coming back from the Wi-Fi settings reconnects

    bool operator==(const AndroidPlan&) const = default;
};

struct OverlayPlan {
    double adDuration = 1.0;  // seconds a full-screen ad stays up headless
    bool pauseAppDuringFullscreen = true;  // a full-screen ad sends the app to the background

    bool operator==(const OverlayPlan&) const = default;
};

struct Profile {
    std::string source = "<built-in defaults>";
    AdNetworkPlan admob;
    AdNetworkPlan max;
    GameAnalyticsPlan gameAnalytics;
    StepPlan firebase{Outcome::Success, 0.2, {}};  // the dependency check
    StepPlan appMetrica{Outcome::Success, 0, {}};  // Activate: success or failure
    StepPlan adjust{Outcome::Success, 0, {}};      // InitSdk: success or failure
    RemoteConfigPlan remoteConfig;
    ConsentPlan consent;
    NetworkPlan network;
    AndroidPlan android;
    OverlayPlan overlays;

    static Profile Defaults();
    // Throw ProfileError naming the file and the field.
    static Profile Load(const std::filesystem::path& file);
    static Profile Parse(std::string_view text, const std::string& source);

    bool operator==(const Profile&) const = default;
};

std::string_view OutcomeName(Outcome o);

}  // namespace sdk
