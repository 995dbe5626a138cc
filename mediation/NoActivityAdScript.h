#pragma once
// Asks for one normal interstitial when the player has left the game untouched for the facade's
// NoActivityTimer seconds of game time (negative: never). Input starts a new idle period.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GDPRConsentHandler;

class NoActivityAdScript : public engine::Component {
public:
    float _idleTime = 0;  // game seconds without input
    bool _isIdle = false;  // this idle period's interstitial was asked for

    void Update() override;

private:
    engine::Ref<GDPRConsentHandler> consent_;  // the layer's consent flow, found once
};
