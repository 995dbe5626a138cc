#pragma once
// Values of the AdMob SDK's API.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace sdk::admob {

struct AdRequest {
    std::set<std::string> keywords;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Gives the text that BannerView writes to the log for a position; a value outside the enum gives
// "?".
constexpr std::string_view AdPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
    }
    return "?";
}

struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    // This flag, not the dimensions, makes BannerView treat the ad as Mrec, so a 300x250 size
    // built by hand without it still counts as a banner.
    bool mediumRectangle = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, true}; }
    // Only the width adapts: the height stays 50 and the width is taken unchecked, so 400 gives
    // 400x50.
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) { return {width, 50, false}; }
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct AdValue {
    enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
    // One million micros make one unit, so the profile's default of 1000 is 0.001 USD per
    // impression.
    std::int64_t value = 0;  // micro-units of the currency
    std::string currencyCode;
    PrecisionType precision = PrecisionType::Precise;
};

struct AdError {
    int code = 0;
    std::string message;
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
};

// Load error codes: 0 internal, 1 invalid request, 2 network error, 3 no fill.
struct LoadAdError : AdError {
    std::string responseInfo;
    const std::string& GetResponseInfo() const { return responseInfo; }
};

// Show error codes: 0 internal, 1 ad reused, 2 not ready, 3 app not in the foreground, 4 mediation show error.
struct Reward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::Ready;
    std::string description;
    int latencyMillis = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapterStatusMap;
};

}  // namespace sdk::admob
