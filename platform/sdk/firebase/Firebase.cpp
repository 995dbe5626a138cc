/*
 * Runs the dependency check and lets analytics events through according to its result. The posted
 * completion creates app_ on success and then completes the task, whose continuations run on
 * worker threads. Those may read app_ or switch collection while the frame loop logs events, so
 * both fields are guarded by mutex_.
 */
#include "sdk/firebase/Firebase.h"

#include <cstdio>

#include "sdk/SdkHub.h"

namespace sdk::firebase {

Firebase::Firebase(SdkHub& hub) : hub_(hub) {
    // The engine's log is for the frame loop; the event log is safe from any thread.
    workers_ = std::make_shared<WorkerThreads>([&hub](const std::string& what) {
        hub.LogCallback("firebase", "ContinuationThrew", {{"what", what}});
        std::fprintf(stderr, "[error] sdk: a Firebase continuation threw on its worker thread: %s\n", what.c_str());
    });
}

// Closed explicitly because tasks still held by callers share workers_, so dropping this pointer
// might not join the threads. The error handler also refers to the hub, which must outlive them.
Firebase::~Firebase() { workers_->Close(); }

std::shared_ptr<DependencyTask> Firebase::CheckAndFixDependenciesAsync() {
    const StepPlan& step = hub_.GetProfile().firebase;
    hub_.LogCall("firebase", "CheckAndFixDependenciesAsync");
    auto task = std::make_shared<DependencyTask>(workers_);
    // The caller gets a task that stays incomplete, and its continuations do not run.
    if (step.outcome == Outcome::Never) return task;
    const DependencyStatus result =
        step.outcome == Outcome::Success ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // The SDK keeps the task alive until it completes: callers often keep only the continuation.
    hub_.PostCallback(step.delay, "firebase", "CheckAndFixDependenciesAsync.Completed",
                      {{"result", DependencyStatusName(result)}}, [this, task, result] {
                          // app_ is set before the task completes, so a continuation that sees
                          // Available also finds a default instance. Later checks keep the first
                          // one.
                          if (result == DependencyStatus::Available) {
                              std::lock_guard lock(mutex_);
                              if (!app_) app_ = std::make_shared<const FirebaseApp>();
                          }
                          task->Complete(result);
                      });
    return task;
}

std::shared_ptr<const FirebaseApp> Firebase::DefaultInstance() {
    std::lock_guard lock(mutex_);
    return app_;
}

void Firebase::SetAnalyticsCollectionEnabled(bool on) {
    {
        std::lock_guard lock(mutex_);
        collectionEnabled_ = on;
    }
    hub_.LogCall("firebase", "SetAnalyticsCollectionEnabled", {{"on", on}});
}

void Firebase::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    Json params = Json::object();
    // Visiting keeps each value's type, so 5 is logged as a number and "5" as text. For a repeated
    // name the last value wins.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    bool ready = false;
    bool collecting = false;
    {
        std::lock_guard lock(mutex_);
        ready = app_ != nullptr;
        collecting = collectionEnabled_;
    }
    // When both conditions fail, the missing initialisation is the reason logged.
    if (!ready || !collecting) {
        hub_.LogCall("firebase", "LogEvent",
                     {{"name", name},
                      {"params", params},
                      {"dropped", ready ? "analytics collection is off" : "Firebase is not initialized"}});
        return;
    }
    hub_.LogCall("firebase", "LogEvent", {{"name", name}});
    hub_.LogAnalytics("firebase", name, std::move(params));
}

}  // namespace sdk::firebase
