#pragma once
// Draws the world once per frame (the frame's render phase): every enabled camera in depth order
// (multisampled, then resolved),
// then the scope overlay, the interface (when a UIService is in the world) and the platform
// overlays on top. Owns the window and its GL context; everything runs on the thread that made
// them. The front end swaps the window after World::Frame; screenshots read the pixels instead.
//
// Start-up:  auto render = RenderService::Create(windowOptions, &error);   // null: no GL here
//            RenderService* r = world.AddService(std::move(render));
// Each frame: world.Frame(dt); r->window().Swap();
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderWindow.h"

namespace engine {

class OverlayLayer;

struct RenderServiceOptions {
    std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int msaaSamples = 4;  // anti-aliasing of the 3D pass (the most any quality may ask for); 0 or 1: none
};

struct RenderStats {
    int width = 0, height = 0;
    int sceneWidth = 0, sceneHeight = 0;  // of the 3D pass, after the resolution scale
    int cameras = 0;
    int drawCalls = 0;        // 3D and 2D
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int shadowCasters = 0;    // instances drawn into the sun's shadow map
    int triangles = 0;        // submitted by the 3D pass, the shadow map's included
    double cpuMilliseconds = 0;  // spent in OnRender (submission; the GPU may still be working)
    uint64_t frames = 0;
};

class RenderService : public Service {
public:
    // Makes the window and the GL resources; null with the reason in `error` when it cannot.
    static std::unique_ptr<RenderService> Create(const RenderWindowOptions& window, std::string* error = nullptr,
                                                 const RenderServiceOptions& options = {});
    // A renderer drawing into a width x height offscreen target, on a hidden window of that size
    // (tests, tools, benchmarks, screenshots); null with the reason when it cannot.
    static std::unique_ptr<RenderService> CreateOffscreen(int width, int height, std::string* error = nullptr,
                                                          const RenderServiceOptions& options = {});
    ~RenderService() override;

    void OnRender(World& world) override;

    RenderWindow& window() { return *window_; }
    // Platform overlays drawn on top (not owned; null: none).
    void SetOverlays(OverlayLayer* layer) { overlays_ = layer; }
    OverlayLayer* overlays() const { return overlays_; }

    // With a size, frames are drawn into an offscreen framebuffer of that size instead of the
    // window (screenshots at a fixed size, whatever the window). 0 x 0 goes back to the window.
    bool SetOffscreenTarget(int width, int height);
    // The pixels of the last frame drawn, RGBA8, top row first. Call before Swap().
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Waits for the GPU to finish the frame (benchmarks).
    void Finish();

    // What the 3D pass costs from the next frame on (its resolution scale, MSAA, shadows, water);
    // MSAA stays within what the options and the GL allow.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& quality() const;
    // A line drawn at the top left over everything (the frame-time readout); empty: none.
    void SetReadout(std::string line) { readout_ = std::move(line); }

    const RenderStats& stats() const { return stats_; }

private:
    struct Impl;
    RenderService(std::unique_ptr<RenderWindow> window, std::unique_ptr<Impl> impl);

    std::unique_ptr<RenderWindow> window_;
    std::unique_ptr<Impl> impl_;
    OverlayLayer* overlays_ = nullptr;
    RenderStats stats_;
    std::string readout_;
};

}  // namespace engine
