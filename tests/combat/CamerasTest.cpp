// Camera components: mission 17's viewpoint, the water cameras, the free-look camera.
#include "CombatTestWorld.h"
#include "combat/CameraMovementScript.h"
#include "combat/CameraPosByMission.h"
#include "combat/WaterCameraAdderScript.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterSurface.h"
#include "mission/LevelStartScript.h"

using namespace engine;

namespace combattest {
namespace {

// Checks camera components on the combat_range world: one that takes a mission's viewpoint, one
// that adds water cameras, one that turns with the mouse, and the wave and depth math of the water
// surface. Tests that depend on the mission or on test mode build their objects inactive, fill in
// the fields and then activate them, so the component starts up with its settings in place. Table
// rows share one world, so each row destroys what it made and steps a frame before the next
// begins.
TEST_F(CombatTest, MissionSeventeenCameraTakesTheHelicopterViewpoint) {
    // Level 17 moves the camera and 16 does not; level 3 with test mode on shows that test mode
    // moves it whatever the level.
    struct Row { int level; bool testMode; bool moved; } rows[] = {{17, false, true}, {16, false, false}, {3, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        GameSceneData_Script* controller = AddController(1);
        controller->Level = r.level;
        GameObject* pos = w->CreateObject("HeliPos");
        pos->transform()->SetPositionAndRotation({5, 40, -10}, math::Euler({30, 20, 0}));
        GameObject* cam = w->CreateObject("Cam");
        cam->SetActive(false);
        cam->transform()->setPosition({1, 2, 3});
        auto* c = cam->AddComponent<CameraPosByMission>();
        c->HeliCameraPos_Level17 = pos->transform();
        c->TestMode = r.testMode;
        cam->SetActive(true);
        w.Step();
        EXPECT_EQ(math::Distance(cam->transform()->position(), {5, 40, -10}) < 1e-4f, r.moved);
        w->Destroy(controller->gameObject());
        w->Destroy(pos);
        w->Destroy(cam);
        w.Step();
    }
}

TEST_F(CombatTest, WaterCamerasOnlyInWaterMissionsOrTestMode) {
    // Either flag alone is enough: the last row has no water but test mode on, and still gets a
    // camera.
    struct Row { const char* name; bool water, testMode, added; } rows[] = {
        {"dry", false, false, false}, {"water", true, false, true}, {"dry_test", false, true, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GameSceneData_Script* controller = AddController(1);
        GameObject* env = w->CreateObject("Env");
        auto* level = env->AddComponent<LevelStartScript>();
        level->IsWaterType = r.water;
        controller->levelStartScript = level;
        GameObject* camA = w->CreateObject("CamA");
        camA->AddComponent<Camera>();
        GameObject* adderObj = w->CreateObject("Adder");
        adderObj->SetActive(false);
        auto* adder = adderObj->AddComponent<WaterCameraAdderScript>();
        // The same camera is listed twice on purpose; it must still end up with a single
        // WaterCamera.
        adder->Cameras = {camA->GetComponent<Camera>(), camA->GetComponent<Camera>()};
        adder->IsTestMode = r.testMode;
        adderObj->SetActive(true);
        w.Step();
        std::vector<WaterCamera*> added;
        camA->GetComponents(added);
        EXPECT_EQ(added.size(), r.added ? 1u : 0u);
        if (r.added) {
            EXPECT_TRUE(added[0]->depthTexture && added[0]->depthNormalsTexture);
        }
        EXPECT_EQ(Log::CapturedContains("Adding Water Cameras"), r.added);
        // Without this, the message logged by the "water" row would satisfy the log check of
        // "dry_test".
        Log::ClearCaptured();
        for (GameObject* o : {controller->gameObject(), env, camA, adderObj}) w->Destroy(o);
        w.Step();
    }
}

TEST(WaterSurfaceMath, WavesMoveAndDepthDarkensTowardsTheHorizon) {
    WaterSurface s;
    const float a = s.HeightAt(3, 4, 0), b = s.HeightAt(3, 4, 0.5f);
    EXPECT_NE(a, b);
    EXPECT_LE(std::abs(a), s.waveHeight);
    // The first direction looks almost straight down, the second almost along the surface. To a
    // flat floor at depth d their paths are about 1.005 d and 10.05 d, so the second passes
    // through far more water and must be tinted more.
    EXPECT_LT(s.DepthTint(glm::normalize(Vec3(0, -1, 0.1f))), s.DepthTint(glm::normalize(Vec3(0, -0.1f, 1))));
    s.floorDepth = 0.5f;  // shallows stay light
    EXPECT_LT(s.DepthTint({0, -1, 0}), 0.2f);
}

TEST_F(CombatTest, FreeLookStopsAtTimeScaleZeroNotAtPause) {
    struct Row { float scale; bool turns; } rows[] = {{0.0f, false}, {0.1f, true}, {1.0f, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scale);
        GameObject* cam = w->CreateObject("FreeCam");
        auto* look = cam->AddComponent<CameraMovementScript>();
        // One frame at normal speed lets the component start and hide the cursor before the scale
        // under test is set.
        w.Step();
        EXPECT_FALSE(Cursor::visible());
        Time::setTimeScale(r.scale);
        for (int i = 0; i < 30; ++i) {
            // The axis is set again before each of the 30 frames, so the mouse keeps moving
            // throughout.
            Input::SetAxis("Mouse X", 1.0f);
            w.Step();
        }
        Input::SetAxis("Mouse X", 0.0f);
        // The time scale is shared by the whole process, so it is put back for the next row. No
        // frame runs between here and the checks, which therefore see the state left by the scale
        // under test.
        Time::setTimeScale(1.0f);
        EXPECT_EQ(Cursor::visible(), !r.turns);
        // Quat takes w first, so this is the identity, the rotation the new camera began with.
        EXPECT_EQ(math::Angle(cam->transform()->rotation(), Quat{1, 0, 0, 0}) > 1.0f, r.turns);
        EXPECT_EQ(look->rotationX > 0, r.turns);
        w->Destroy(cam);
        w.Step();
    }
}

}  // namespace
}  // namespace combattest
