#pragma once
// One ping probe: pings a public host and reports whether the answer came under the threshold,
// or false once its time-out has passed. Destroys its own object when done.
#include <functional>
#include <memory>

#include "engine/core/Component.h"

class InternetConnectivity : public engine::Component {
public:

    float timeOut = 1.0f;
    int ping = 130;
    float tempTime = 0;
    bool busy = false;

    void Awake() override;
    // action(answer under ping ms, ping ms); ignored while a ping of this probe is running.
    void CheckInternetConnection(float to, int p, std::function<void(bool, int)> action);

private:
    engine::Routine PingRoutine(std::function<void(bool, int)> action);
};
