// The script player: numbers it cannot hold are refused at load, naming the action and the
// field; a click on a path that no object ever had fails the run, one that came early warns.
#include <gtest/gtest.h>

#include <fstream>

#include "ScriptPlayer.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"

namespace {

// Feeds scripts to the player in two ways: as JSON text, to see which numbers loading refuses, and
// as ready-made actions driven against the real game, to see how missed clicks are judged. This
// helper writes the text to a temporary file, loads it and returns the exception's message, or an
// empty string when loading succeeds. The directory is removed on both paths, because the
// exception is caught before the cleanup.
std::string LoadError(const std::string& text) {
    auto dir = testing_support::MakeTempDir("script-load");
    const auto file = dir / "script.json";
    std::ofstream(file) << text;
    std::string error;
    try {
        autoplay::ScriptPlayer::Load(file);
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::filesystem::remove_all(dir);
    return error;
}

}  // namespace

TEST(ScriptPlayer, RefusesNumbersOutOfRangeNamingTheActionAndField) {
    // Two kinds of excess are covered. 1e999 does not fit a double, so the number itself is out of
    // range, while 1e39 fits a double but not a float and is caught by the field's own limits.
    // 18446744073709551616 is 2 to the 64th, one more than a 64-bit unsigned integer holds. The
    // last script sits exactly on the limits, -1000 and 1e7, and must load.
    struct Case {
        const char* script;
        const char* error;  // "" : loads
    } cases[] = {
        {R"([{"at": 0.5, "wait": true}, {"at": 1e999, "quit": true}])", "action 2: 'at': the number '1e999' is out of range"},
        {R"([{"at": 1, "axis": "Mouse X", "value": 1e39, "for": 0.4}])",
         "action 1: axis 'Mouse X': 'value' must be from -1000 to 1000, not 1e+39"},
        {R"([{"at": 1, "axis": "Mouse Y", "value": -1e999}])", "action 1: 'value': the number '-1e999' is out of range"},
        {R"([{"at": 1, "axis": "Mouse X", "value": 0.5, "for": 1e300}])",
         "action 1: 'for' must be a number of seconds from 0 to 10000000, not 1e+300"},
        {R"([{"at": -1, "quit": true}])", "action 1: 'at' must be a number of seconds from 0 to 10000000, not -1"},
        {R"([{"at": 18446744073709551616, "quit": true}])", "action 1: 'at' must be a number of seconds"},
        {R"([{"at": "soon", "quit": true}])", "action 1: 'at' must be a number of seconds"},
        {R"([{"click": "A/B"}])", "action 1: 'at' is missing"},
        {R"([{"at": 2, "axis": "Mouse X", "value": -1000, "for": 0.5}, {"at": 1e7, "quit": true}])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = LoadError(c.script);
        // An empty expectation needs an exact match, since searching for an empty string would
        // succeed on any error.
        if (*c.error == 0) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ScriptPlayer, AClickOnAPathThatNeverExistedFailsAndAnEarlyOneWarns) {
    auto dir = testing_support::MakeTempDir("script-clicks");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    struct Run {
        const char* path;
        bool ok;
        const char* log;
    } runs[] = {
        // The controller scene joins a few frames after the level scene: too early, not wrong.
        {"ControlsCanvas/PauseButton", true, "'ControlsCanvas/PauseButton' appeared only at"},
        {"MenuCanvas/MainMenu/Panel/NoSuchButton", false,
         "no object 'MenuCanvas/MainMenu/Panel/NoSuchButton' existed at any time of the run"},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(r.path);
        // Cleared for each run, so a message from the previous path cannot satisfy the checks for
        // this one.
        engine::Log::ClearCaptured();
        auto game = app::CreateGame(o);
        engine::World& world = *game;
        ASSERT_TRUE(world.LoadSceneNow("All_Evns"));
        // The first click is due at 0 s, before its target can be there; the second, at 1 s, has a
        // valid target and shows that a missed click does not end the script.
        autoplay::ScriptPlayer player({{0.0, autoplay::ScriptAction::Kind::Click, r.path, 0, 0, 1},
                                       {1.0, autoplay::ScriptAction::Kind::Click,
                                        "MenuCanvas/MainMenu/Panel/StartButton", 0, 0, 2}});
        // The script acts before each frame, so a click is handled by the frame that follows. At
        // 1/60 s a frame, the second action comes due after about 60 frames.
        while (!player.finished()) {
            player.Drive(world);
            world.Frame(1.0f / 60.0f);
        }
        // Both runs miss the first click and log it; only the final verdict tells the early path
        // from the wrong one.
        EXPECT_EQ(player.Finish(world), r.ok);
        EXPECT_TRUE(engine::Log::CapturedContains(r.log));
        EXPECT_TRUE(engine::Log::CapturedContains("script: action 1 at 0.00 s: could not click"));
        EXPECT_FALSE(engine::Log::CapturedContains("action 2")) << "the start button was clicked";
    }
    engine::Log::SetCapture(false);
    std::filesystem::remove_all(dir);
}
