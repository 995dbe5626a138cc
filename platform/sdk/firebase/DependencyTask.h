#pragma once
// The task Firebase's dependency check returns. As on the device, its continuation runs on a
// worker thread, never on the frame loop: whatever it writes, the frame loop must read safely.
// The check completes inside a Tick (the profile's delay after the call, in game time); the
// continuation then runs on its own thread and the frame loop joins it before going on, so the
// frame at which its writes are seen never depends on thread timing. A continuation added after
// completion runs at once on a new thread, joined the same way.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sdk::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus s);

// Runs a function on a thread of its own and joins it before returning; after Close, nothing runs.
// A function that throws is reported to onError (from its thread) instead of ending the process.
class WorkerThreads {
public:
    explicit WorkerThreads(std::function<void(const std::string&)> onError) : onError_(std::move(onError)) {}
    ~WorkerThreads() { Close(); }
    void RunAndJoin(const std::function<void()>& fn);
    void Close();

private:
    std::function<void(const std::string&)> onError_;
    std::mutex mutex_;
    bool closed_ = false;
};

class DependencyTask : public std::enable_shared_from_this<DependencyTask> {
public:
    explicit DependencyTask(std::shared_ptr<WorkerThreads> workers) : workers_(std::move(workers)) {}

    void ContinueWith(std::function<void(const DependencyTask&)> continuation);
    bool IsCompleted() const;
    DependencyStatus Result() const;  // UnavailableOther until completed

    // Called by the stand-in, on the frame loop.
    void Complete(DependencyStatus result);

private:
    std::shared_ptr<WorkerThreads> workers_;
    mutable std::mutex mutex_;
    bool completed_ = false;
    DependencyStatus result_ = DependencyStatus::UnavailableOther;
    std::vector<std::function<void(const DependencyTask&)>> continuations_;
};

}  // namespace sdk::firebase
