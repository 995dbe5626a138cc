// Damage-direction arrows: one per attacker, restarted by a second shot, kept after the
// attacker is gone; the in-sight option with the camera in use.
#include "CombatTestWorld.h"
#include "combat/DI_System.h"
#include "combat/DamageIndicator.h"
#include "combat/Indicator.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace combattest {
namespace {

// Checks the two on-screen hints of combat: arrows that show where damage came from, and the
// marker above a target. The fixture loads a scene with a HUD and connects the arrow system, the
// player and the player's camera by hand. Attackers are then registered through the controller,
// and the arrow system creates, restarts or withholds an arrow. Time is stepped forward to see
// arrows fade out and leave the system's collection.
class HitFeedback : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ASSERT_TRUE(w->LoadSceneNow("combat_bulletcam", LoadSceneMode::Additive));
        di = w->Find("HudCanvas/DI")->GetComponent<DI_System>();
        ASSERT_TRUE(di);
        di->player = player->transform();
        player->DiSystemScript = di->gameObject();
        player->PlayerCamera = w->Find("Player/MainCamera")->GetComponent<Camera>();
        di->camera = player->PlayerCamera;
        controller = AddController(3);
    }
    Transform* Attacker(const char* name, const Vec3& at) {
        GameObject* o = w->CreateObject(name);
        o->transform()->setPosition(at);
        return o->transform();
    }
    // Arrows waiting for destruction are not counted, so an arrow that has just run out does not
    // look like a second one.
    int Arrows() {
        int n = 0;
        for (const auto& o : w->objects())
            if (o->name() == "Arrow" && !o->destroying()) ++n;
        return n;
    }
    DI_System* di = nullptr;
    GameSceneData_Script* controller = nullptr;
};

TEST_F(HitFeedback, SecondShotKeepsOneArrowAndStartsItsTimeOver) {
    Transform* enemy = Attacker("Enemy", {30, 0, 5});
    controller->DI_Register(enemy);
    ASSERT_EQ(Arrows(), 1);
    // The reference turns false once the arrow is destroyed, which lets the checks below follow
    // this one arrow to its end.
    Ref<DamageIndicator> arrow = di->Indicators.begin()->second;
    w.StepSeconds(3.5);
    // The timer has to be well down before the second shot; otherwise a restart could not be told
    // from a timer that simply ran on.
    EXPECT_LT(arrow->MaxTimer, 3);
    controller->DI_Register(enemy);
    EXPECT_EQ(Arrows(), 1);
    EXPECT_EQ(arrow->MaxTimer, 4);  // 5 again, its first second already under way
    w.StepSeconds(4.5);  // would have faded out by now without the second shot
    EXPECT_TRUE(arrow);
    EXPECT_FLOAT_EQ(arrow->GetComponent<CanvasGroup>()->alpha, 1.0f);
    // That makes 6.5 seconds since the second shot, enough for the restarted arrow to run out and
    // leave the collection as well.
    w.StepSeconds(2.0);
    EXPECT_FALSE(arrow);
    EXPECT_TRUE(di->Indicators.empty());
}

TEST_F(HitFeedback, ArrowPointsAtTheAttackerAndKeepsItsLastPlace) {
    // An attacker on the +x side gives a roll of 90, one on the -x side -90. The roll is compared
    // as an angle difference, so 270 also passes for -90.
    struct Row { Vec3 at; float roll; } rows[] = {{{30, 0, 0}, 90}, {{-30, 0, 0}, -90}, {{0, 0, -30}, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.roll);
        Transform* enemy = Attacker("Enemy", r.at);
        controller->DI_Register(enemy);
        w.Step();
        Ref<DamageIndicator> arrow = di->Indicators.begin()->second;
        const Quat before = arrow->transform()->localRotation();
        // Roll about the screen axis; the arrow graphic points down at 0 (an attacker behind).
        EXPECT_NEAR(math::DeltaAngle(math::ToEuler(before).z, r.roll), 0, 1.0f);
        // With the attacker gone, the arrow can only work from the position it stored, so neither
        // that position nor its rotation may change.
        w->Destroy(enemy->gameObject());
        w.Step(5);
        EXPECT_EQ(arrow->tPos, r.at);
        EXPECT_LT(math::Angle(arrow->transform()->localRotation(), before), 0.01f);
        // The arrow must run out before the next row, which takes the first entry of the
        // collection and expects it to be its own.
        w.StepSeconds(7.0);
        EXPECT_FALSE(arrow);
    }
}

TEST_F(HitFeedback, InSightOptionUsesTheCameraInUse) {
    controller->ShowDamageIdicatorIfNotInSight = true;
    // In the wide view, outside the scope's narrow one.
    Transform* enemy = Attacker("Enemy", {8, 0, 20});
    // With the option on, an attacker the camera can see gets no arrow. Seen from the origin, this
    // one stands about 22 degrees off the z axis.
    controller->DI_Register(enemy);
    EXPECT_EQ(Arrows(), 0);
    ZoomIn();
    // Zooming in must hand the scope's camera to the arrow system. If it kept the wide one, the
    // same attacker would still count as in sight and get no arrow.
    EXPECT_EQ(di->camera.get(), fire->GetComponent<Camera>());
    controller->DI_Register(enemy);
    EXPECT_EQ(Arrows(), 1);
    Hold("Fire", false);
}

TEST_F(HitFeedback, TargetMarkerFollowsItsTargetUnzoomedAndGoesWithTheFirstHit) {
    GameObject* guard = w->CreateObject("Guard");
    // The guard stays inactive while the marker gets its canvas template and scale, so it first
    // becomes active with both in place.
    guard->SetActive(false);
    guard->transform()->setPosition(target->transform()->position() + Vec3(0, 2, 0));
    auto* marker = guard->AddComponent<Indicator>();
    marker->IndicatorCanvas = Assets::Template("combat_marker");
    marker->PlayerCameraScale = 1.5f;
    guard->SetActive(true);
    w.Step(2);
    ASSERT_TRUE(marker->clone && marker->marker);
    EXPECT_TRUE(marker->clone->activeSelf());
    const Vec3 screen = player->PlayerCamera->WorldToScreenPoint(guard->transform()->position());
    auto* rect = marker->marker->gameObject()->GetComponent<RectTransform>();
    // The marker's position is in canvas units and the camera's screen point in pixels, so the
    // first is multiplied by this factor. At 2 pixels per unit, a position of 200 matches pixel
    // 400.
    const float ppu = marker->clone->GetComponent<Canvas>()->pixelsPerUnit;
    EXPECT_NEAR(rect->anchoredPosition.x * ppu, screen.x, 1.0f);
    EXPECT_NEAR(rect->anchoredPosition.y * ppu, screen.y, 1.0f);
    EXPECT_FLOAT_EQ(marker->marker->localScale().x, 1.5f);
    ZoomIn();
    EXPECT_FALSE(marker->clone->activeSelf());
    Hold("Fire", false);  // the shot hits the range's target, tagged "EnemyBody"
    w.StepSeconds(1.0);
    // The zoom had already hidden the canvas, so the disabled component is what shows that the hit
    // has ended the marker for good.
    EXPECT_FALSE(marker->enabled());
    EXPECT_FALSE(marker->clone->activeSelf());
}

}  // namespace
}  // namespace combattest
