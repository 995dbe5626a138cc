/*
 * Turns enum values into text by using the number as an index into a name table, so each table
 * must keep its enum's order.
 */
#include "mediation/MediationEnums.h"

namespace {

// N is deduced from the table's length: for AdCallBack, 2 gives "Failed" and 7 gives "7".
template <std::size_t N>
std::string Pick(const char* const (&names)[N], int v) {
    if (v >= 0 && static_cast<std::size_t>(v) < N) return names[v];
    return std::to_string(v);
}

}  // namespace

std::string Name(InitializationProcess v) {
    static const char* const names[] = {"None", "InProgress", "Successfull", "Failed"};
    return Pick(names, static_cast<int>(v));
}

std::string Name(AdCallBack v) {
    static const char* const names[] = {"None", "Loaded", "Failed", "TimeOut"};
    return Pick(names, static_cast<int>(v));
}

std::string Name(AdFormat v) {
    static const char* const names[] = {"AppOpen", "Banner", "SqaureBanner", "Interstitial", "Rewarded", "NativeAd"};
    return Pick(names, static_cast<int>(v));
}

std::string Name(MissionOverValue v) {
    static const char* const names[] = {"win", "lose", "leave"};
    return Pick(names, static_cast<int>(v));
}
