/*
 * Converts the three reachability states to text and back; the parser compares against
 * ReachabilityName, so both directions share one set of spellings.
 */
#pragma once
// The device's network reachability, named as the platform reports it.
#include <optional>
#include <string_view>

namespace sdk {

enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

constexpr std::string_view ReachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable: return "NotReachable";
        case Reachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case Reachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "?";
}

// The match is exact and case-sensitive, and an unknown or empty name gives nullopt. A state added
// to the enum must also join this list, or its name will not parse.
inline std::optional<Reachability> ParseReachability(std::string_view name) {
    for (auto r : {Reachability::NotReachable, Reachability::ReachableViaCarrierDataNetwork,
                   Reachability::ReachableViaLocalAreaNetwork})
        if (ReachabilityName(r) == name) return r;
    return std::nullopt;
}

}  // namespace sdk
