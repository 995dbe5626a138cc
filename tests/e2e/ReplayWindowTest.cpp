// A game played in the window through SDL's event queue (the path a player's mouse and keys
// take) is recorded, and its replay headless writes the same logs and store.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "LongRun.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/Window.h"
#include "app/WindowOverlayHost.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// Plays a scripted session in a real window loop inside the test process, then replays its
// recording with the separate headless binary and compares logs and store. The helpers build SDL
// events and push them onto SDL's queue, and a table keyed by frame number decides when each one
// is sent. The game has to be created and its first scene loaded before the recorder opens, and
// the recorder must be detached before it goes out of scope. The files are read only after the
// block holding the game has closed.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns standard output and standard error together and drops the exit status, so callers judge
// a run by its text; a pipe that cannot be opened gives an empty string.
std::string Sniper(const std::string& args) {
    std::string out;
    FILE* pipe = popen((std::string(SNIPER_BINARY_DIR) + "/app/sniper " + args + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// Takes the event by value because SDL_PushEvent needs an address; SDL copies the event into its
// queue, so the local may go away on return.
void Push(SDL_Event e) { SDL_PushEvent(&e); }

void MouseButton(bool down, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    e.button.clicks = 1;
    Push(e);
}

// Carries both the new position and the step from the last one: moving from (640, 360) to (650,
// 355) is a step of (10, -5).
void MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Push(e);
}

void Key(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Push(e);
}

void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in pixels as for the
// mouse, so x = 0.8 is four fifths of the way across.
void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
}

}  // namespace

