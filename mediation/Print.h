#pragma once
// The mediation layer's log: one line per call, items joined by " : ", tag first. Silent unless
// the SDK manager exists and its ShowVerbose switch is on. Never pass keys or tokens here.
#include <string>
#include <vector>

class Print {
public:
    static inline const std::string SDKTag = "SDK Initialization";
    static inline const std::string ADStatusTag = "Ads Status";
    static inline const std::string ADCallTag = "Ads Call";
    static inline const std::string AdsOrder = "AdsOrder";
    static inline const std::string ADCallBackTag = "Ads Server CallBack";
    static inline const std::string GATag = "GA Values";
    static inline const std::string ErrorTag = "Error In";
    static inline const std::string AnalyticsCall = "Analytics Call";
    static inline const std::string NativeAdTag = "NativeAdTag";
    static inline const std::string GDPRTag = "GDPRTAG";

    static void Message(const std::vector<std::string>& items);
    // The line Message would write (empty for no items).
    static std::string Join(const std::vector<std::string>& items);

    static std::string Bool(bool v) { return v ? "True" : "False"; }
};
