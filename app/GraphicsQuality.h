#pragma once
// The graphics quality the player chose (the stored "Quality": Auto, Low, Medium or High; the
// settings panel and --quality set it) applied to the window's renderer every frame, and the
// frame-time readout (--show-fps, F3). Auto is fed each frame's work, the wait for the display
// left out, and holds while the scope zooms.
#include "engine/render/Quality.h"

namespace engine {
class RenderService;
}

namespace app {

// The stored tier.
engine::QualityTier StoredQuality();
void StoreQuality(engine::QualityTier tier);
// What a fixed picture (a screenshot) is drawn at: the stored tier, Auto as where it starts.
engine::RenderQuality ScreenshotQuality();

class GraphicsQuality {
public:
    explicit GraphicsQuality(bool readout) : readout_(readout) {}

    // Before the frame: a tier changed on the settings panel applies from this frame.
    void BeforeFrame(engine::RenderService& render);
    // After it: `workSeconds` the frame took up to the finished picture, `frameSeconds` from the
    // last frame's start to this one's (what the player sees).
    void AfterFrame(engine::RenderService& render, double workSeconds, double frameSeconds);
    void ToggleReadout() { readout_ = !readout_; }
    // Whether the frame's work must be measured (glFinish before the swap).
    bool measuring() const { return tier_ == engine::QualityTier::Auto || readout_; }

private:
    engine::QualityTier tier_ = engine::QualityTier::Auto;
    bool applied_ = false;
    bool readout_ = false;
    engine::AutoQuality auto_;
    float lastFov_ = -1;
    double shownClock_ = 0, shownSum_ = 0;  // frames averaged for the readout
    int shownFrames_ = 0;
};

}  // namespace app