TEST(ReplayWindow, AGamePlayedThroughSdlEventsReplaysHeadlessToTheSameLogsAndStore) {
    SKIP_LONG_RUN_UNDER_SANITIZERS();  // the display stack's own allocations are not ours to check
    // Set before any window is opened, and with overwrite on, so that a driver chosen in the
    // environment does not take its place.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("DISPLAY")) setenv("DISPLAY", ":77", 1);  // the offscreen driver needs none
    const fs::path dir = testing_support::MakeTempDir("replay-window");
    const fs::path file = dir / "window.replay";
    {
        app::Options o;
        o.contentDir = SNIPER_CONTENT_DIR;
        o.dataDir = dir / "played";
        // Declared before the game, which is handed its address, so it is destroyed after the
        // game.
        app::WindowOverlayHost overlays;
        std::unique_ptr<engine::World> game = app::CreateGame(o, &overlays);
        engine::World& world = *game;
        ASSERT_TRUE(world.LoadSceneNow("Splash"));
        app::ReplayRecorder recorder;
        app::ReplayHeader h;
        h.build = app::BuildVersion();
        h.content = app::ContentHash(o.contentDir);
        h.overlays = true;
        std::string error;
        ASSERT_TRUE(recorder.Open(world, file, h, &error)) << error;
        app::SetActiveRecorder(&recorder);

        // A player's session: the start-up ad closed with its button, the menu's START, aiming
        // and firing with the mouse and Space, turning with the keys, a finger on the screen,
        // the pause key twice and the window losing focus while aiming.
        std::map<long, std::function<void()>> at = {
            {90, [] { MouseButton(true, SDL_BUTTON_LEFT, 1236, 44); }},
            {92, [] { MouseButton(false, SDL_BUTTON_LEFT, 1236, 44); }},
            {300, [] { MouseButton(true, SDL_BUTTON_LEFT, 640, 590); }},
            {303, [] { MouseButton(false, SDL_BUTTON_LEFT, 640, 590); }},
            {420, [] { MouseButton(true, SDL_BUTTON_RIGHT, 640, 360); }},
            {430, [] { MouseMotion(650, 355, 10, -5); }},
            {440, [] { MouseMotion(660, 350, 10, -5); }},
            {470, [] { MouseButton(false, SDL_BUTTON_RIGHT, 660, 350); }},
            {500, [] { Key(true, SDLK_LEFT); }},
            {530, [] { Key(false, SDLK_LEFT); }},
            {560, [] { Key(true, SDLK_SPACE); }},
            {600, [] { Key(false, SDLK_SPACE); }},
            {620, [] { Finger(SDL_FINGERDOWN, 7, 0.8f, 0.5f); }},
            {625, [] { Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f); }},
            {630, [] { Finger(SDL_FINGERUP, 7, 0.75f, 0.5f); }},
            {650, [] { Key(true, SDLK_ESCAPE); Key(false, SDLK_ESCAPE); }},
            {700, [] { Key(true, SDLK_ESCAPE); Key(false, SDLK_ESCAPE); }},
            {730, [] { Key(true, SDLK_SPACE); }},
            {740, [] { Focus(false); }},
            {750, [] { Focus(true); }},
            {760, [] { Key(true, SDLK_F9); Key(false, SDLK_F9); }},
        };
        app::WindowOptions w;
        w.overlays = &overlays.layer();
        w.vsync = false;
        // Has to lie beyond the last scripted frame, 760, and is the frame count the replay must
        // report below.
        w.maxFrames = 800;
        w.onSaveReplay = [&] { app::SaveRecordingNextToLogs(o.dataDir, "f9.replay"); };
        // Runs the actions whose key equals the current frame count. A map holds one entry per
        // key, so events meant for the same frame share one lambda, as the Escape press and
        // release at 650 do.
        w.beforeFrame = [&] {
            if (auto it = at.find(static_cast<long>(world.time().frameCount)); it != at.end()) it->second();
        };
        const int rc = app::RunWindowed(world, w);
        // The active recorder is a pointer to a local of this block, so it is cleared before the
        // block ends. It also comes before the skip and the ASSERT below, which both return early.
        app::SetActiveRecorder(nullptr);
        recorder.Detach();
        // These two results skip the test; any other nonzero one fails it.
        if (rc == 2 || rc == 1) GTEST_SKIP() << "no window could be opened here";
        ASSERT_EQ(rc, 0);
    }
    // F9 kept the game up to the frame before the key was read.
    const app::ReplayPlayer f9 = app::ReplayPlayer::Load(dir / "played" / "f9.replay");
    // The key is pushed at frame count 760, so the saved file stops there while the full recording
    // goes on to 800: the save happens in mid-game and does not end the recording.
    EXPECT_EQ(f9.frameCount(), 761);
    // The pieces searched for below begin with a newline, so they match only at the start of a
    // line; the message skips that character with line + 1.
    const std::string recording = ReadFile(file);
    // The devices' events arrived at the touch-control layer and the ad screen, and were kept.
    for (const char* line : {"\nov down ", "\nptr down 0 ", "\nptr down 1 ", "\nb 1 Aim\n", "\nb 0 Aim\n", "\nd "})
        EXPECT_NE(recording.find(line), std::string::npos) << "no '" << line + 1 << "' line";

    // The replay runs without a window, so the SDL events have to reach the game through the
    // recording alone.
    const std::string out = Sniper("--headless --replay '" + file.string() + "' --data-dir '" + (dir / "replayed").string() + "'");
    EXPECT_NE(out.find("replay: played 800 frames"), std::string::npos) << out;
    EXPECT_EQ(out.find("diverge"), std::string::npos) << out;
    for (const char* log : {"analytics.jsonl", "sdk-events.jsonl"}) {
        const std::string a = ReadFile(dir / "played" / log), b = ReadFile(dir / "replayed" / log);
        // A missing log reads as empty, and two empty ones would pass the comparison.
        EXPECT_FALSE(a.empty()) << log;
        EXPECT_TRUE(a == b) << log << " differs between the window game and its replay";
    }
    EXPECT_EQ(Sniper("--dump-store --data-dir '" + (dir / "played").string() + "'"),
              Sniper("--dump-store --data-dir '" + (dir / "replayed").string() + "'"));
    fs::remove_all(dir);
}
