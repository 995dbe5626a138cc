/*
 * Adds up frame time while there is no input and asks AdsManager for an interstitial once per idle
 * period.
 */
#include "mediation/NoActivityAdScript.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "mediation/AdsManager.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/Print.h"

void NoActivityAdScript::Update() {
    CustomAdsScript* facade = CustomAdsScript::Instance.get();
    if (!facade || facade->NoActivityTimer < 0) return;
    const bool touched = engine::Input::AnyInput() || engine::Input::GetAxis("Mouse X") != 0 ||
                         engine::Input::GetAxis("Mouse Y") != 0;
    if (touched) {
        _idleTime = 0;
        _isIdle = false;
        return;
    }
    _idleTime += engine::Time::deltaTime();
    // With a timer of 10, the first update at or past 10 seconds asks; _isIdle then blocks repeats
    // until input, even if no AdsManager existed.
    if (_idleTime >= facade->NoActivityTimer && !_isIdle) {
        Print::Message({Print::ADCallTag, "showing no activity ad here"});
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowIntersitial();
        _isIdle = true;
    }
}
