#pragma once
// The game is played in landscape. On a screen taller than wide (a window made narrow, a phone
// held upright) this puts its "turn your phone" panel over the game and holds the game still
// (time scale 0) until the screen is wide again, when the time scale the game had returns.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OrientationGuard : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;  // the "turn your phone" screen

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The panel is up (the game's controls must not act under it).
    static bool Showing();

private:
    void Apply(bool portrait);

    bool shown_ = false;
    float savedTimeScale_ = 1.0f;
};
