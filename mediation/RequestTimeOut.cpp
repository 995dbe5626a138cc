/*
 * Counts down in Update and, once time is up, runs the caller's callback before the one that
 * destroys this object.
 */
#include "mediation/RequestTimeOut.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

void RequestTimeOut::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void RequestTimeOut::StartTimer(int _to, std::function<void()> finishedCallBack) {
    TimeOut = static_cast<float>(_to);
    StartTime = true;
    TimerFinished.push_back(std::move(finishedCallBack));
    TimerFinished.push_back([this] { DestroyThisTimer(); });
}

void RequestTimeOut::Update() {
    if (!StartTime) return;
    TimeOut -= engine::Time::deltaTime();
    if (TimeOut > 0) return;
    StartTime = false;
    // The list is moved out so that a callback calling StartTimer cannot change the vector being
    // walked.
    auto callbacks = std::move(TimerFinished);
    TimerFinished.clear();
    for (auto& cb : callbacks)
        if (cb) cb();
}

void RequestTimeOut::DestroyThisTimer() { engine::Destroy(gameObject()); }
