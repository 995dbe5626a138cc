// The scope-view kick raises the tracer events; the last kill of a marked mission hands over to
// the bullet camera instead of a tracer.
#include "CombatTestWorld.h"

using namespace engine;

namespace combattest {
namespace {

int Tracers(World& world) {
    int n = 0;
    for (const auto& o : world.objects())
        if (o->name() == "Tracer" && !o->destroying()) ++n;
    return n;
}

TEST_F(CombatTest, KickClipSpawnsOneTracerForTheSniperNoneForTheLauncher) {
    struct Row { GunType gun; int tracers; } rows[] = {{GunType::Sniper, 1}, {GunType::RPG, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.gun));
        int before = Tracers(w.world());
        fire->gunType = r.gun;
        Shoot();
        EXPECT_EQ(Tracers(w.world()) - before, r.tracers);
        w.StepSeconds(2.5);  // the launcher's reload
    }
}

TEST_F(CombatTest, RifleClipSpawnsTracersAndSpendsBulletsOnlyOnTargets) {
    fire->gunType = GunType::Rifle;
    ZoomIn();
    w.StepSeconds(0.5);
    int tracers = Tracers(w.world());
    EXPECT_GE(tracers, 4);
    EXPECT_EQ(fire->rifleBullets, 30 - tracers);
    Hold("Fire", false);
}

struct LastKillCase {
    const char* name;
    bool isLastKill;
    int enemiesLeft;
    const char* earlierShotAt;  // tag of what an earlier sniper shot of the mission hit
    bool bulletCamera;
};
void PrintTo(const LastKillCase& c, std::ostream* os) { *os << c.name; }

const LastKillCase kLastKill[] = {
    {"last_kill", true, 0, "EnemyBody", true},
    {"last_kill_after_npc", true, 0, "NPC", true},
    {"no_earlier_living_hit", true, 0, "Untagged", false},
    {"enemies_left", true, 1, "EnemyBody", false},
    {"unmarked_mission", false, 0, "EnemyBody", false},
};

class LastKill : public CombatTest, public ::testing::WithParamInterface<LastKillCase> {};

TEST_P(LastKill, BulletCameraOrTracer) {
    const LastKillCase& c = GetParam();
    GameSceneData_Script* controller = AddController(5);
    target->setTag(c.earlierShotAt);
    Shoot();
    w.StepSeconds(3.0);
    ASSERT_EQ(Tracers(w.world()), 1);

    controller->TotalEnemies = c.enemiesLeft;
    controller->PlayerControlCanvas->SetActive(true);
    player->IsLastKill = c.isLastKill;
    target->setTag("Explosive");  // a barrel: no slow motion, no detection of its own
    Shoot();
    EXPECT_EQ(Tracers(w.world()), c.bulletCamera ? 1 : 2);
    EXPECT_EQ(controller->PlayerControlCanvas->activeSelf(), !c.bulletCamera);
}

INSTANTIATE_TEST_SUITE_P(Missions, LastKill, ::testing::ValuesIn(kLastKill),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace combattest
