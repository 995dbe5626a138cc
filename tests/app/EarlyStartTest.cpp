// A Start press in the frame in which the controller scene appears starts the mission with its
// touch controls: the controller's own start-up (which hides them until the menu hands over)
// runs before that frame's input, not after it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "AutoplayBot.h"
#include "ScriptPlayer.h"
#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIService.h"
#include "mission/GameSceneData_Script.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kStart = "MenuCanvas/MainMenu/Panel/StartButton";
constexpr const char* kAccept = "Accept";

enum class Press { Script, Bot, Touch };

struct EarlyStart {
    double acceptAt = -1;      // when the privacy panel's Accept was clicked
    double controllerAt = -1;  // the time before the first frame with the controller scene
    bool controlsOn = false;   // the touch controls after the press
    bool pauseClicked = false; // a control under them still answers
};

bool Clickable(engine::World& world, const char* path) {
    engine::GameObject* o = world.Find(path);
    return o && o->activeInHierarchy();
}

// From the splash on a fresh data folder: accept the privacy policy, then press Start before
// the first frame in which the controller scene is part of the world.
EarlyStart PlayEarlyStart(Press how) {
    auto dir = testing_support::MakeTempDir("early-start");
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.contentDir = SNIPER_CONTENT_DIR;
    EarlyStart out;
    {
        auto game = app::CreateGame(o);
        engine::World& world = *game;
        EXPECT_TRUE(world.LoadSceneNow("Splash"));
        while (world.time().unscaledTime < 60 && !world.FindScene("Controller")) {
            if (out.acceptAt < 0 && Clickable(world, kAccept) && engine::UI::Click(world, kAccept))
                out.acceptAt = world.time().unscaledTime;
            world.Frame(kDt);
        }
        EXPECT_TRUE(world.FindScene("Controller")) << "the controller scene never loaded";
        if (!world.FindScene("Controller")) return out;
        out.controllerAt = world.time().unscaledTime;
        if (how == Press::Script) {
            autoplay::ScriptPlayer player({{out.controllerAt, autoplay::ScriptAction::Kind::Click, kStart, 0, 0}});
            player.Drive(world);
        } else if (how == Press::Bot) {
            // The bot's tap lands between frames, as the script's does.
            autoplay::AutoplayBot bot(1);
            bot.Drive(world);
        } else {
            // A finger on the button's centre, queued as a device's touch is.
            auto* ui = world.GetService<engine::UIService>();
            ui->Layout(world);
            engine::GameObject* button = world.Find(kStart);
            EXPECT_NE(button, nullptr);
            if (!button) return out;
            const engine::Rect r = button->GetComponent<engine::Image>()->screenRect;
            const engine::Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            engine::Input::QueuePointer({engine::PointerEventType::Down, 1, centre});
            engine::Input::QueuePointer({engine::PointerEventType::Up, 1, centre});
        }
        for (int i = 0; i < 180; ++i) world.Frame(kDt);
        const GameSceneData_Script* c = GameSceneData_Script::instance.get();
        out.controlsOn = c && c->PlayerControlCanvas && c->PlayerControlCanvas->activeInHierarchy();
        out.pauseClicked = engine::UI::Click(world, "ControlsCanvas/PauseButton");
    }
    std::filesystem::remove_all(dir);
    return out;
}

}  // namespace

TEST(EarlyStart, APressInTheControllersFirstFrameKeepsTheTouchControls) {
    for (Press how : {Press::Script, Press::Bot, Press::Touch}) {
        SCOPED_TRACE(how == Press::Script ? "by script" : how == Press::Bot ? "by the bot" : "by a touch");
        const EarlyStart r = PlayEarlyStart(how);
        EXPECT_GT(r.acceptAt, 0) << "the privacy panel never asked";
        EXPECT_TRUE(r.controlsOn) << "the touch controls are off after Start at " << r.controllerAt << " s";
        EXPECT_TRUE(r.pauseClicked) << "the pause control does not answer";
    }
}

// The same press from outside, as a tester would script it: the game binary from a fresh data
// folder, with the times the run above found (same seed, same frames, same times).
TEST(EarlyStart, AScriptedRunOfTheBinaryKeepsTheControlsAfterAnEarlyStart) {
    const EarlyStart probe = PlayEarlyStart(Press::Script);
    ASSERT_GT(probe.acceptAt, 0);
    ASSERT_GT(probe.controllerAt, probe.acceptAt);
    auto dir = testing_support::MakeTempDir("early-start-binary");
    const auto script = dir / "early-start.json";
    {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      R"([{"at": %.17g, "click": "%s"}, {"at": %.17g, "click": "%s"},)"
                      R"( {"at": %.17g, "click": "ControlsCanvas/PauseButton"}])",
                      probe.acceptAt, kAccept, probe.controllerAt, kStart, probe.controllerAt + 3);
        std::ofstream(script) << buf;
    }
    const std::string command = std::string(SNIPER_BINARY_DIR) + "/app/sniper --headless --script '" +
                                script.string() + "' --data-dir '" + (dir / "data").string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_EQ(output.find("could not click"), std::string::npos) << output;
    EXPECT_NE(output.find("script: ended after its last action"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}
