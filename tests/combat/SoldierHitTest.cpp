// Shots at a soldier's body parts: a head always kills, the impact force picks the death.
#include "CombatTestWorld.h"
#include "enemies/AiScript.h"
#include "enemies/EnemiesModule.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace combattest {
namespace {

// One shot: the part to hit, the sniper's damage and impact force, and whether the soldier dies
// and falls as a ragdoll.
struct HitCase {
    const char* name;
    const char* part;
    float damage, force;
    bool dies, ragdoll;
};
// GoogleTest finds this overload by argument type and prints the case name in place of raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The rows sit on the limits: 100 damage to the body kills and 99 does not, while a lethal hit
// gives a ragdoll from a force of 500 upwards, not at 499.99. Force alone does not kill.
const HitCase kHits[] = {
    {"head_zero_damage", "Head", 0, 20, true, false},
    {"head_ragdoll", "Head", 0, 500, true, true},
    {"body_zero_damage", "Body", 0, 20, false, false},
    {"body_below_ragdoll_force", "Body", 100, 499.99f, true, false},
    {"body_ragdoll_force_exactly", "Body", 100, 500, true, true},
    {"body_not_enough_damage", "Body", 99, 5000, false, false},
};

class SoldierHit : public CombatTest, public ::testing::WithParamInterface<HitCase> {
protected:
    void SetUp() override {
        // Registered before the soldier scene is loaded, since loading has to create the enemy
        // components.
        RegisterEnemiesTypes();
        CombatTest::SetUp();
        ASSERT_TRUE(w->LoadSceneNow("combat_soldier", LoadSceneMode::Additive));
        // The rig's own target is taken away so that it cannot stop the shot.
        target->SetActive(false);
        w.Step();
    }
};

TEST_P(SoldierHit, DamageAndDeathStyle) {
    const HitCase& c = GetParam();
    // Two enemies are left, so a kill brings the count to 1 and not to the end of the mission.
    GameSceneData_Script* controller = AddController(2);
    GameObject* soldier = w->Find("Soldier");
    auto* ai = soldier->GetComponent<AiScript>();
    // The aim is the same in all cases, so the soldier is moved to bring the body instead of the
    // head into the line of fire.
    if (std::string(c.part) == "Body") soldier->transform()->setPosition({0, 3, 15});
    fire->snipperDamage = c.damage;
    fire->snipperImpactForce = c.force;
    Shoot();

    // Confirms which part the ray struck; without it a wrong hit could still give the expected
    // outcome.
    EXPECT_TRUE(Log::CapturedContains(std::string("Give Damage :- ") + c.part));
    EXPECT_EQ(ai->isDead, c.dies);
    EXPECT_EQ(controller->TotalEnemies, c.dies ? 1 : 2);
    GameObject* part = Obj(std::string("Soldier/") + c.part);
    ASSERT_NE(part, nullptr);
    if (c.dies) {
        // A ragdoll frees the bodies; an animated death switches the colliders off instead.
        EXPECT_EQ(!part->GetComponent<Rigidbody>()->isKinematic(), c.ragdoll);
        EXPECT_EQ(part->GetComponent<Collider>()->enabled(), c.ragdoll);
    }
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BodyParts, SoldierHit, ::testing::ValuesIn(kHits),
                         [](const auto& info) { return std::string(info.param.name); });

// Holding the rifle on a soldier for half a second takes the same health at any frame rate:
// rifleDamage per 1/60 s, so 60 frames a second keep the authored numbers.
TEST_F(SoldierHit, RifleDamagePerSecondDoesNotDependOnTheFrameRate) {
    struct Rate { int fps; } rates[] = {{30}, {60}, {120}, {45}};
    for (const Rate& r : rates) {
        SCOPED_TRACE(r.fps);
        AddController(2);
        auto* ai = w->Find("Soldier")->GetComponent<AiScript>();
        ai->transform()->setPosition({0, 3, 15});  // the body in the line of fire
        ai->health = 10000;
        fire->gunType = GunType::Rifle;
        fire->rifleinaccuracy = 0;
        fire->rifleDamage = 4;
        ZoomIn();
        const float before = ai->health;
        const float dt = 1.0f / static_cast<float>(r.fps);
        const int frames = r.fps / 2;
        w.Step(frames, dt);
        EXPECT_NEAR(before - ai->health, 4.0f * 60 * static_cast<float>(frames) * dt, 1e-2f);
        EXPECT_FALSE(ai->isDead);
        Hold("Fire", false);
        w.StepSeconds(2.0);
        fire->GunsRealoded();
    }
}

}  // namespace
}  // namespace combattest
