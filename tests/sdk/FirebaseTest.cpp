/*
 * Exercises the asynchronous dependency check and the event logging that depends on it. Two clocks
 * are involved: the hub's own clock, moved by RunFor, decides when the check completes, while
 * continuations run on a worker thread in real time. The tests therefore first advance the hub and
 * then wait on an atomic flag that the continuation sets. Other cases cover a failed check, one
 * that stays silent, and a continuation that throws.
 */
#include "sdk/firebase/Firebase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "SdkTestUtil.h"

namespace {

using namespace sdk::firebase;

// The continuation runs on a worker: the test waits for it without ticking.
bool WaitFor(const std::atomic<bool>& flag) {
    // Polls for at most 500 × 10 ms, about five seconds, so a missing continuation fails the test
    // instead of hanging it. The flag is read once more at the end to give the result.
    for (int i = 0; i < 500 && !flag.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return flag.load();
}

TEST(Firebase, DependencyCheckCompletesOnAnotherThreadAfterItsDelay) {
    sdk::SdkHub hub(sdktest::ProfileFrom(R"({"firebase": {"dependencyCheck": {"delay": 0.5}}})"), "");
    std::atomic<bool> done{false};
    std::atomic<bool> available{false};
    std::thread::id worker;
    auto task = hub.Firebase().CheckAndFixDependenciesAsync();
    task->ContinueWith([&](const DependencyTask& t) {
        worker = std::this_thread::get_id();
        available = t.Result() == DependencyStatus::Available;
        hub.Firebase().SetAnalyticsCollectionEnabled(true);  // as the starter does, from the worker
        // Must stay the last statement: worker is a plain variable, and the test thread may read
        // it only after it has seen this atomic store.
        done = true;
    });
    // 0.4 s is short of the 0.5 s delay. The real sleep that follows gives a worker started too
    // early the time to show itself; the next 0.2 s brings the hub's clock to 0.6 s, past the
    // delay.
    sdktest::RunFor(hub, 0.4);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());  // not before its delay has passed on the hub's clock
    sdktest::RunFor(hub, 0.2);
    ASSERT_TRUE(WaitFor(done));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_TRUE(available.load());
    EXPECT_TRUE(hub.Firebase().DefaultInstance());

    // A continuation added after completion still runs on a worker.
    std::atomic<bool> late{false};
    std::thread::id lateWorker;
    task->ContinueWith([&](const DependencyTask&) {
        lateWorker = std::this_thread::get_id();
        late = true;
    });
    ASSERT_TRUE(WaitFor(late));
    EXPECT_NE(lateWorker, std::this_thread::get_id());
}

TEST(Firebase, FailedOrSilentChecksAndTheEventsTheyDrop) {
    sdk::SdkHub failing(sdktest::ProfileFrom(R"({"firebase": {"dependencyCheck": "failure"}})"), "");
    std::atomic<bool> done{false};
    // Starts as Available so that the expected UnavailableOther can only come from the
    // continuation.
    std::atomic<DependencyStatus> result{DependencyStatus::Available};
    failing.Firebase().CheckAndFixDependenciesAsync()->ContinueWith([&](const DependencyTask& t) {
        result = t.Result();
        done = true;
    });
    sdktest::RunFor(failing, 1);
    ASSERT_TRUE(WaitFor(done));
    EXPECT_EQ(result.load(), DependencyStatus::UnavailableOther);
    failing.Firebase().LogEvent("ad_impression", {{"value", 0.5}});
    EXPECT_TRUE(failing.AnalyticsEvents().empty());  // Firebase never started

    // Never completing: the continuation never runs, and the hub still shuts down cleanly.
    auto silent = std::make_unique<sdk::SdkHub>(sdktest::ProfileFrom(R"({"firebase": {"dependencyCheck": "never"}})"), "");
    std::atomic<bool> ran{false};
    silent->Firebase().CheckAndFixDependenciesAsync()->ContinueWith([&](const DependencyTask&) { ran = true; });
    sdktest::RunFor(*silent, 5);
    // Destroying the hub must not run the pending continuation. Doing it here also keeps ran alive
    // throughout, since ran is declared after the hub and would otherwise be destroyed before it.
    silent.reset();
    EXPECT_FALSE(ran.load());
}

TEST(Firebase, LogsEventsWithParametersInOrder) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    std::atomic<bool> done{false};
    hub.Firebase().CheckAndFixDependenciesAsync()->ContinueWith([&](const DependencyTask&) { done = true; });
    sdktest::RunFor(hub, 1);
    // Events logged before the check has succeeded are dropped, as the failing case above shows,
    // so the test waits before logging.
    ASSERT_TRUE(WaitFor(done));
    hub.Firebase().LogEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.25}, {"count", 3}});
    auto events = hub.AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].service, "firebase");
    EXPECT_EQ(events[0].params.dump(), R"({"ad_platform":"AppLovin","value":0.25,"count":3})");
}

}  // namespace

namespace {

TEST(Firebase, AThrowingContinuationIsRecordedNotFatal) {
    sdk::SdkHub hub(sdk::Profile::Defaults(), "");
    // An exception that leaves a thread's function ends the whole process, so this test can pass
    // only if the throw is caught on the worker and turned into a record.
    hub.Firebase().CheckAndFixDependenciesAsync()->ContinueWith(
        [](const sdk::firebase::DependencyTask&) { throw std::runtime_error("bug in the continuation"); });
    sdktest::RunFor(hub, 1);
    // The continuation sets no flag here, so the recorded event itself is polled, with the same
    // five-second limit as WaitFor.
    for (int i = 0; i < 500 && sdktest::CountEvents(hub, "firebase", "ContinuationThrew") == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(sdktest::CountEvents(hub, "firebase", "ContinuationThrew"), 1);
}

}  // namespace
