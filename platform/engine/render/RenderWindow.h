#pragma once
// The SDL window and its OpenGL context (3.3 core, or ES 3.0 where core is not offered).
// With no display (no DISPLAY / WAYLAND_DISPLAY, or `offscreen` set) SDL's offscreen driver is
// used: the context is a pbuffer through EGL and nothing is shown, which is what screenshots and
// benchmarks on a machine without a screen need.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct RenderWindowOptions {
    std::string title = "Sniper";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop-sized, borderless
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;      // made but never shown (screenshots)
    bool offscreen = false;   // force SDL's offscreen driver even when a display exists
    bool preferGles = false;  // ask for OpenGL ES 3.0 first, as a phone would
};

class RenderWindow {
public:
    // Null, with the reason in `error`, when no window or no GL context can be made.
    static std::unique_ptr<RenderWindow> Create(const RenderWindowOptions& options, std::string* error = nullptr);
    // True when there is a display to show a window on.
    static bool DisplayAvailable();
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Size of the drawable area in pixels.
    int width() const;
    int height() const;
    void Swap();
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void SetTitle(const std::string& title);
    void SetRelativeMouse(bool on);
    void ShowCursor(bool on);

    bool offscreen() const { return offscreen_; }
    bool gles() const { return gles_; }
    const std::string& glDescription() const { return glDescription_; }
    uint32_t windowId() const;
    SDL_Window* sdlWindow() const { return window_; }

private:
    RenderWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool videoStarted_ = false;
    std::string glDescription_;
};

}  // namespace engine
