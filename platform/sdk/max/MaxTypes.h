/*
 * Plain value types passed between MaxSdk and its event handlers, with name functions that turn
 * the enums into text for logs and callback arguments. Handlers receive these structs by const
 * reference, so they must copy what they want to keep.
 */
#pragma once
// Values of the AppLovin MAX SDK's API.
#include <string>
#include <string_view>

namespace sdk::max {

// The numbers are explicit because they are part of the SDK's interface; do not renumber them.
enum class ErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};

// A new code needs a case here too, or it is reported as "?".
constexpr std::string_view ErrorCodeName(ErrorCode c) {
    switch (c) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    }
    return "?";
}

struct ErrorInfo {
    ErrorCode code = ErrorCode::Unspecified;
    std::string message;
};

// MaxSdk fills this anew for each load, show or revenue report. It leaves placement empty and
// revenuePrecision at its default.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // USD
    std::string revenuePrecision = "exact";
};

// Copied from the profile's plan when a rewarded ad is shown, and delivered only if the ad was
// watched to the end.
struct Reward {
    std::string label;
    int amount = 0;
};

// InitializeSdk sends the defaults unchanged; a failed start throws instead of sending false here.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "DE";
};

// Banner and MREC positions.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
using BannerPosition = AdViewPosition;

// Used for log arguments only; the position itself takes effect through AnchorOf.
constexpr std::string_view AdViewPositionName(AdViewPosition p) {
    switch (p) {
        case AdViewPosition::TopLeft: return "TopLeft";
        case AdViewPosition::TopCenter: return "TopCenter";
        case AdViewPosition::TopRight: return "TopRight";
        case AdViewPosition::Centered: return "Centered";
        case AdViewPosition::CenterLeft: return "CenterLeft";
        case AdViewPosition::CenterRight: return "CenterRight";
        case AdViewPosition::BottomLeft: return "BottomLeft";
        case AdViewPosition::BottomCenter: return "BottomCenter";
        case AdViewPosition::BottomRight: return "BottomRight";
    }
    return "?";
}

}  // namespace sdk::max
