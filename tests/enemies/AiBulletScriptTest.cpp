// Enemy bullets: a fixed aim point, always arriving, hurting once within the controller's rules.
#include "EnemyTestWorld.h"
#include "engine/audio/AudioSource.h"

namespace enemiestest {
namespace {

// Fires bullets from the EnemyBullet template at the player's model, steps the world and checks
// what arrival does to health, the mission, the bullet and its ricochet sound. A bullet fixes its
// aim point on its first frame, flies there, applies damage under the controller's rules and is
// destroyed half a second later. Objects that may vanish during a test are watched through
// engine::Ref, which turns false once they are destroyed.
class BulletTest : public EnemyTest {
protected:
    // The fields are set before the world steps again, since the aim is taken on the bullet's
    // first frame. The returned pointer is raw and dangles once the bullet is destroyed, so tests
    // that step past that moment hold a Ref.
    AiBulletScript* Fire(bool inaccurate) {
        engine::GameObject* o = w->InstantiateTemplate("EnemyBullet", {0, 1.5f, 0}, engine::Quat(1, 0, 0, 0));
        auto* bullet = o->GetComponent<AiBulletScript>();
        bullet->UseInaccuracy = inaccurate;
        bullet->PlayerDamage = 2;  // the rules, not the content's tuning
        bullet->targetTransform = target();
        return bullet;
    }
    engine::Transform* target() { return controller->PlayerModel->transform(); }
};

struct HurtCase {
    const char* name;
    bool missionOver, invulnerable;
    float health;
    float expected;
};

// gtest finds this by argument-dependent lookup, so it must stay in HurtCase's namespace; without
// it a failure would print the case as raw bytes.
void PrintTo(const HurtCase& c, std::ostream* os) { *os << c.name; }

// BulletTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BulletHurtTest : public BulletTest, public ::testing::WithParamInterface<HurtCase> {};

TEST_P(BulletHurtTest, ArrivesAndHurtsUnderTheControllersRules) {
    const HurtCase& c = GetParam();
    player->IsInvunerable = c.invulnerable;
    player->CurrentHealth = c.health;
    if (c.missionOver) controller->MissionOver = true;
    engine::Ref<engine::GameObject> obj = Fire(true)->gameObject();
    auto* bullet = obj->GetComponent<AiBulletScript>();
    // The flight takes about 41 / 200 = 0.2 s and removal follows at about 0.7 s, so the checks at
    // 0.4 s and 0.8 s fall on either side of it.
    w.StepSeconds(0.4);  // about 41 to fly at 200 a second
    ASSERT_TRUE(obj);     // destroyed 0.5 s after arrival
    EXPECT_TRUE(bullet->Isreached);
    EXPECT_FLOAT_EQ(player->CurrentHealth, c.expected);
    w.StepSeconds(0.4);
    EXPECT_FALSE(obj);
}

// With a damage of 2, only a live, vulnerable player in a running mission loses health: 100
// becomes 98 and 2 becomes 0, while a player already at 0 stays there instead of going to -2.
INSTANTIATE_TEST_SUITE_P(Rules, BulletHurtTest,
                         ::testing::Values(HurtCase{"Playing", false, false, 100, 98},
                                           HurtCase{"MissionOver", true, false, 100, 100},
                                           HurtCase{"Invulnerable", false, true, 100, 100},
                                           HurtCase{"AlreadyDead", false, false, 0, 0},
                                           HurtCase{"LastHitKills", false, false, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTest, LastHitKillsThePlayerAndFailsTheMission) {
    player->CurrentHealth = 1;
    Fire(false);
    w.StepSeconds(1.0);
    EXPECT_TRUE(controller->MissionOver);
}

TEST_F(BulletTest, AimPointIsFixedOnTheFirstFrameAndOffsetOnlyInXAndY) {
    AiBulletScript* bullet = Fire(true);
    w.Step();
    // Copied by value, so that the end position can be compared with the aim as it was on the
    // first frame.
    const engine::Vec3 aim = bullet->pos;
    const engine::Vec3 t = target()->position();
    EXPECT_LE(std::abs(aim.x - t.x), 0.6f);
    EXPECT_LE(std::abs(aim.y - t.y), 0.6f);
    EXPECT_FLOAT_EQ(aim.z, t.z);
    // The flag is cleared once the offset is applied, so the offset is not drawn again on later
    // frames.
    EXPECT_FALSE(bullet->UseInaccuracy);

    // A shift of 5 is far beyond the 0.6 offset, so a bullet that followed the player could not
    // end within 0.001 of the old aim.
    target()->setPosition(t + engine::Vec3(5, 0, 0));  // the player moves away: the bullet does not follow
    w.StepSeconds(0.5);
    EXPECT_TRUE(bullet->Isreached);
    EXPECT_LT(engine::math::Distance(bullet->transform()->position(), aim), 0.001f);
    // Damage comes with arrival at the aim point, not from touching the player, who is 5 units
    // away by now.
    EXPECT_FLOAT_EQ(player->CurrentHealth, 98);
}

TEST_F(BulletTest, EveryBulletHurtsOnceEvenWhenManyArriveTogether) {
    for (int i = 0; i < 5; ++i) Fire(true);
    w.StepSeconds(2.0);
    // Five bullets of 2 leave 90: no hit is lost or counted twice when they land together.
    EXPECT_FLOAT_EQ(player->CurrentHealth, 100 - 5 * 2);
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(BulletTest, RicochetPlaysDetachedAndIsRemovedOnceDone) {
    AiBulletScript* bullet = Fire(false);
    engine::Ref<engine::GameObject> obj = bullet->gameObject();
    engine::Ref<engine::AudioSource> ric = bullet->RicSource;
    ASSERT_TRUE(ric);
    EXPECT_FALSE(ric->gameObject()->activeSelf());
    w.StepSeconds(0.4);  // arrived
    ASSERT_TRUE(ric);
    // Having no parent keeps the sound from being destroyed along with the bullet at about 0.7 s.
    EXPECT_EQ(ric->transform()->parent(), nullptr);
    EXPECT_TRUE(ric->gameObject()->activeSelf());
    EXPECT_TRUE(ric->isPlaying());
    // Any one of the three clips may be chosen, so the counts are summed and must come to exactly
    // one play.
    int played = 0;
    for (const char* clip : {"enemies_ricochet_1", "enemies_ricochet_2", "enemies_ricochet_3"})
        played += audio().Count(clip);
    EXPECT_EQ(played, 1);
    // Neither the bullet nor its sound stays for the rest of the mission.
    w.StepSeconds(1.5);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(ric);
}

TEST_F(BulletTest, BulletWithoutTargetWaits) {
    AiBulletScript* bullet = Fire(false);
    bullet->targetTransform.reset();
    const engine::Vec3 start = bullet->transform()->position();
    // More than twice the normal flight time of 0.2 s, so a bullet that did fly would have
    // arrived.
    w.StepSeconds(0.5);
    EXPECT_EQ(bullet->transform()->position(), start);
    EXPECT_FALSE(bullet->Isreached);
}

}  // namespace
}  // namespace enemiestest
