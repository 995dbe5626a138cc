/*
 * Feeds hand-made SDL events to DesktopControls and checks what the game sees of them: the Aim and
 * Fire buttons, the look axis and the pause hook. No window or device is involved. Buttons and
 * axes are read after a Step, because the input has to pass through a frame first, while the pause
 * hook is counted straight after the events.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/DesktopControls.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIService.h"

namespace {

SDL_Event MouseButton(bool down, Uint8 button, int x = 640, int y = 360) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Zeroing the event leaves its repeat count at 0, so it is a fresh press and not a held key. The
// scancode is derived from the keycode, so the two agree.
SDL_Event Key(bool down, SDL_Keycode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

class DesktopControlsTest : public ::testing::Test {
protected:
    // The members, controls among them, are built before SetUp runs, so the services join the
    // world only after controls exists. Events may be sent only from here on.
    void SetUp() override {
        w->AddService(std::make_unique<engine::InputService>());
        w->AddService(std::make_unique<engine::UIService>(1280, 720));
    }
    void Send(const SDL_Event& e) { controls.Handle(e, {1280, 720}, {1280, 720}); }
    testing_support::TestWorld w;
    int pauses = 0;
    // Declared last because it takes the world and its hook counts into pauses. The second hook is
    // left empty.
    app::DesktopControls controls{w.world(), nullptr, {[this] { ++pauses; }, {}}};
};

}  // namespace

TEST_F(DesktopControlsTest, RightButtonIsTheAimButtonAndItsReleaseFires) {
    Send(MouseButton(true, SDL_BUTTON_RIGHT));
    w.Step();
    EXPECT_TRUE(engine::Input::GetButton("Aim"));
    EXPECT_TRUE(controls.aiming());
    w.Step(2);
    EXPECT_TRUE(engine::Input::GetButton("Fire"));  // the zoom starts on the press, as on the phone
    Send(MouseButton(false, SDL_BUTTON_RIGHT));
    w.Step();
    EXPECT_FALSE(engine::Input::GetButton("Fire"));
    EXPECT_TRUE(engine::Input::GetButtonUp("Fire"));  // the release fires
    EXPECT_FALSE(controls.aiming());
}

// Paused or on a result screen the player's controls are hidden: as the phone's hidden aim
// button, the right button and Space then neither zoom nor fire.
TEST_F(DesktopControlsTest, NoAimWhileThePlayersControlsAreHidden) {
    engine::GameObject* canvas = w->CreateObject("ControlsCanvas");
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Send(MouseButton(true, SDL_BUTTON_RIGHT));
    Send(Key(true, SDLK_SPACE));
    w.Step();
    EXPECT_FALSE(engine::Input::GetButton("Aim"));
    EXPECT_FALSE(engine::Input::GetButton("Fire"));
    // Both are released while still blocked, so the press that follows is a new one and owes
    // nothing to the ignored ones.
    Send(MouseButton(false, SDL_BUTTON_RIGHT));
    Send(Key(false, SDLK_SPACE));
    group->interactable = true;
    Send(MouseButton(true, SDL_BUTTON_RIGHT));
    w.Step();
    EXPECT_TRUE(engine::Input::GetButton("Aim"));
}

TEST_F(DesktopControlsTest, MouseMotionLooksWhileAiming) {
    Send(MouseButton(true, SDL_BUTTON_RIGHT));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 660;
    move.motion.y = 360;
    move.motion.xrel = 20;
    Send(move);
    w.Step();
    // Only the direction is checked: 20 pixels to the right must give a positive value, whatever
    // the sensitivity.
    EXPECT_GT(engine::Input::GetAxisRaw("Mouse X"), 0.0f);
}

TEST_F(DesktopControlsTest, EscapePausesThroughTheGamesHook) {
    Send(Key(true, SDLK_ESCAPE));
    Send(Key(false, SDLK_ESCAPE));
    // A press and a release make one pause; a hook run on both would count 2.
    EXPECT_EQ(pauses, 1);
}
