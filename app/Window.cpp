/*
 * Runs the game in a window paced to the display, and switches that window in and out of full
 * screen. Each pass polls SDL events, picks a frame time, lets the controls and hooks act, runs
 * the world through RunFrame and then swaps. An interrupt signal only sets a flag that the loop
 * condition reads, so the run still ends by a normal return.
 */
#include "app/Window.h"

#include <SDL.h>

#include <csignal>

#include "app/ContentErrorScreen.h"
#include "app/DesktopControls.h"
#include "app/GraphicsQuality.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"

namespace app {
namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }
}  // namespace

FullscreenToggle::FullscreenToggle(SDL_Window* window, bool fullscreen, int windowedWidth, int windowedHeight)
    : window_(window), full_(fullscreen), w_(windowedWidth), h_(windowedHeight) {}

// Entering saves the window's size and place and leaving restores them; full_ decides which half
// runs.
void FullscreenToggle::Toggle() {
    if (!window_) return;
    if (!full_) {
        SDL_GetWindowSize(window_, &w_, &h_);
        SDL_GetWindowPosition(window_, &x_, &y_);
        borderless_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (borderless_) {
            // Refused: a borderless window over the whole display does the same.
            SDL_Rect d{0, 0, w_, h_};
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &d);
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, d.x, d.y);
            SDL_SetWindowSize(window_, d.w, d.h);
        }
        full_ = true;
        return;
    }
    // With borderless_ set, SDL never entered full screen, so there is nothing to leave; only the
    // border, size and place need restoring.
    if (!borderless_) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, w_, h_);
    // The initial -1 means no place was saved, because the window started in full screen; it is
    // then centred.
    if (x_ >= 0 && y_ >= 0) SDL_SetWindowPosition(window_, x_, y_);
    else SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    borderless_ = false;
    full_ = false;
}

int RunWindowed(engine::World& world, const WindowOptions& o) {
    // Returns before a service is added, so the caller can still run the same world headless.
    if (!engine::RenderWindow::DisplayAvailable()) {
        engine::Log::Error("no display to open a window on (DISPLAY is not set); run with --headless");
        return 2;
    }
    // A landscape game: phones and tablets keep the screen sideways in full screen.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    engine::RenderWindowOptions wo;
    wo.title = o.title;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    std::string error;
    auto made = engine::RenderService::Create(wo, &error);
    if (!made) {
        engine::Log::Error("cannot open the game window: " + error);
        return 1;
    }
    engine::RenderService* render = world.AddService(std::move(made));
    render->SetOverlays(o.overlays);
    engine::RenderWindow& window = render->window();
    engine::Log::Info("window " + std::to_string(window.width()) + "x" + std::to_string(window.height()) + ", " +
                      window.glDescription());

    FullscreenToggle fullscreen(window.sdlWindow(), o.fullscreen, o.width, o.height);
    // The callback holds a reference to fullscreen, which is therefore declared first and
    // destroyed last.
    DesktopControls controls(world, o.overlays, {o.onPause, [&fullscreen] { fullscreen.Toggle(); }});
    g_interrupted = 0;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    GraphicsQuality quality(o.showFps);
    // Paced to the display: vsync where the driver gives it, else a wait for the rest of the
    // display's refresh period.
    SDL_DisplayMode mode{};
    const int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.sdlWindow()), &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : 60;
    const double period = 1.0 / hz;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long frames = 0;
    bool running = true;
    ContentErrorScreen contentError;
    // A quit seen during a pass still lets that frame finish. stop is asked before frameTime,
    // which keeps a finished replay from being asked for another frame.
    while (running && !g_interrupted && (o.maxFrames < 0 || frames < o.maxFrames) && !(o.stop && o.stop())) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
        const engine::Vec2 windowSize{static_cast<float>(ww), static_cast<float>(wh)};
        const engine::Vec2 drawable{static_cast<float>(window.width()), static_cast<float>(window.height())};
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) quality.ToggleReadout();
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F9 && !e.key.repeat) {
                if (o.onSaveReplay) o.onSaveReplay();
            } else if (o.deviceInput) controls.Handle(e, windowSize, drawable);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the same point of the previous pass, so it includes that pass's swap and
        // wait.
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        // A replay's frameTime also applies the recorded events, so it must run once per frame and
        // before RunFrame.
        if (o.frameTime) dt = o.frameTime(dt);
        if (o.deviceInput) controls.BeforeFrame(dt, window);
        if (o.beforeFrame) o.beforeFrame();
        quality.BeforeFrame(*render);
        RunFrame(world, dt);
        contentError.Update(world, o.overlays, [&running] { running = false; });
        if (quality.measuring()) render->Finish();
        // The clock is read before Swap, so a wait for vsync does not count towards the frame's
        // cost.
        quality.AfterFrame(*render, static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency, dt);
        window.Swap();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // At 60 Hz the period is 16.67 ms: a frame that took 5 ms sleeps 11 ms, and one past 14.67
        // ms does not sleep, as when vsync has already waited in Swap.
        if (spent < period - 0.002) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        ++frames;
    }
    return contentError.shown() ? kContentErrorExit : 0;
}

}  // namespace app
