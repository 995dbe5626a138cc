#pragma once
// Firebase: the dependency check and Analytics. Only these calls are safe from the dependency
// check's worker thread: DefaultInstance, SetAnalyticsCollectionEnabled and the task's own.
// Analytics events are dropped until the dependencies are available and while collection is off.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "sdk/firebase/DependencyTask.h"

namespace sdk {
class SdkHub;
}

namespace sdk::firebase {

struct FirebaseApp {
    std::string name = "[DEFAULT]";
};

struct Parameter {
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class Firebase {
public:
    explicit Firebase(SdkHub& hub);
    ~Firebase();  // joins the worker threads

    std::shared_ptr<DependencyTask> CheckAndFixDependenciesAsync();
    // Null until a dependency check has reported Available.
    std::shared_ptr<const FirebaseApp> DefaultInstance();
    void SetAnalyticsCollectionEnabled(bool on);

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters = {});

private:
    SdkHub& hub_;
    std::shared_ptr<WorkerThreads> workers_;
    std::mutex mutex_;
    std::shared_ptr<const FirebaseApp> app_;
    bool collectionEnabled_ = true;
};

}  // namespace sdk::firebase
