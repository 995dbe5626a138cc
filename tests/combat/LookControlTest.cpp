// The look control: turn speed by zoom state and saved sensitivity, the yaw window, edge zones.
#include <cmath>

#include "CombatTestWorld.h"
#include "combat/PlayerCameraRotation.h"
#include "engine/store/Prefs.h"
#include "engine/ui/TouchPad.h"

using namespace engine;

namespace combattest {
namespace {

// Checks how input turns the player's view: how fast, how far, and by which controls. The fixture
// builds a look control with its own touch pad, fixes the starting yaw and limits, and runs one
// frame before adding a controller. Input is then fed in through the axes, the pad or the drag
// calls, and the change is read from the control's yaw and pitch. The damping is set so high that
// the view reaches the wanted angles practically at once.
class LookTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        GameObject* o = w->CreateObject("Look");
        look = o->AddComponent<PlayerCameraRotation>();
        look->trackPad = w->CreateObject("Pad")->AddComponent<TouchPad>();
        look->DampingSpeed = 1000;
        look->Y_Restrictions = {-30, 30};
        // The yaw must be set before SetYawAxis, which centres the allowed window on it: 40 gives
        // -50 to 130.
        look->yaw = 40;
        look->SetYawAxis();
        w.Step();
        controller = AddController(3);
    }
    // Yaw after one frame of raw "Mouse X" input `x`.
    float Turn(float x) {
        float before = look->yaw;
        Input::SetAxis("Mouse X", x);
        w.Step();
        // The axis is put back to zero so that frames stepped later do not go on turning the view.
        Input::SetAxis("Mouse X", 0);
        return look->yaw - before;
    }
    PlayerCameraRotation* look = nullptr;
    GameSceneData_Script* controller = nullptr;
};

TEST_F(LookTest, TurnSpeedFollowsZoomAndSensitivity) {
    struct Row { bool zoomed; float sensitivity; float turn; } rows[] = {
        {false, 0.45f, 0.5f}, {false, 0.0f, 0.5f}, {true, 0.45f, 0.45f}, {true, 0.0f, 0.0f}, {true, 2.0f, 2.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.zoomed << " " << r.sensitivity);
        Prefs::SetFloat("Sensitivity", r.sensitivity);
        // Only the zoomed view uses the saved sensitivity; the wide view turns at 0.5 whatever is
        // stored. With an input of 1, the turn equals the speed.
        player->CamCheck = !r.zoomed;
        EXPECT_NEAR(Turn(1.0f), r.turn, 1e-4f);
        EXPECT_FLOAT_EQ(look->turnSpeed, r.turn);
    }
}

// A hand-edited sensitivity never turns the view into NaN: the mission must stay playable.
TEST_F(LookTest, ABrokenSavedSensitivityStillTurnsTheViewSanely) {
    // The view must be zoomed here, since the wide view would ignore the broken values and pass
    // without testing them.
    player->CamCheck = false;
    for (float saved : {std::nanf(""), 3e38f, -50.0f}) {
        SCOPED_TRACE(saved);
        Prefs::SetFloat("Sensitivity", saved);
        const float turn = Turn(1.0f);
        EXPECT_TRUE(std::isfinite(turn) && std::isfinite(look->pitch) && std::isfinite(look->yaw));
        EXPECT_GE(look->turnSpeed, 0.0f);
        EXPECT_LE(look->turnSpeed, 2.0f);
    }
}

TEST_F(LookTest, YawStaysInTheWindowAroundTheStartDirection) {
    // At speed 0.5 each call asks for 5 degrees, 2000 in all, but the yaw stops at 40 + 90.
    for (int i = 0; i < 400; ++i) Turn(10.0f);
    EXPECT_FLOAT_EQ(look->yaw, 130.0f);
    for (int i = 0; i < 800; ++i) Turn(-10.0f);
    EXPECT_FLOAT_EQ(look->yaw, -50.0f);
    // Negative vertical input raises the pitch, which stops at the upper limit of 30.
    Input::SetAxis("Mouse Y", -1000.0f);
    w.Step();
    EXPECT_FLOAT_EQ(look->pitch, 30.0f);
    // With this much damping the view sits on the wanted angles.
    Vec3 e = look->transform()->eulerAngles();
    // Euler angles are read back from 0 to 360, so a yaw of -50 appears as 310.
    EXPECT_NEAR(e.y, 310.0f, 0.01f);
    EXPECT_NEAR(e.x, 30.0f, 0.01f);
}

TEST_F(LookTest, EdgeZoneTurnsWhileThePadIsPressed) {
    look->DragValue = 2.0f;
    // Start is called again by hand because DragValue was changed after the control had already
    // run a frame.
    look->Start();
    look->BeginDrag(true);
    Input::SetTouchPad("TouchPad", true);
    w.Step();
    float before = look->yaw;
    w.Step();
    EXPECT_FLOAT_EQ(look->yaw - before, -2.0f * 0.5f);
    look->EndDrag(true);
    look->BeginDrag(false);
    before = look->yaw;
    w.Step();
    EXPECT_FLOAT_EQ(look->yaw - before, 2.0f * 0.5f);
    look->EndDrag(false);
    // The pad still counts as pressed here, so a turn of zero shows that ending the drag is enough
    // to stop the edge zone.
    EXPECT_FLOAT_EQ(Turn(0.0f), 0.0f);
}

}  // namespace
}  // namespace combattest
