/*
 * Starts Firebase once and hands the result from its worker thread to the rest of the game.
 * ConfigFireBase starts the dependency check; its continuation fills the shared State and then the
 * SDK manager's status cell. Shared pointers keep both alive, so the continuation works without
 * the component.
 */
#include "analytics/FAnalytics.h"

#include <exception>

#include "engine/core/Log.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"

engine::Ref<FAnalytics> FAnalytics::Instance;

void FAnalytics::Awake() {
    // Later instances are neither recorded nor destroyed.
    if (!Instance) Instance = this;
}

std::shared_ptr<const sdk::firebase::FirebaseApp> FAnalytics::app() const {
    // The worker assigns app under the same mutex; copying a shared_ptr while it is being assigned
    // would be a data race.
    std::lock_guard lock(state_->appMutex);
    return state_->app;
}

void FAnalytics::ConfigFireBase() {
    if (started_) return;
    // Set before the outcome is known, so a failed start is not tried again.
    started_ = true;
    using sdk::firebase::DependencyStatus;
    // The cell outlives the manager, so the worker never reaches a destroyed component.
    std::shared_ptr<StatusCell::Cell> status;
    if (SDKManager* manager = SDKManager::Instance.get()) {
        // InProgress must be stored before the check starts; stored later, it could overwrite the
        // worker's result and leave the status unfinished.
        manager->FirebaseInitialized = InitializationProcess::InProgress;
        status = manager->FirebaseInitialized.Share();
    }
    sdk::SdkHub* hub = SdkService::CurrentHub();
    auto fail = [status](const std::string& why) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " + why);
        if (status) status->store(InitializationProcess::Failed, std::memory_order_release);
    };
    if (!hub) return fail("no SDK service");
    try {
        sdk::firebase::Firebase* firebase = &hub->Firebase();  // joins its workers before it goes
        auto task = firebase->CheckAndFixDependenciesAsync();
        task->ContinueWith([state = state_, status, firebase](const sdk::firebase::DependencyTask& t) {
            // Worker thread: only the shared state, the status cell and Firebase's thread-safe calls.
            const DependencyStatus result = t.Result();
            state->dependencyStatus.store(result);
            if (result == DependencyStatus::Available) {
                {
                    std::lock_guard lock(state->appMutex);
                    state->app = firebase->DefaultInstance();
                }
                firebase->SetAnalyticsCollectionEnabled(true);
                state->firebaseInitialized.store(true);
                // Comes last: a reader that sees Successfull through an acquire load also sees app
                // and firebaseInitialized set.
                if (status) status->store(InitializationProcess::Successfull, std::memory_order_release);
            } else {
                engine::Log::Error("Could not resolve all Firebase dependencies: " +
                                   std::string(sdk::firebase::DependencyStatusName(result)));
                if (status) status->store(InitializationProcess::Failed, std::memory_order_release);
            }
        });
    } catch (const std::exception& e) {
        fail(e.what());
    }
}
