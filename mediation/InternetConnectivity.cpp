/*
 * Runs one ping probe as a coroutine: CheckInternetConnection stores the limits and starts
 * PingRoutine, which polls for an answer, destroys its object and passes the verdict to the
 * callback.
 */
#include "mediation/InternetConnectivity.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "mediation/MediationSettings.h"
#include "mediation/SdkService.h"
#include "mediation/TestAdsScript.h"
#include "sdk/Network.h"

void InternetConnectivity::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void InternetConnectivity::CheckInternetConnection(float to, int p, std::function<void(bool, int)> action) {
    timeOut = to;
    ping = p;
    if (busy) return;
    busy = true;
    StartCoroutine(PingRoutine(std::move(action)));
}

engine::Routine InternetConnectivity::PingRoutine(std::function<void(bool, int)> action) {
    std::shared_ptr<sdk::Ping> probe;
    // Without a hub the probe stays null, so the loop waits out the time-out and the reported time
    // is -1.
    if (sdk::SdkHub* hub = SdkService::CurrentHub()) probe = hub->Net().StartPing(MediationSettings::Get().pingAddress);
    // tempTime is the real time waited so far: the polls are 0.05 s apart, not a frame apart.
    const double started = engine::Time::unscaledTime();
    for (;;) {
        if ((probe && probe->IsDone()) || tempTime >= timeOut) break;
        co_await engine::WaitForSecondsRealtime{0.05f};
        tempTime = static_cast<float>(engine::Time::unscaledTime() - started);
    }
    busy = false;
    const int time = probe ? probe->Time() : -1;
    TestAdsScript::CheckingPing = static_cast<float>(time);  // shown by the ads test screen
    const bool answered = tempTime < timeOut;
    tempTime = 0;
    engine::Destroy(gameObject());
    // The limit is exclusive: with ping at 130, an answer of 129 ms passes and 130 fails. A
    // negative time fails too.
    if (action) action(answered && time >= 0 && time < ping, time);
}
