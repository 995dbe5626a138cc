#pragma once
// `--screenshot FILE --frames N`: N frames of the world at 1/60 s each, the last written as PNG.
#include <filesystem>

namespace engine {
class World;
class OverlayLayer;
}  // namespace engine

namespace app {

// Works with a display (a hidden window) and without one (SDL's offscreen driver). False, with
// the reason logged, when no GL context can be made or the file cannot be written.
bool RenderScreenshot(engine::World& world, const std::filesystem::path& file, int frames, int width, int height,
                      engine::OverlayLayer* overlays = nullptr);

}  // namespace app
