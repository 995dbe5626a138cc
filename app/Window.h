#pragma once
// The windowed front end: an SDL window with the renderer, the desktop controls and the platform
// overlays, running the world's frame loop on real time until the window is closed.
#include <functional>
#include <string>

struct SDL_Window;

namespace engine {
class World;
class OverlayLayer;
}  // namespace engine

namespace app {

struct WindowOptions {
    std::string title = "Sniper";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool showFps = false;  // the frame-time readout from the start (F3 toggles it)
    engine::OverlayLayer* overlays = nullptr;  // the SDK screens (WindowOverlayHost::layer()); may be null
    std::function<void()> onPause;             // Escape, when no overlay uses it
    std::function<void()> beforeFrame;         // runs before every frame
    std::function<bool()> stop;                // asked before every frame: true ends the run
    long maxFrames = -1;                       // stop after this many frames; < 0: until closed
    std::function<float(float)> frameTime;     // the frame time used for a measured one (a replay's)
    bool deviceInput = true;                   // false: the mouse, keys and touches do not play (a replay)
    std::function<void()> onSaveReplay;        // F9
};

// F11's full screen: the desktop's size, and back to the window's own size and place. SDL's
// desktop full screen alone leaves the window at the desktop's size where no window manager
// puts it back (and the frame then no longer fits the window).
class FullscreenToggle {
public:
    // `windowed` is the size to return to when the window starts in full screen.
    FullscreenToggle(SDL_Window* window, bool fullscreen, int windowedWidth, int windowedHeight);
    void Toggle();
    bool fullscreen() const { return full_; }

private:
    SDL_Window* window_;
    bool full_;
    bool borderless_ = false;  // full screen made by hand where SDL's refused
    int w_, h_, x_ = -1, y_ = -1;
};

// Adds a RenderService on a new window to `world` and runs frames until the window is closed,
// maxFrames is reached or the process is interrupted. Returns the exit code: 0, or 1 (logged)
// when no window or GL context can be made, 2 when there is no display at all.
int RunWindowed(engine::World& world, const WindowOptions& options);

}  // namespace app
