/*
 * Keeps the renderer in step with the stored tier and shows frame times. The tier lives in Prefs,
 * so BeforeFrame polls it there and needs no call from whoever changed it. AfterFrame relies on
 * the tier_ that BeforeFrame read, so the two run as a pair round each frame.
 */
#include "app/GraphicsQuality.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/store/Prefs.h"
#include "mission/SavedProgress.h"

namespace app {

using engine::QualityTier;

QualityTier StoredQuality() { return engine::QualityFromStored(engine::Prefs::GetInt(SavedProgress::Quality, 0)); }

void StoreQuality(QualityTier tier) { engine::Prefs::SetInt(SavedProgress::Quality, static_cast<int>(tier)); }

engine::RenderQuality ScreenshotQuality() { return engine::QualityOf(StoredQuality()); }

void GraphicsQuality::BeforeFrame(engine::RenderService& render) {
    const QualityTier tier = StoredQuality();
    // applied_ lets the first call through: tier_ starts as Auto, so a stored Auto would otherwise
    // look unchanged and never reach the renderer.
    if (applied_ && tier == tier_) return;
    tier_ = tier;
    applied_ = true;
    if (tier == QualityTier::Auto) {
        auto_ = engine::AutoQuality();
        render.SetQuality(auto_.quality());
    } else {
        render.SetQuality(engine::QualityOf(tier));
    }
}

void GraphicsQuality::AfterFrame(engine::RenderService& render, double workSeconds, double frameSeconds) {
    if (tier_ == QualityTier::Auto) {
        // A zoom changes what is drawn every frame: nothing moves until it has settled.
        const engine::Camera* cam = engine::Camera::main();
        // With no camera the value is -1, so a camera that appears or goes counts as a zoom for
        // one frame.
        const float fov = cam ? cam->fieldOfView : -1.0f;
        const bool zooming = std::abs(fov - lastFov_) > 0.01f;
        lastFov_ = fov;
        if (auto_.Observe(workSeconds, zooming)) render.SetQuality(auto_.quality());
    }
    if (!readout_) {
        render.SetReadout({});
        return;
    }
    // A quarter second's mean, so the figures can be read.
    shownSum_ += frameSeconds;
    shownClock_ += frameSeconds;
    ++shownFrames_;
    if (shownClock_ >= 0.25) {
        const QualityTier shown = tier_ == QualityTier::Auto ? auto_.tier() : tier_;
        render.SetReadout(engine::QualityReadout(shownSum_ / shownFrames_, tier_ == QualityTier::Auto, shown, render.quality()));
        shownClock_ = shownSum_ = 0;
        shownFrames_ = 0;
    }
}

}  // namespace app
