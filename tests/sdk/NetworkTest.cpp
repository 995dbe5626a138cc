/*
 * Checks that pings finish on the hub's clock after their configured time, and that lost, named or
 * offline ones stay pending.
 */
#include "sdk/Network.h"

#include <gtest/gtest.h>

#include "SdkTestUtil.h"

namespace {

TEST(Ping, CompletesAfterItsTimeOrNever) {
    // Successive pings take successive entries. The fourth is not marked as failing, so only its
    // host name can keep it from completing.
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"network": {"pingMs": [40, 300], "pingFails": [false, false, true, false]}})"), "");
    auto fast = hub.Net().StartPing("8.8.8.8");
    auto slow = hub.Net().StartPing("8.8.8.8");
    auto lost = hub.Net().StartPing("8.8.8.8");
    auto named = hub.Net().StartPing("dns.google");  // the probe takes addresses only
    EXPECT_FALSE(fast->IsDone());
    EXPECT_EQ(fast->Time(), -1);
    // 100 ms have passed: more than 40, less than 300.
    sdktest::RunFor(hub, 0.1);
    EXPECT_TRUE(fast->IsDone());
    EXPECT_EQ(fast->Time(), 40);
    EXPECT_FALSE(slow->IsDone());
    sdktest::RunFor(hub, 5);
    EXPECT_EQ(slow->Time(), 300);
    EXPECT_FALSE(lost->IsDone());
    EXPECT_FALSE(named->IsDone());

    hub.Net().SetReachability(sdk::Reachability::NotReachable);
    auto offline = hub.Net().StartPing("8.8.8.8");
    sdktest::RunFor(hub, 5);
    EXPECT_FALSE(offline->IsDone());
}

}  // namespace
