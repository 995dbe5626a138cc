/*
 * Steps the World through RunFrame at a fixed dt until a limit, the callback, a signal or a fatal
 * scene error ends the loop. A signal just sets a flag that is read between frames, so the frame
 * in progress is finished first.
 */
#include "app/HeadlessRunner.h"

#include <csignal>

#include "app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int RunHeadless(engine::World& world, const Options& options, const std::function<void()>& beforeFrame,
                const std::function<bool()>& stop) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    long frames = 0;
    const long frameBudget = options.frames ? *options.frames : -1;
    while (!g_stop) {
        if (frameBudget >= 0 && frames >= frameBudget) break;
        // The 1e-9 absorbs rounding in the summed time: with a limit of 1 s, a clock at
        // 0.9999999995 stops here instead of running one more frame.
        if (options.seconds && world.time().unscaledTime >= *options.seconds - 1e-9) break;
        if (stop && stop()) break;
        if (beforeFrame) beforeFrame();
        RunFrame(world, options.dt);
        ++frames;
        if (const std::string& error = world.sceneManager().fatalError(); !error.empty()) {
            std::string saved = SaveRecordingNextToLogs(options.dataDir, "content-error.replay");
            engine::Log::Error("stopping: the game cannot go on from this content error (" + error + ")" +
                               (saved.empty() ? std::string() : "; the recording so far is in " + saved));
            return kContentErrorExit;
        }
    }
    return 0;
}

}  // namespace app
