#pragma once
// One ping to an IPv4 address, polled like the platform's ping object: IsDone() turns true when
// the reply arrives (inside a Tick); Time() is the round trip in milliseconds, -1 until then.
// A ping that fails (no network, a failing profile, a host name instead of an address) never
// completes; callers bound their wait with their own time-out.
#include <string>

namespace sdk {

class Ping {
public:
    explicit Ping(std::string ip) : ip_(std::move(ip)) {}
    bool IsDone() const { return done_; }
    int Time() const { return done_ ? timeMs_ : -1; }
    const std::string& Ip() const { return ip_; }

private:
    friend class Network;
    std::string ip_;
    bool done_ = false;
    int timeMs_ = -1;
};

}  // namespace sdk
