/*
 * Plain values exchanged between callers, ConsentInformation and ConsentForm, with a conversion of
 * the consent status to text and back.
 */
#pragma once
// Values of the consent SDK's API.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ump {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

constexpr std::string_view ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "?";
}

// Compares against ConsentStatusName, so the match is exact: "Required" parses, "required" gives
// nullopt. A new status has to join this list as well as the switch above, or its name will not
// parse.
inline std::optional<ConsentStatus> ParseConsentStatus(std::string_view name) {
    for (auto s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (ConsentStatusName(s) == name) return s;
    return std::nullopt;
}

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    // While this is empty, Update ignores debugGeography.
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

}  // namespace sdk::ump
