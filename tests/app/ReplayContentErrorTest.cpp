// A scene the game cannot go on without writes the recording so far next to the logs, named in
// the error, so the report carries its reproduction.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"

// Runs the game headless with a recorder attached, holds Fire from the third callback and asks for
// a scene that does not exist on the fifth, then expects the content-error exit code and a
// recording that loads again. The recorder is opened once the first scene is in and made active
// before the run. It is detached and cleared while the world still exists.
TEST(ReplayContentError, TheRecordingSoFarIsWrittenNextToTheLogsAndNamed) {
    const auto dir = testing_support::MakeTempDir("replay-content-error");
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    o.frames = 600;
    // Declared outside the world's block, because its text is still read after the world is gone.
    app::ReplayRecorder recorder;
    {
        auto world = app::CreateGame(o);
        ASSERT_TRUE(world->LoadSceneNow("Controller"));
        std::string error;
        ASSERT_TRUE(recorder.Open(*world, {}, app::ReplayHeader{}, &error)) << error;
        app::SetActiveRecorder(&recorder);
        int frame = 0;
        const int rc = app::RunHeadless(*world, o, [&] {
            if (++frame == 3) world->GetService<engine::InputService>()->SetButton("Fire", true);
            if (frame == 5) world->LoadScene("no_such_scene");
        });
        EXPECT_EQ(rc, app::kContentErrorExit);
        recorder.Detach();
        app::SetActiveRecorder(nullptr);
    }
    const auto saved = dir / "content-error.replay";
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(engine::Log::CapturedContains("the recording so far is in " + saved.string()));
    const app::ReplayPlayer p = app::ReplayPlayer::Load(saved);
    EXPECT_GE(p.frameCount(), 5);
    // The newlines on both sides make this match a whole event line, not part of a longer one.
    EXPECT_NE(recorder.text().find("\nb 1 Fire\n"), std::string::npos);
    engine::Log::SetCapture(false);
    std::filesystem::remove_all(dir);
}
