/*
 * Renders the world to an image file through the engine's screenshot call, passing the quality
 * from ScreenshotQuality() explicitly; a failure returns false before the success line is logged.
 */
#include "app/Screenshot.h"

#include "app/GraphicsQuality.h"
#include "engine/core/Log.h"
#include "engine/render/Screenshot.h"

namespace app {

bool RenderScreenshot(engine::World& world, const std::filesystem::path& file, int frames, int width, int height,
                      engine::OverlayLayer* overlays) {
    const engine::RenderQuality quality = ScreenshotQuality();
    if (!engine::RenderScreenshot(world, file, frames, width, height, overlays, nullptr, &quality)) return false;
    engine::Log::Info("screenshot written to " + file.string());
    return true;
}

}  // namespace app
