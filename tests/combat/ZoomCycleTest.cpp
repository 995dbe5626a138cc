// The zoom cycle of the player state: early release, reload after the last bullet, death.
#include "CombatTestWorld.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace combattest {
namespace {

TEST_F(CombatTest, StartFillsHealth) { EXPECT_FLOAT_EQ(player->CurrentHealth, 50.0f); }

TEST_F(CombatTest, ReleaseBeforeZoomInFinishedFiresNothingAndStaysZoomed) {
    auto* cam = Obj("Player/MainCamera")->GetComponent<Camera>();
    Hold("Aim", true);
    Hold("Aim", false);
    Hold("Fire", true);
    Hold("Fire", false);  // two frames into the zoom
    ASSERT_FALSE(Scoped());
    ASSERT_GT(cam->fieldOfView, 23.0f);
    EXPECT_FALSE(Obj("Player/Hand")->activeSelf());  // the tutorial hint goes at the first zoom

    w.StepSeconds(2.0);
    EXPECT_TRUE(Scoped());
    EXPECT_FALSE(player->CamCheck);
    EXPECT_LE(cam->fieldOfView, 23.0f);
    EXPECT_FALSE(Obj("Player/Rig")->activeSelf());
    EXPECT_EQ(fire->snipperBullets, 7);

    // The next press and release shoots from the scope.
    Hold("Fire", true);
    Hold("Fire", false);
    EXPECT_EQ(fire->snipperBullets, 6);
    w.StepSeconds(4.0);  // the hit's slow motion stretches the zoom-out
    EXPECT_FALSE(Scoped());
    EXPECT_TRUE(player->CamCheck);
    EXPECT_TRUE(Obj("Player/Rig")->activeSelf());
    EXPECT_GE(cam->fieldOfView, 59.0f);
}

TEST_F(CombatTest, SeventhSniperShotReloadsWithTheAimButtonHidden) {
    GameObject* aimBtn = Obj("HUD/SniperButton");
    target->SetActive(false);  // into the wall: no slow motion
    for (int shot = 1; shot <= 6; ++shot) {
        Shoot();
        ASSERT_FALSE(player->Reloading) << shot;
        ASSERT_TRUE(aimBtn->activeSelf()) << shot;
    }
    EXPECT_EQ(fire->snipperBullets, 1);
    ZoomIn();
    Hold("Fire", false);
    EXPECT_EQ(fire->snipperBullets, 0);
    w.StepSeconds(0.3 + 0.5 + 0.2);  // zoom-out wait, lens, settle
    EXPECT_TRUE(player->Reloading);
    EXPECT_FALSE(aimBtn->activeSelf());
    EXPECT_EQ(fire->snipperBullets, 7);

    // Pressing during the reload does nothing.
    Hold("Aim", true);
    Hold("Aim", false);
    Hold("Fire", true);
    Hold("Fire", false);
    EXPECT_FALSE(aimBtn->activeSelf());
    w.StepSeconds(2.2);
    EXPECT_FALSE(player->Reloading);
    EXPECT_TRUE(aimBtn->activeSelf());
}

// A press while the zoom-out runs takes over from the current field of view: every press of a
// quick player shoots, and an empty gun still reloads at the end of its zoom-out.
TEST_F(CombatTest, APressDuringTheZoomOutZoomsBackInAndEveryPressShoots) {
    auto* cam = Obj("Player/MainCamera")->GetComponent<Camera>();
    target->SetActive(false);  // into the wall: no slow motion
    ZoomIn();
    Hold("Fire", false);
    ASSERT_EQ(fire->snipperBullets, 6);
    for (int shot = 2; shot <= 7; ++shot) {
        // Space and the right mouse button press aim and fire together, a few frames after a shot.
        w.Step(3 * shot);
        engine::Input::SetButton("Aim", true);
        engine::Input::SetButton("Fire", true);
        w.Step();
        engine::Input::SetButton("Aim", false);
        for (int i = 0; i < 300 && !Scoped(); ++i) w.Step();
        ASSERT_TRUE(Scoped()) << "shot " << shot << " fov " << cam->fieldOfView;
        EXPECT_FALSE(player->CamCheck);
        Hold("Fire", false);
        EXPECT_EQ(fire->snipperBullets, 7 - shot);
    }
    // Empty: a press during this zoom-out leaves it to end in the reload.
    w.Step(3);
    engine::Input::SetButton("Aim", true);
    engine::Input::SetButton("Fire", true);
    w.Step();
    engine::Input::SetButton("Aim", false);
    engine::Input::SetButton("Fire", false);
    w.StepSeconds(1.5);
    EXPECT_TRUE(player->Reloading);
    EXPECT_FALSE(Scoped());
    EXPECT_GE(cam->fieldOfView, 59.0f);
    EXPECT_EQ(fire->snipperBullets, 7);
}

TEST_F(CombatTest, DeathEndsTheCycleAndFailsTheMission) {
    GameSceneData_Script* c = AddController(3);
    ZoomIn();
    c->PlayerHurt(Damage(49, 0));
    EXPECT_FALSE(c->MissionOver);
    c->PlayerHurt(Damage(1, 0));  // health reaches 0 exactly
    EXPECT_TRUE(c->MissionOver);
    EXPECT_FLOAT_EQ(player->CurrentHealth, 0.0f);
    w.StepSeconds(2.0);
    EXPECT_FALSE(Scoped());
    EXPECT_FALSE(Obj("HUD/SniperButton")->activeSelf());

    // A dead player no longer aims.
    Hold("Fire", false);
    Hold("Aim", true);
    Hold("Aim", false);
    Hold("Fire", true);
    w.StepSeconds(1.0);
    EXPECT_FALSE(Scoped());
    EXPECT_FALSE(Obj("HUD/SniperButton")->activeSelf());
}

TEST_F(CombatTest, DeathDuringZoomInKeepsTheScopeShut) {
    Hold("Aim", true);
    Hold("Aim", false);
    Hold("Fire", true);
    player->CurrentHealth = 0;
    player->Die();
    w.StepSeconds(2.0);
    EXPECT_FALSE(Scoped());
}

TEST_F(CombatTest, WeaponModelsAndAimButtonFollowTheClass) {
    const char* models[] = {"Player/SniperGun", "Player/RifleGun", "Player/RPGGun"};
    const char* buttons[] = {"HUD/SniperButton", "HUD/RifleButton", "HUD/RPGButton"};
    for (int gun = 0; gun < 3; ++gun) {
        SCOPED_TRACE(gun);
        fire->gunType = static_cast<GunType>(gun);
        w.Step();
        EXPECT_EQ(player->AimBtn.get(), Obj(buttons[gun]));
        for (int other = 0; other < 3; ++other) {
            EXPECT_EQ(Obj(models[other])->activeSelf(), other == gun);
            if (other != gun) {
                EXPECT_FALSE(Obj(buttons[other])->activeSelf());
            }
        }
    }
}

}  // namespace
}  // namespace combattest
