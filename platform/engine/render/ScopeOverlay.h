#pragma once
// The sniper scope drawn over the 3D view: everything outside a centred circle is masked, with a
// reticle across it. Put it on the object that is active only while zoomed in (the scope view);
// it shows while it is enabled on an active object. Drawn under the interface.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class ScopeOverlay : public Component {
public:
    float radius = 0.47f;                  // fraction of the screen height
    Color maskColor{0, 0, 0, 1};
    Color reticleColor{0, 0, 0, 0.9f};
    float lineWidth = 2.0f;                // pixels at 720 lines; scaled with the screen height
    bool rangeMarks = true;                // small ticks along the lower and side arms

    // The overlay to draw for `world` (the most recently enabled), or null.
    static ScopeOverlay* Visible(const World& world);

    void OnEnable() override;
    void OnDisable() override;
    ~ScopeOverlay() override;

private:
    bool registered_ = false;
};

}  // namespace engine
