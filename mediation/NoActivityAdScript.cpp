/*
 * Adds up untouched game time on each update and requests one interstitial when the facade's limit
 * is reached; input, BlockIdleAd or an open consent form resets the count.
 */
#include "mediation/NoActivityAdScript.h"

#include "analytics/GDPRConsentHandler.h"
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
    // No idle ad over the privacy-acceptance panel or an open consent form: the player is reading.
    if (!consent_) consent_ = transform()->root()->gameObject()->GetComponentInChildren<GDPRConsentHandler>(true);
    const GDPRConsentHandler* consent = consent_.get();
    if (touched || facade->BlockIdleAd || (consent && consent->FormShowing)) {
        _idleTime = 0;
        _isIdle = false;
        return;
    }
    _idleTime += engine::Time::deltaTime();
    // With NoActivityTimer at 30, the update that brings _idleTime to 30 makes the request; later
    // ones skip it because _isIdle holds until a reset.
    if (_idleTime >= facade->NoActivityTimer && !_isIdle) {
        Print::Message({Print::ADCallTag, "showing no activity ad here"});
        if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowIntersitial();
        // Set even when no AdsManager exists, so the attempt is not repeated every frame.
        _isIdle = true;
    }
}
