/*
 * Tests the hub's callback queue: work is posted with a delay and runs inside Tick once the clock
 * has reached its due time. The cases cover ordering, posting from within a callback, handlers
 * that throw, and targets that are gone by delivery.
 */
#include "sdk/SdkHub.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SdkTestUtil.h"

namespace {

TEST(SdkHub, CallbacksRunOnlyInsideTickInDueOrderThenFifo) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), {});
    std::vector<std::string> order;
    // Posted first but due last, so order by due time can be told from order of posting. The two
    // posts at 0.1 s tie and run as posted.
    hub.PostCallback(0.5, "test", "late", sdk::Json::object(), [&] { order.push_back("late"); });
    hub.PostCallback(0.1, "test", "first", sdk::Json::object(), [&] { order.push_back("first"); });
    hub.PostCallback(0.1, "test", "second", sdk::Json::object(), [&] { order.push_back("second"); });
    EXPECT_TRUE(order.empty());  // nothing outside Tick

    // Tick takes the absolute time, not a step: after 0.05 and 0.1 the clock reads 0.1.
    hub.Tick(0.05);
    EXPECT_TRUE(order.empty());
    hub.Tick(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    hub.Tick(0.04);  // the clock never goes back
    EXPECT_DOUBLE_EQ(hub.Now(), 0.1);
    hub.Tick(2.0);  // a long frame delivers everything due by then
    EXPECT_EQ(order.back(), "late");
    EXPECT_EQ(sdktest::CountEvents(hub, "test", "first"), 1);
}

TEST(SdkHub, CallbacksQueuedWhileDeliveringWaitForTheNextTick) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), {});
    int chained = 0;
    // The inner post is due at once, yet waits for the next Tick. A callback that keeps reposting
    // itself therefore can't trap a single Tick in an endless loop.
    hub.Post(0, [&] { hub.Post(0, [&] { ++chained; }); });
    hub.Tick(0.0);
    EXPECT_EQ(chained, 0);
    hub.Tick(0.0);
    EXPECT_EQ(chained, 1);
}

TEST(SdkHub, AThrowingHandlerDoesNotStopTheOthers) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), {});
    bool after = false;
    hub.PostCallback(0, "test", "throws", sdk::Json::object(), [] { throw std::runtime_error("handler bug"); });
    hub.PostCallback(0, "test", "after", sdk::Json::object(), [&] { after = true; });
    hub.Tick(0.1);
    EXPECT_TRUE(after);
}

TEST(SdkHub, DeadTargetsDropTheirCallbacksUnlogged) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), {});
    bool ran = false;
    // The last argument is asked at delivery whether the target still lives; false drops both the
    // callback and its log record.
    hub.PostCallback(0, "test", "gone", sdk::Json::object(), [&] { ran = true; }, [] { return false; });
    hub.Tick(0.1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(sdktest::CountEvents(hub, "test", "gone"), 0);
}

}  // namespace
