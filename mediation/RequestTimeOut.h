#pragma once
// The time-out of one ad request: counts game time down and runs its callbacks once, then
// destroys its own object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class RequestTimeOut : public engine::Component {
public:
    float TimeOut = 0;
    bool StartTime = false;
    std::vector<std::function<void()>> TimerFinished;

    void Awake() override;
    void Update() override;

    void StartTimer(int _to, std::function<void()> finishedCallBack);
    void DestroyThisTimer();
};
