// The game binary: parses the command line and starts one of the front ends.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>

#include "AutoplayBot.h"
#include "ScriptPlayer.h"
#include "app/ContentErrorScreen.h"
#include "app/DumpStore.h"
#include "app/GameSetup.h"
#include "app/GraphicsQuality.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/PauseKey.h"
#include "app/Replay.h"
#include "app/Screenshot.h"
#include "app/Window.h"
#include "app/WindowOverlayHost.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

// A validator whose message names what was expected and what was given (CLI11 prefixes the
// option's name).
CLI::Validator Expect(std::string what, std::function<bool(const std::string&)> ok) {
    return CLI::Validator(
        [what, ok](std::string& text) { return ok(text) ? std::string() : what + ", not '" + text + "'"; }, "");
}

bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool PositiveCount(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() && v > 0;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The content folder must be one: a missing or empty folder would otherwise show up later as
// an unreadable SDK profile or a scene that does not load.
std::string ContentFolderError(const app::Options& o) {
    const std::string name = "--content " + o.contentDir.string();
    std::error_code ec;
    if (!fs::exists(o.contentDir, ec)) return name + ": no such folder";
    if (!fs::is_directory(o.contentDir, ec)) return name + ": not a folder";
    if (!fs::is_directory(o.contentDir / "scenes", ec))
        return name + ": not a content folder (it has no scenes/ folder; the game's is content/ in the checkout)";
    if (o.sdkProfile.empty() && !fs::is_regular_file(o.contentDir / "sdk" / "default.json", ec))
        return name + ": it has no sdk/default.json; give --sdk-profile FILE";
    if (!o.sdkProfile.empty() && !fs::is_regular_file(o.sdkProfile, ec))
        return "--sdk-profile " + o.sdkProfile.string() + ": no such file";
    return {};
}

// Reads a size such as 1280x720 into the options. All three conversions must succeed, so "1280"
// alone fails with one, and each side must lie from 64 to 16384. Options are written only after
// the checks, so a bad size leaves the defaults in place.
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
    // Real seconds: the window's frame times are the clock's.
    if (o.seconds) w.stop = [&world, seconds = *o.seconds] { return world.time().unscaledTime >= seconds - 1e-9; };
    w.onPause = [&world] { app::PressPauseKey(world); };
    // No snapshot of a running world can be taken: F9 saves the game from its start.
    w.onSaveReplay = [&world, dir = o.dataDir] {
        const std::string name = "f9-frame" + std::to_string(world.time().frameCount) + ".replay";
        const std::string saved = app::SaveRecordingNextToLogs(dir, name);
        if (!saved.empty()) engine::Log::Warning("F9: the game so far is recorded in " + saved);
    };
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options o;
    std::string window, seed;
    CLI::App cli{"Sniper: a 3D shooting game"};
    cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU on a fixed frame time");
    cli.add_option("--scene", o.scene, "Scene to start in (default Splash)");
    auto* framesOpt = cli.add_option("--frames", o.frames, "Number of frames to run")
                          ->check(Expect("expected a number of frames from 1 to 2147483647", PositiveCount));
    auto* secondsOpt =
        cli.add_option("--seconds", o.seconds, "Seconds of real time to run")->check(Expect("expected seconds above 0", [](const std::string& t) {
            double v = 0;
            return ParseDouble(t, v) && v > 0;
        }));
    framesOpt->excludes(secondsOpt);
    cli.add_option("--dt", o.dt, "Frame time in seconds for headless runs (default 1/60)")
        ->check(Expect("expected a frame time in seconds above 0 and at most 1, e.g. 0.016667", [](const std::string& t) {
            double v = 0;
            return ParseDouble(t, v) && v > 0 && v <= 1 && static_cast<float>(v) > 0;
        }));
    cli.add_option("--seed", seed, "Seed of the random generator, 0 to 18446744073709551615 (default 1)")
        ->check(Expect("expected a whole number from 0 to 18446744073709551615", [](const std::string& t) {
            uint64_t v = 0;
            return ParseSeed(t, v);
        }));
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved progress store");
    cli.add_option("--content", o.contentDir, "Content folder");
    cli.add_flag("--dump-store", o.dumpStore, "Print every saved key as JSON and exit");
    cli.add_flag("--autoplay", o.autoplay, "Let the bot play (headless)");
    cli.add_option("--missions", o.missions, "Missions the bot plays")
        ->check(Expect("expected a number of missions from 1 to 2147483647", PositiveCount));
    cli.add_flag("--quick-bot", o.quickBot, "The bot plays at once instead of at a player's pace");
    cli.add_option("--script", o.script, "Replay a JSON list of timed actions (in the window unless --headless)");
    cli.add_option("--window", window, "Window size, e.g. 1280x720");
    cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    cli.add_option("--screenshot", o.screenshot, "Render --frames frames, write a PNG and exit");
    auto* recordOpt = cli.add_option("--record", o.record, "Write a replay of the game to FILE (docs/replay.md)");
    auto* replayOpt = cli.add_option("--replay", o.replay, "Play a replay back (in the window unless --headless)");
    replayOpt->excludes(recordOpt);
    cli.add_option("--sdk-profile", o.sdkProfile, "Profile of the simulated ad and analytics SDKs");
    cli.add_option("--quality", o.quality, "Graphics quality, kept as the player's choice: low, medium, high or auto");
    cli.add_flag("--show-fps", o.showFps, "Show the frame time, the quality tier and the resolution scale (F3 in the window)");
    cli.add_flag("--verbose,-v", o.verbose, "Print every [info] line too (default: warnings, errors, results)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is a success; every mistake on the command line exits 2, as --window's does.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    engine::Log::SetPrintLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (!o.quality.empty() && !engine::ParseQuality(o.quality)) {
        std::cerr << "--quality: expected low, medium, high or auto, not '" << o.quality << "'\n";
        return 2;
    }
    if (!window.empty() && !ParseWindowSize(window, o)) {
        std::cerr << "--window: expected WIDTHxHEIGHT, e.g. 1280x720\n";
        return 2;
    }
    if (!seed.empty()) ParseSeed(seed, o.seed);
    if (!o.replay.empty() && (o.autoplay || !o.script.empty())) {
        std::cerr << "--replay: the recording plays alone; leave out --autoplay and --script\n";
        return 2;
    }

    if (o.dataDir.empty()) o.dataDir = engine::ProgressStore::DefaultDataDir();
    if (o.contentDir.empty()) o.contentDir = SNIPER_CONTENT_DIR;
    if (o.dumpStore) return DumpStore(o.dataDir, std::cout);
    if (const std::string error = ContentFolderError(o); !error.empty()) {
        std::cerr << error << "\n";
        return 2;
    }
    // Without a display there is no window to open.
    if (!o.headless && o.screenshot.empty() && !o.autoplay && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        engine::Log::Warning("no display (DISPLAY and WAYLAND_DISPLAY are not set): running headless");
        o.headless = true;
    }
    if (o.autoplay && o.screenshot.empty()) o.headless = true;
    if (o.headless && o.screenshot.empty() && !o.frames && !o.seconds && !o.autoplay && o.script.empty() &&
        o.replay.empty())
        engine::Log::Warning("headless with no --frames, --seconds, --script or --autoplay: the run goes on until "
                             "interrupted (Ctrl+C or SIGTERM)");

    // Outlives the world, so an exception that ends the game can still save the recording.
    app::ReplayRecorder recorder;
    try {
        // Read first: a malformed script is refused before the game starts.
        std::optional<autoplay::ScriptPlayer> script;
        if (!o.script.empty()) script.emplace(autoplay::ScriptPlayer::Load(o.script));
        std::optional<app::ReplayPlayer> replay;
        if (!o.replay.empty()) {
            replay.emplace(app::ReplayPlayer::Load(o.replay));
            replay->Configure(o);
        }
        const bool freshStore = o.replay.empty() ? app::PrepareRecordedStore(o.dataDir, o.record) : true;
        // The overlays are declared first: the world's teardown may still hide banners.
        app::WindowOverlayHost windowOverlays;
        // A replay puts the ad screens up only where the recorded game had them (a player closed
        // them); otherwise the SDKs' stand-in closes them, as it did.
        const bool drawn = replay ? replay->header().overlays : !o.headless || !o.screenshot.empty();
        std::unique_ptr<engine::World> game = app::CreateGame(o, drawn ? &windowOverlays : nullptr);
        engine::World& world = *game;
        if (!o.quality.empty()) app::StoreQuality(*engine::ParseQuality(o.quality));
        if (o.scene.empty()) o.scene = "Splash";
        // Headless, a start scene that fails to load ends the run; a window shows the error.
        if (!world.LoadSceneNow(o.scene) && o.headless && o.screenshot.empty()) return 2;

        // Every game in the window is recorded (in memory unless --record): F9 and a crash save it.
        if (!o.record.empty() || (!o.headless && o.screenshot.empty() && !replay)) {
            app::ReplayHeader h;
            h.build = app::BuildVersion();
            h.content = app::ContentHash(o.contentDir);
            h.seed = o.seed;
            h.scene = o.scene;
            h.sdkProfile = o.sdkProfile.empty() ? std::string() : fs::absolute(o.sdkProfile).string();
            h.overlays = drawn;
            h.freshStore = freshStore;
            std::string error;
            if (!recorder.Open(world, o.record, h, &error)) {
                std::cerr << error << "\n";
                return 2;
            }
            app::SetActiveRecorder(&recorder);
            app::WriteRecordingOnCrash(o.dataDir);
        }
        // The recorder outlives the world (a crash still saves it) but lets go of it first.
        struct LetGo {
            app::ReplayRecorder& r;
            ~LetGo() { r.Detach(); }
        } letGo{recorder};
        if (replay) {
            app::ReplayPlayer& player = *replay;
            engine::OverlayLayer* overlays = drawn ? &windowOverlays.layer() : nullptr;
            if (!o.screenshot.empty()) {
                // The recording sets the scene up; frame N is the picture.
                const long n = o.frames.value_or(1);
                for (long i = 1; i < n && !player.done(); ++i) {
                    app::RunFrame(world, player.ApplyNext(world, overlays));
                    player.AfterFrame(world);
                }
                if (!player.done()) player.ApplyNext(world, overlays);
                if (!app::RenderScreenshot(world, o.screenshot, 1, o.windowWidth, o.windowHeight, overlays)) return 1;
                // A picture of a game that left the recording is not the moment asked for.
                return player.diverged() ? app::kReplayDivergedExit : 0;
            }
            if (!o.headless) {
                app::WindowOptions w = WindowFrom(o, windowOverlays, world);
                w.deviceInput = false;
                // The recorded frame times and events stand in for the clock and the devices; a
                // frame's checksum is compared as the next one starts.
                bool ran = false;
                w.frameTime = [&](float) {
                    if (ran) player.AfterFrame(world);
                    ran = true;
                    return player.ApplyNext(world, overlays);
                };
                w.stop = [&] { return player.done(); };
                w.onSaveReplay = {};
                int rc = app::RunWindowed(world, w);
                if (ran) player.AfterFrame(world);
                if (rc != 2) return rc != 0 ? rc : player.diverged() ? app::kReplayDivergedExit : 0;
                engine::Log::Warning("no display could be opened; replaying headless");
            }
            return app::RunReplayHeadless(world, player, o);
        }

        if (script) {
            autoplay::ScriptPlayer& player = *script;
            // A click on a path that never existed fails the run, whatever else it did.
            auto finish = [&](int rc) { return player.Finish(world) || rc != 0 ? rc : app::kScriptFailedExit; };
            if (!o.screenshot.empty()) {
                // The script sets the scene up; the last of the frames is the picture.
                for (int i = 1; i < o.frames.value_or(1); ++i) {
                    player.Drive(world);
                    app::RunFrame(world, o.dt);
                }
                player.Drive(world);
                const bool wrote = app::RenderScreenshot(world, o.screenshot, 1, o.windowWidth, o.windowHeight,
                                                         &windowOverlays.layer());
                return finish(wrote ? 0 : 1);
            }
            if (!o.headless) {
                // A scripted demo or playtest in the window: the script stands in for the player.
                app::WindowOptions w = WindowFrom(o, windowOverlays, world);
                w.beforeFrame = [&] { player.Drive(world); };
                w.stop = [&, seconds = w.stop] { return player.quitRequested() || (seconds && seconds()); };
                int rc = app::RunWindowed(world, w);
                if (rc != 2) return finish(rc);
                engine::Log::Warning("no display could be opened; running the script headless");
            }
            // With no frame or time budget, the run ends once the script has nothing left to do.
            const bool untilDone = !o.frames && !o.seconds;
            int rc = app::RunHeadless(world, o, [&] { player.Drive(world); },
                                      [&] { return player.quitRequested() || (untilDone && player.finished()); });
            if (untilDone && player.finished() && !player.quitRequested())
                std::cout << std::fixed << std::setprecision(2) << "script: ended after its last action (at "
                          << player.lastActionAt() << " s): " << world.time().frameCount << " frames, "
                          << world.time().unscaledTime << " s of run" << std::endl;
            return finish(rc);
        }
        if (o.autoplay) {
            autoplay::AutoplayBot bot(o.missions, o.quickBot ? autoplay::BotPace::Quick() : autoplay::BotPace::Player());
            bot.onMission = [](const autoplay::MissionReport& r) { std::cout << r.Line() << std::endl; };
            if (!o.screenshot.empty()) {
                // The bot plays; the last of the frames is the picture.
                for (int i = 1; i < o.frames.value_or(1) && !bot.done(); ++i) {
                    bot.Drive(world);
                    app::RunFrame(world, o.dt);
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
            if (rc == app::kContentErrorExit) {
                const std::string saved = app::SaveRecordingNextToLogs(o.dataDir, "content-error.replay");
                if (!saved.empty()) engine::Log::Error("content error: the recording so far is in " + saved);
            }
            if (rc != 2) return rc;
            engine::Log::Warning("no display could be opened; running headless");
            if (!o.frames && !o.seconds)
                engine::Log::Warning("the headless run goes on until interrupted (Ctrl+C or SIGTERM)");
        }
        return app::RunHeadless(world, o);
    } catch (const std::exception& e) {
        const std::string saved = app::SaveRecordingNextToLogs(o.dataDir, "crash.replay");
        engine::Log::Error(std::string(e.what()) + (saved.empty() ? "" : "; the recording so far is in " + saved));
        return 1;
    }
}
