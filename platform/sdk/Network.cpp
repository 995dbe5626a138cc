/*
 * Checks addresses, holds the reachability first taken from the profile, and simulates pings.
 * StartPing settles the outcome at once; a successful ping is completed later by a callback from
 * the hub.
 */
#include "sdk/Network.h"

#include <cctype>

#include "sdk/SdkHub.h"

namespace sdk {

// Accepts exactly four groups of one to three digits, each at most 255. "1.2.3." fails because the
// group after the last dot is empty.
bool IsIpv4Address(const std::string& text) {
    int parts = 0;
    std::size_t i = 0;
    while (i <= text.size()) {
        std::size_t start = i;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i] - '0');
            if (value > 255 || i - start >= 3) return false;
            ++i;
        }
        if (i == start) return false;
        ++parts;
        if (i == text.size()) break;
        if (text[i] != '.') return false;
        ++i;
    }
    return parts == 4;
}

Network::Network(SdkHub& hub) : hub_(hub), reachability_(hub.GetProfile().network.reachability) {}

void Network::SetReachability(Reachability r) {
    reachability_ = r;
    hub_.LogCall("network", "SetReachability", {{"reachability", ReachabilityName(r)}});
}

std::shared_ptr<Ping> Network::StartPing(const std::string& ip) {
    auto ping = std::make_shared<Ping>(ip);
    const auto& plan = hub_.GetProfile().network;
    // The index advances for failing pings too, so both plans are read by the ping's overall
    // number.
    const std::size_t use = pings_++;
    const bool fails = plan.pingFails.At(use) || !IsReachable() || !IsIpv4Address(ip);
    const int ms = plan.pingMs.At(use);
    hub_.LogCall("network", "Ping", {{"ip", ip}, {"willComplete", !fails}});
    if (fails) return ping;
    // Holding the ping weakly lets a caller abandon it by dropping the pointer.
    std::weak_ptr<Ping> weak = ping;
    hub_.PostCallback(ms / 1000.0, "network", "PingDone", {{"ip", ip}, {"timeMs", ms}},
                      [weak, ms] {
                          if (auto p = weak.lock()) {
                              p->done_ = true;
                              p->timeMs_ = ms;
                          }
                      },
                      [weak] { return !weak.expired(); });
    return ping;
}

}  // namespace sdk
