// Firebase start: the dependency check finishes on a worker thread; the SDK manager's status is
// read on the frame loop.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AnalyticsTestUtil.h"
#include "analytics/FAnalytics.h"
#include "engine/core/Log.h"
#include "mediation/SDKManager.h"

namespace {

using analyticstest::AnalyticsWorld;

// Steps frames until the status is done (the worker needs wall time too).
InitializationProcess StepUntilDone(AnalyticsWorld& a, SDKManager& manager) {
    for (int i = 0; i < 600 && !IsDone(manager.FirebaseInitialized); ++i) {
        a.w.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return manager.FirebaseInitialized;
}

int CountCalls(AnalyticsWorld& a) {
    int n = 0;
    for (auto& e : a.hub().Events())
        if (e.sdk == "firebase" && e.name == "CheckAndFixDependenciesAsync") ++n;
    return n;
}

struct FirebaseCase {
    const char* profile;
    InitializationProcess status;
    bool initialized;
};

TEST(FAnalytics, DependencyCheckReportsIntoTheSdkManagerFromItsWorker) {
    const FirebaseCase cases[] = {
        {R"({"firebase": {"dependencyCheck": {"outcome": "success", "delay": 0.3}}})", InitializationProcess::Successfull, true},
        {R"({"firebase": {"dependencyCheck": {"outcome": "failure", "delay": 0.3}}})", InitializationProcess::Failed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        AnalyticsWorld a(c.profile);
        engine::GameObject* obj = a.w->CreateObject("Mediation");
        auto* manager = obj->AddComponent<SDKManager>();
        auto* firebase = obj->AddComponent<FAnalytics>();
        manager->FirebaseManager = firebase;
        ASSERT_EQ(FAnalytics::Instance.get(), firebase);

        manager->FirebaseManager->CallMethod("ConfigFireBase");  // as the start-up calls it
        EXPECT_EQ(manager->FirebaseInitialized.load(), InitializationProcess::InProgress);
        a.w.Step(5);  // well before the check's delay
        EXPECT_EQ(manager->FirebaseInitialized.load(), InitializationProcess::InProgress);

        EXPECT_EQ(StepUntilDone(a, *manager), c.status);
        EXPECT_EQ(firebase->firebaseInitialized(), c.initialized);
        EXPECT_EQ(static_cast<bool>(firebase->app()), c.initialized);
        EXPECT_EQ(engine::Log::CapturedContains("Could not resolve all Firebase dependencies: UnavailableOther"),
                  !c.initialized);
        // A failed check is no analytics error event.
        for (auto& r : a.hub().AnalyticsEvents()) EXPECT_NE(r.event, "all_try_catch_erros");

        // Firebase takes events only once it has started.
        a.hub().Firebase().LogEvent("probe", {{"n", 1}});
        EXPECT_EQ(a.Of("firebase").size(), c.initialized ? 1u : 0u);
    }
}

TEST(FAnalytics, ManagerGoneBeforeTheWorkerFinishesIsSafe) {
    AnalyticsWorld a(R"({"firebase": {"dependencyCheck": {"outcome": "success", "delay": 0.2}}})");
    engine::GameObject* obj = a.w->CreateObject("Mediation");
    obj->AddComponent<SDKManager>();
    auto* firebase = obj->AddComponent<FAnalytics>();
    engine::Ref<FAnalytics> ref(firebase);
    firebase->ConfigFireBase();
    firebase->ConfigFireBase();  // runs once
    EXPECT_EQ(CountCalls(a), 1);
    a.w->DestroyImmediate(obj);  // the worker now writes into state nobody owns but itself
    a.w.StepSeconds(0.5);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(ref);
}

}  // namespace
