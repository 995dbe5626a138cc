#pragma once
// The device's connectivity as the SDKs see it: reachability (settable for tests; ad loads and
// pings fail without a network) and the ping probe.
#include <cstddef>
#include <memory>
#include <string>

#include "sdk/Ping.h"
#include "sdk/Reachability.h"

namespace sdk {

class SdkHub;

class Network {
public:
    explicit Network(SdkHub& hub);

    Reachability GetReachability() const { return reachability_; }
    bool IsReachable() const { return reachability_ != Reachability::NotReachable; }
    void SetReachability(Reachability r);

    std::shared_ptr<Ping> StartPing(const std::string& ip);

private:
    SdkHub& hub_;
    Reachability reachability_;
    std::size_t pings_ = 0;
};

bool IsIpv4Address(const std::string& text);

}  // namespace sdk
