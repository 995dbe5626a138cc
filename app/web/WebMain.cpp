// The game in a browser tab: the same world as the desktop window, with the browser's animation
// frames driving the loop (no blocking waits), the saved store on IndexedDB (web.js mounts and
// loads it before main runs) and the page's visibility reaching the game as the app's pause.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>

#include "AutoplayBot.h"
#include "app/ContentErrorScreen.h"
#include "app/DesktopControls.h"
#include "app/GameSetup.h"
#include "app/GraphicsQuality.h"
#include "app/Options.h"
#include "app/PauseKey.h"
#include "app/WindowOverlayHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "mediation/SdkService.h"
#include "sdk/AppLifecycle.h"

namespace {

// web.js sets these: the store's folder and whether loading it from IndexedDB failed.
EM_JS(int, StoreLoadFailed, (), { return Module.sniperStoreError ? 1 : 0; });
EM_JS(void, ShowPageError, (const char* text), { Module.sniperShowError(UTF8ToString(text)); });
EM_JS(void, PageReady, (), { if (Module.sniperReady) Module.sniperReady(); });

constexpr const char* kDataDir = "/save";

struct Page {
    app::Options options;
    app::WindowOverlayHost overlays;  // before the world: its teardown may still hide banners
    std::unique_ptr<engine::World> world;
    engine::RenderService* render = nullptr;
    std::unique_ptr<app::DesktopControls> controls;
    std::unique_ptr<app::GraphicsQuality> quality;
    std::unique_ptr<autoplay::AutoplayBot> bot;
    app::ContentErrorScreen contentError;
    Uint64 last = 0;
    std::streamoff analyticsRead = 0;
    bool ended = false;
};

// Every analytics event goes to the console as one line, so a test or a person with the
// developer tools open sees what the game reported.
void ForwardAnalytics(Page& p) {
    std::ifstream in(p.options.dataDir / "analytics.jsonl", std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= p.analyticsRead) return;
    in.seekg(p.analyticsRead);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line still being written
        p.analyticsRead += static_cast<std::streamoff>(line.size()) + 1;
        std::cout << "analytics: " << line << std::endl;
    }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (sdk::SdkHub* hub = SdkService::CurrentHub()) {
        if (e->hidden) hub->App().Pause("page hidden");
        else hub->App().Resume("page shown");
    }
    return EM_FALSE;
}

void Frame(void* arg) {
    Page& p = *static_cast<Page*>(arg);
    if (p.ended) return;
    engine::World& world = *p.world;
    engine::RenderWindow& window = p.render->window();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
    const engine::Vec2 windowSize{static_cast<float>(ww), static_cast<float>(wh)};
    const engine::Vec2 drawable{static_cast<float>(window.width()), static_cast<float>(window.height())};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) p.quality->ToggleReadout();
        else if (!p.bot) p.controls->Handle(e, windowSize, drawable);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    if (p.bot) {
        // The bot plays on the fixed frame time: one seed, one run, in any browser.
        if (!p.bot->done()) {
            p.bot->Drive(world);
            world.Frame(p.options.dt);
        }
    } else {
        const float dt = static_cast<float>(static_cast<double>(now - p.last) / frequency);
        p.controls->BeforeFrame(dt, window);
        p.quality->BeforeFrame(*p.render);
        world.Frame(dt);
        p.quality->AfterFrame(*p.render, static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency, dt);
    }
    p.last = now;
    p.contentError.Update(world, &p.overlays.layer(), [&p] { p.ended = true; });
    ForwardAnalytics(p);
    window.Swap();
    if (p.ended) emscripten_cancel_main_loop();
}

bool ParseSeed(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
    // The page lives as long as the tab: nothing here is torn down.
    auto* page = new Page;
    app::Options& o = page->options;
    std::string seed;
    CLI::App cli{"Sniper in the browser"};
    cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--scene", o.scene, "Scene to start in (default Splash)");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play");
    cli.add_option("--missions", o.missions, "Missions the bot plays");
    cli.add_flag("--quick-bot", o.quickBot, "The bot plays at once instead of at a player's pace");
    cli.add_option("--quality", o.quality, "Graphics quality: low, medium, high or auto");
    cli.add_flag("--show-fps", o.showFps, "Show the frame-time readout");
    cli.add_flag("--verbose,-v", o.verbose, "Print [info] lines too");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        ShowPageError(("The page's address has a bad parameter: " + std::string(e.what())).c_str());
        return 2;
    }
    engine::Log::SetPrintLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (!seed.empty() && !ParseSeed(seed, o.seed)) {
        ShowPageError("The page's address has a bad seed.");
        return 2;
    }
    if (StoreLoadFailed()) {
        // Never a new game over an old one that could not be read.
        engine::Log::Error("the saved progress could not be read from the browser's storage; not starting");
        return 1;
    }
    o.dataDir = kDataDir;
    o.contentDir = "/content";
    try {
        page->world = app::CreateGame(o, &page->overlays);
        engine::World& world = *page->world;
        if (const auto tier = o.quality.empty() ? std::nullopt : engine::ParseQuality(o.quality)) app::StoreQuality(*tier);
        engine::RenderWindowOptions wo;
        wo.title = "Sniper";
        wo.width = 1280;
        wo.height = 720;
        wo.preferGles = true;
        wo.resizable = true;
        std::string error;
        auto made = engine::RenderService::Create(wo, &error);
        if (!made) {
            ShowPageError(("This browser gives no WebGL 2 context: " + error).c_str());
            return 1;
        }
        page->render = world.AddService(std::move(made));
        page->render->SetOverlays(&page->overlays.layer());
        engine::Log::Info("canvas " + page->render->window().glDescription());
        page->controls = std::make_unique<app::DesktopControls>(
            world, &page->overlays.layer(), app::DesktopControls::Hooks{[&world] { app::PressPauseKey(world); }, {}});
        page->quality = std::make_unique<app::GraphicsQuality>(o.showFps);
        if (o.autoplay) {
            page->bot = std::make_unique<autoplay::AutoplayBot>(
                o.missions, o.quickBot ? autoplay::BotPace::Quick() : autoplay::BotPace::Player());
            page->bot->onMission = [](const autoplay::MissionReport& r) { std::cout << r.Line() << std::endl; };
        }
        world.LoadSceneNow(o.scene.empty() ? "Splash" : o.scene);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        ShowPageError(e.what());
        return 1;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    page->last = SDL_GetPerformanceCounter();
    PageReady();
    emscripten_set_main_loop_arg(Frame, page, 0, EM_TRUE);
    return 0;
}
