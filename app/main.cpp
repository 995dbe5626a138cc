// The game binary: parses the command line and starts one of the front ends.
#include <CLI/CLI.hpp>
#include <iostream>

#include "AutoplayBot.h"
#include "ScriptPlayer.h"
#include "app/ContentErrorScreen.h"
#include "app/DumpStore.h"
#include "app/GameSetup.h"
#include "app/GraphicsQuality.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/PauseKey.h"
#include "app/Screenshot.h"
#include "app/Window.h"
#include "app/WindowOverlayHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"

namespace {

bool ParseWindowSize(const std::string& text, app::Options& o) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 16384 || h > 16384)
        return false;
    o.windowWidth = w;
    o.windowHeight = h;
    return true;
}

app::WindowOptions WindowFrom(const app::Options& o, app::WindowOverlayHost& overlays, engine::World& world) {
    app::WindowOptions w;
    w.width = o.windowWidth;
    w.height = o.windowHeight;
    w.fullscreen = o.fullscreen;
    w.overlays = &overlays.layer();
    w.maxFrames = o.frames ? *o.frames : -1;
    w.showFps = o.showFps;
    w.onPause = [&world] { app::PressPauseKey(world); };
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options o;
    std::string window;
    CLI::App cli{"Sniper: a 3D shooting game"};
    cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU on a fixed frame time");
    cli.add_option("--scene", o.scene, "Scene to start in");
    auto* framesOpt = cli.add_option("--frames", o.frames, "Number of frames to run");
    auto* secondsOpt = cli.add_option("--seconds", o.seconds, "Seconds of real time to run (headless)");
    framesOpt->excludes(secondsOpt);
    cli.add_option("--dt", o.dt, "Frame time in seconds for headless runs")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved progress store");
    cli.add_option("--content", o.contentDir, "Content folder");
    cli.add_flag("--dump-store", o.dumpStore, "Print every saved key as JSON and exit");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play (headless)");
    cli.add_option("--missions", o.missions, "Missions the bot plays")->check(CLI::PositiveNumber);
    cli.add_flag("--quick-bot", o.quickBot, "The bot plays at once instead of at a player's pace");
    cli.add_option("--script", o.script, "Replay a JSON list of timed actions (in the window unless --headless)");
    cli.add_option("--window", window, "Window size, e.g. 1280x720");
    cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    cli.add_option("--screenshot", o.screenshot, "Render --frames frames, write a PNG and exit");
    cli.add_option("--sdk-profile", o.sdkProfile, "Profile of the simulated ad and analytics SDKs");
    cli.add_option("--quality", o.quality, "Graphics quality, kept as the player's choice: low, medium, high or auto");
    cli.add_flag("--show-fps", o.showFps, "Show the frame time, the quality tier and the resolution scale (F3 in the window)");
    CLI11_PARSE(cli, argc, argv);
    if (!o.quality.empty() && !engine::ParseQuality(o.quality)) {
        std::cerr << "--quality: expected low, medium, high or auto, not '" << o.quality << "'\n";
        return 2;
    }
    if (!window.empty() && !ParseWindowSize(window, o)) {
        std::cerr << "--window: expected WIDTHxHEIGHT, e.g. 1280x720\n";
        return 2;
    }

    if (o.dataDir.empty()) o.dataDir = engine::ProgressStore::DefaultDataDir();
    if (o.contentDir.empty()) o.contentDir = SNIPER_CONTENT_DIR;
    if (o.dumpStore) return DumpStore(o.dataDir, std::cout);
    // Without a display there is no window to open.
    if (o.screenshot.empty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) o.headless = true;
    if (o.autoplay && o.screenshot.empty()) o.headless = true;

    try {
        // The overlays are declared first: the world's teardown may still hide banners.
        app::WindowOverlayHost windowOverlays;
        const bool drawn = !o.headless || !o.screenshot.empty();
        std::unique_ptr<engine::World> game = app::CreateGame(o, drawn ? &windowOverlays : nullptr);
        engine::World& world = *game;
        if (!o.quality.empty()) app::StoreQuality(*engine::ParseQuality(o.quality));
        if (o.scene.empty()) o.scene = "Splash";
        // Headless, a start scene that fails to load ends the run; a window shows the error.
        if (!world.LoadSceneNow(o.scene) && o.headless && o.screenshot.empty()) return 2;

        if (!o.script.empty()) {
            autoplay::ScriptPlayer player(autoplay::ScriptPlayer::Load(o.script));
            if (!o.screenshot.empty()) {
                // The script sets the scene up; the last of the frames is the picture.
                for (int i = 1; i < o.frames.value_or(1); ++i) {
                    player.Drive(world);
                    world.Frame(o.dt);
                }
                player.Drive(world);
                return app::RenderScreenshot(world, o.screenshot, 1, o.windowWidth, o.windowHeight,
                                             &windowOverlays.layer())
                           ? 0
                           : 1;
            }
            if (!o.headless) {
                // A scripted demo or playtest in the window: the script stands in for the player.
                app::WindowOptions w = WindowFrom(o, windowOverlays, world);
                w.beforeFrame = [&] { player.Drive(world); };
                w.stop = [&] { return player.quitRequested(); };
                int rc = app::RunWindowed(world, w);
                if (rc != 2) return rc;
                engine::Log::Warning("no display could be opened; running the script headless");
            }
            return app::RunHeadless(world, o, [&] { player.Drive(world); }, [&] { return player.quitRequested(); });
        }
        if (o.autoplay) {
            autoplay::AutoplayBot bot(o.missions, o.quickBot ? autoplay::BotPace::Quick() : autoplay::BotPace::Player());
            bot.onMission = [](const autoplay::MissionReport& r) { std::cout << r.Line() << std::endl; };
            if (!o.screenshot.empty()) {
                // The bot plays; the last of the frames is the picture.
                for (int i = 1; i < o.frames.value_or(1) && !bot.done(); ++i) {
                    bot.Drive(world);
                    world.Frame(o.dt);
                }
                return app::RenderScreenshot(world, o.screenshot, 1, o.windowWidth, o.windowHeight,
                                             &windowOverlays.layer())
                           ? 0
                           : 1;
            }
            return app::RunHeadless(world, o, [&] { bot.Drive(world); }, [&] { return bot.done(); });
        }
        if (!o.screenshot.empty()) {
            app::ContentErrorScreen().Update(world, &windowOverlays.layer(), {});
            return app::RenderScreenshot(world, o.screenshot, o.frames.value_or(1), o.windowWidth, o.windowHeight,
                                         &windowOverlays.layer())
                       ? 0
                       : 1;
        }
        if (!o.headless) {
            int rc = app::RunWindowed(world, WindowFrom(o, windowOverlays, world));
            if (rc != 2) return rc;
            engine::Log::Warning("no display could be opened; running headless");
        }
        return app::RunHeadless(world, o);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}
