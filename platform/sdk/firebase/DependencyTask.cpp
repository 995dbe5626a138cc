/*
 * Lets callbacks wait for a dependency check and runs them on a worker thread that the caller
 * joins. ContinueWith queues a callback while the task is pending; Complete stores the result and
 * runs the queue in order on one worker. Both go through RunAndJoin, which does nothing once Close
 * was called.
 */
#include "sdk/firebase/DependencyTask.h"

#include <exception>

namespace sdk::firebase {

std::string_view DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "?";
}

void WorkerThreads::RunAndJoin(const std::function<void()>& fn) {
    {
        // The lock covers the flag alone and is released before fn runs, so fn may itself call
        // RunAndJoin or Close without deadlock.
        std::lock_guard lock(mutex_);
        if (closed_) return;
    }
    auto body = [&fn, this] {
        try {
            fn();
        } catch (const std::exception& e) {
            if (onError_) onError_(e.what());
        } catch (...) {
            if (onError_) onError_("an exception that is not a std::exception");
        }
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads; the caller waits for the worker anyway, so running it here
    // gives the same order and results.
    body();
#else
    std::thread worker(body);
    worker.join();
#endif
}

void WorkerThreads::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
}

void DependencyTask::ContinueWith(std::function<void(const DependencyTask&)> continuation) {
    {
        std::lock_guard lock(mutex_);
        if (!completed_) {
            continuations_.push_back(std::move(continuation));
            return;
        }
    }
    // mutex_ is released by now: the continuation may call Result, which locks it from the worker
    // while this thread waits in join.
    workers_->RunAndJoin([this, &continuation] { continuation(*this); });
}

bool DependencyTask::IsCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

DependencyStatus DependencyTask::Result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

void DependencyTask::Complete(DependencyStatus result) {
    std::vector<std::function<void(const DependencyTask&)>> continuations;
    {
        // Flag, result and queue change under one lock, so a concurrent ContinueWith either lands
        // in the swapped list or sees completed_ and runs its callback itself. A repeated Complete
        // keeps the first result.
        std::lock_guard lock(mutex_);
        if (completed_) return;
        completed_ = true;
        result_ = result;
        continuations.swap(continuations_);
    }
    if (continuations.empty()) return;
    workers_->RunAndJoin([this, &continuations] {
        for (const auto& c : continuations)
            if (c) c(*this);
    });
}

}  // namespace sdk::firebase
