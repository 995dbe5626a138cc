// The slow-motion bullet camera: the time scale over the flight, the break-away and the impact.
#include "CombatTestWorld.h"
#include "combat/SlowMotionBulletHandler.h"
#include "combat/slowmobullet.h"
#include "engine/core/Time.h"

using namespace engine;

namespace combattest {
namespace {

// Fires the slow-motion bullet from its rig in an additively loaded scene and follows the time
// scale, the camera and the damage through the flight. The flight runs on real time: at a scale of
// 0.01, half a second of game time would last 50 real seconds. The bullet is held by a Ref because
// it goes away during the test, and the Ref then tests false. The tests start a shot through the
// handler and step the world frame by frame.
class BulletCamera : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ASSERT_TRUE(w->LoadSceneNow("combat_bulletcam", LoadSceneMode::Additive));
        rig = Obj("Rigs/BulletCam");
        handler = rig->GetComponent<SlowMotionBulletHandler>();
        bullet = Obj("Rigs/BulletCam/Bullet")->GetComponent<slowmobullet>();
        ASSERT_TRUE(handler && bullet);
    }
    GameObject* rig = nullptr;
    SlowMotionBulletHandler* handler = nullptr;
    Ref<slowmobullet> bullet;
};

TEST_F(BulletCamera, TimeScaleFallsForTheFlightAndReturnsNearTheTarget) {
    EXPECT_EQ(Time::timeScale(), 1.0f);
    handler->StartSlomoBullet(Damage(20, 100), {50, 0, 20});
    // Looked up before the flight, since the camera later leaves the bullet and this path would no
    // longer find it.
    GameObject* cam = Obj("Rigs/BulletCam/Bullet/Cam");
    // 20 units in 0.5 real seconds: 2/3 of a unit a frame; within 3 units from frame 26 on.
    struct Row { int frame; float scale; bool flying; } rows[] = {
        {1, 0.01f, true}, {10, 0.01f, true}, {25, 0.01f, true}, {27, 1.0f, false}, {40, 1.0f, false}};
    int at = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        // Rows give absolute frames, so only the difference is stepped: 1, then 9, 15, 2 and 13.
        w.Step(r.frame - at);
        at = r.frame;
        EXPECT_FLOAT_EQ(Time::timeScale(), r.scale);
        EXPECT_EQ(static_cast<bool>(bullet), r.flying);
    }
    // The camera broke away where it was and watches the hit.
    EXPECT_EQ(cam->transform()->parent(), nullptr);
    // The break-away comes 3 units short of the aim point at 20, so near 17; the tolerance covers
    // the 2/3 of a unit flown in one frame.
    EXPECT_NEAR(cam->transform()->position().z, 17, 1.0f);
    EXPECT_TRUE(Log::CapturedContains("Give Damage {SlowMo Bullet} :- FarWall"));
    EXPECT_EQ(LogCount("Give Damage {SlowMo Bullet}"), 1);
}

TEST_F(BulletCamera, AimPointNearerThanThreeUnitsRestoresSpeedOnTheFirstFrame) {
    handler->StartSlomoBullet(Damage(20, 100), {50, 0, 2});
    w.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BulletCamera, HostageHitAfterTheVictoryChangesNothing) {
    GameSceneData_Script* controller = AddController(1);
    controller->DefeatScreen = w->CreateObject("Defeat");
    controller->DefeatScreen->SetActive(false);
    // The controller was added with one kill still needed, so this call ends the mission as won
    // before the bullet is fired.
    controller->CheckForMissionComplete();  // the last kill
    ASSERT_TRUE(controller->MissionOver);
    const int level = controller->Level;
    // Moves the rig sideways, so that this shot meets the hostage instead of the far wall.
    rig->transform()->setPosition({60, 0, 0});
    handler->StartSlomoBullet(Damage(20, 100), {60, 0, 10});
    w.StepSeconds(1.0);
    EXPECT_TRUE(Log::CapturedContains("Give Damage {SlowMo Bullet} :- Hostage"));
    // Leaves time for a delayed defeat to show up before the screen and the level are checked.
    w.StepSeconds(4.0);
    EXPECT_FALSE(controller->DefeatScreen->activeSelf());
    EXPECT_EQ(controller->Level, level);
}

}  // namespace
}  // namespace combattest
