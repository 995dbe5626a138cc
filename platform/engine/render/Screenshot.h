#pragma once
// Writing what the renderer drew to a PNG file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class World;
class OverlayLayer;
class RenderService;
struct RenderQuality;

// RGBA8 pixels, top row first. False with the reason in `error`.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* error = nullptr);

// Writes what `render` drew last to `file`. False with the reason in `error`.
bool WriteFramePng(RenderService& render, const std::filesystem::path& file, std::string* error = nullptr);

// Runs `frames` frames of `world` (fixed 1/60 s steps) and writes the last one, width x height
// pixels, to `file`. Uses the world's RenderService, or adds one on a hidden window (SDL's
// offscreen driver when there is no display). False, with the reason logged and in `error`, when
// no GL context can be made or the file cannot be written.
// `quality`, if given, is what the 3D pass is drawn at.
bool RenderScreenshot(World& world, const std::filesystem::path& file, int frames, int width, int height,
                      OverlayLayer* overlays = nullptr, std::string* error = nullptr,
                      const RenderQuality* quality = nullptr);

}  // namespace engine
