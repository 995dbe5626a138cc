/*
 * Gives four enums their names for the log, with Name overloads that use the enum value as an
 * array index.
 */
#pragma once
// Values of the GameAnalytics SDK's API.
#include <string_view>

namespace sdk::ga {

// The values must run from 0 without gaps, in the order of the matching names array. A new
// enumerator needs its name added at the same position.
enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class GAAdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };
enum class GAErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

// Fail is 3 and so reads names[3]. The index is not checked, so the value must be a declared
// enumerator; this holds for the other overloads too.
constexpr std::string_view Name(GAProgressionStatus s) {
    constexpr std::string_view names[] = {"Undefined", "Start", "Complete", "Fail"};
    return names[static_cast<int>(s)];
}
constexpr std::string_view Name(GAAdAction a) {
    constexpr std::string_view names[] = {"Undefined", "Clicked", "Show", "FailedShow", "RewardReceived", "Request", "Loaded"};
    return names[static_cast<int>(a)];
}
constexpr std::string_view Name(GAAdType t) {
    constexpr std::string_view names[] = {"Undefined", "Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
    return names[static_cast<int>(t)];
}
constexpr std::string_view Name(GAErrorSeverity s) {
    constexpr std::string_view names[] = {"Undefined", "Debug", "Info", "Warning", "Error", "Critical"};
    return names[static_cast<int>(s)];
}

}  // namespace sdk::ga
