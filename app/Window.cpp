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

int RunWindowed(engine::World& world, const WindowOptions& o) {
    if (!engine::RenderWindow::DisplayAvailable()) {
        engine::Log::Error("no display to open a window on (DISPLAY is not set); run with --headless");
        return 2;
    }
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

    DesktopControls controls(world, o.overlays,
                             {o.onPause, [&window] { window.SetFullscreen(!window.fullscreen()); }});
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
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        if (o.frameTime) dt = o.frameTime(dt);
        if (o.deviceInput) controls.BeforeFrame(dt, window);
        if (o.beforeFrame) o.beforeFrame();
        quality.BeforeFrame(*render);
        RunFrame(world, dt);
        contentError.Update(world, o.overlays, [&running] { running = false; });
        if (quality.measuring()) render->Finish();
        quality.AfterFrame(*render, static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency, dt);
        window.Swap();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < period - 0.002) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        ++frames;
    }
    return contentError.shown() ? kContentErrorExit : 0;
}

}  // namespace app
