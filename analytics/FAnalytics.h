#pragma once
// Starts Firebase for the SDK manager: checks Firebase's dependencies and switches analytics
// collection on. The check completes on a worker thread, which writes only the shared state below
// and the SDK manager's Firebase status (an atomic cell the frame loop polls).
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/firebase/DependencyTask.h"
#include "sdk/firebase/Firebase.h"

class FAnalytics : public engine::Component {
public:
    static engine::Ref<FAnalytics> Instance;  // the first instance created

    std::string UserID = "TestUser";  // sent to no service

    void Awake() override;

    // Called once by the SDK manager's start-up, which then waits on its FirebaseInitialized.
    void ConfigFireBase();

    // Written by the worker thread, read anywhere.
    sdk::firebase::DependencyStatus dependencyStatus() const { return state_->dependencyStatus.load(); }
    bool firebaseInitialized() const { return state_->firebaseInitialized.load(); }
    std::shared_ptr<const sdk::firebase::FirebaseApp> app() const;

private:
    // Outlives this component: the worker may still be finishing when it is destroyed.
    struct State {
        std::atomic<sdk::firebase::DependencyStatus> dependencyStatus{sdk::firebase::DependencyStatus::UnavailableOther};
        std::atomic<bool> firebaseInitialized{false};
        mutable std::mutex appMutex;
        std::shared_ptr<const sdk::firebase::FirebaseApp> app;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool started_ = false;
};
