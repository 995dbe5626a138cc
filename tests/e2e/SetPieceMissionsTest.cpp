// End to end over set-pieces, each from a fresh data folder whose store has just finished the
// mission before: mission 9 played in the briefing's order (the vent first, then the captors
// while many enemies are still left), mission 16 with the sign dropped while one walker is under
// it and the one ahead has just walked out, and launcher mission 25 whose soldiers must hear the
// rockets. The bot wins them all at its quick pace; each run is short enough for the sanitizer
// build too.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "CampaignGame.h"
#include "TestWorld.h"
#include "combat/FiringSystem.h"
#include "combat/PlayerMovemet.h"
#include "enemies/LevelNineManager.h"
#include "enemies/NpcDropManager.h"
#include "enemies/NpcScript.h"
#include "enemies/WalkerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/GameSceneData_Script.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kMaxSeconds = 900;

class SetPieceMission : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }
    void Start(int mission) {
        world = e2e::StartCampaignGame(dir, mission, static_cast<uint64_t>(GetParam()));
        bot.onMission = [this](const autoplay::MissionReport& r) { reports.push_back(r); };
    }
    engine::GameObject* Find(const std::string& path) { return world->Find(path); }
    template <typename T> T* Get(const std::string& path) {
        engine::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static bool Started() {
        GameSceneData_Script* c = GameSceneData_Script::instance.get();
        return c && c->mainMenu && c->mainMenu->StartGamePlay;
    }
    // One frame with the bot at the controls.
    void BotFrame() {
        bot.Drive(*world);
        world->Frame(kFrame);
    }
    void PlayOut() {
        while (!bot.done() && world->time().unscaledTime < kMaxSeconds) BotFrame();
        ASSERT_EQ(reports.size(), 1u);
    }

    std::filesystem::path dir = testing_support::MakeTempDir("e2e-setpiece");
    std::unique_ptr<engine::World> world;
    autoplay::AutoplayBot bot{1};
    std::vector<autoplay::MissionReport> reports;
};

// The briefing asks for the vent first; after it the bot takes the captors with the others, so
// they fall while far more than two enemies are left, and every kill counts.
TEST_P(SetPieceMission, MissionNineIsWonWithTheVentFirstAndTheCaptorsEarly) {
    Start(9);
    const std::string yard = "Env09_PrisonYard/Geometry/Yard/";
    for (int i = 0; i < 600 && !Find(yard + "Scenario"); ++i) BotFrame();  // the level is built
    NpcScript* captors[2] = {Get<NpcScript>(yard + "CaptorA"), Get<NpcScript>(yard + "CaptorB")};
    auto* trap = Get<NpcDropManager>(yard + "Trap");
    auto* scene = Get<LevelNineManager>(yard + "Scenario");
    ASSERT_TRUE(captors[0] && captors[1] && trap && scene);
    int leftAfter[2] = {-1, -1};  // enemies left right after each captor fell
    bool trapFirst[2] = {false, false};
    while (!bot.done() && world->time().unscaledTime < kMaxSeconds) {
        BotFrame();
        GameSceneData_Script* c = GameSceneData_Script::instance.get();
        for (int i = 0; i < 2; ++i) {
            if (!c || leftAfter[i] >= 0 || !captors[i] || !captors[i]->isDead) continue;
            leftAfter[i] = c->TotalEnemies;
            trapFirst[i] = scene->OrderCorrect;
        }
    }
    ASSERT_EQ(reports.size(), 1u);
    std::cout << reports[0].Line() << std::endl;
    SCOPED_TRACE(reports[0].Line());
    EXPECT_TRUE(reports[0].win);
    EXPECT_EQ(reports[0].kills, 14);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(trapFirst[i]) << "captor " << i;
        EXPECT_GE(leftAfter[i], 2) << "captor " << i << " fell with fewer than three enemies left";
    }
}

// The walkers cross the drop area one behind the other: when the first has walked out, the
// second is still under the sign (and the third not yet there). Dropping it then crushes the
// whole group; the bot wins the rest.
TEST_P(SetPieceMission, MissionSixteenSignCrushesTheGroupAfterTheFirstWalkerLeft) {
    Start(16);
    for (int i = 0; i < 600 && !Started(); ++i) BotFrame();  // the bot presses start
    ASSERT_TRUE(Started());
    const std::string crowd = "Env16_MallCarPark/Geometry/Crowd/";
    std::vector<WalkerScript*> walkers;
    for (int i = 1; i <= 4; ++i) walkers.push_back(Get<WalkerScript>(crowd + "Walker" + std::to_string(i)));
    engine::GameObject* sign = Find(crowd + "Sign");
    auto* area = Get<engine::BoxCollider>(crowd + "DropArea");
    ASSERT_TRUE(walkers[0] && walkers[1] && walkers[2] && walkers[3] && sign && area);

    // The bot waits meanwhile: its first shot would send the group running.
    const float centre = area->transform()->position().x, half = area->size().x * 0.5f;
    auto x = [&](int i) { return walkers[static_cast<size_t>(i)]->transform()->position().x; };
    bool ready = false;
    for (int i = 0; i < 60 * 60 && !ready; ++i) {
        world->Frame(kFrame);
        // The first just out, the second well inside, the third not yet in.
        ready = x(0) > centre + half + 0.4f && std::abs(x(1) - centre) < half - 0.4f && x(2) < centre - half - 0.5f;
    }
    ASSERT_TRUE(ready) << "the walkers never crossed the drop area";
    for (WalkerScript* wk : walkers) ASSERT_FALSE(wk->IsDead);

    GameSceneData_Script* c = GameSceneData_Script::instance.get();
    PlayerMovemet* pm = c ? c->PlayerMovenet_Script.get() : nullptr;
    engine::GameObject* camera = Find("Player/Look/MainCamera");
    ASSERT_TRUE(pm && pm->firingSystem && camera);
    const int left = c->TotalEnemies;
    const engine::Vec3 eye = camera->transform()->position();
    const engine::Vec3 to = sign->transform()->position() - eye;
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(eye, glm::normalize(to), hit, glm::length(to) + 2.0f));
    ASSERT_EQ(hit.collider->gameObject(), sign) << "the sign is not in the open from the vantage point";
    pm->firingSystem->ShootDamage(hit, pm->firingSystem->snipperDamage, pm->firingSystem->snipperImpactForce);
    for (WalkerScript* wk : walkers) EXPECT_TRUE(wk->IsDead);
    EXPECT_EQ(c->TotalEnemies, left - 4);

    PlayOut();
    std::cout << reports[0].Line() << std::endl;
    SCOPED_TRACE(reports[0].Line());
    EXPECT_TRUE(reports[0].win);
    EXPECT_EQ(reports[0].kills, 11);
}

// A launcher mission against soldiers: the rockets fire no tracer, so the first blast is what
// alerts the fortress, and its soldiers shoot back while the bot clears it.
TEST_P(SetPieceMission, MissionTwentyFiveSoldiersShootBackAfterTheFirstRocket) {
    Start(25);
    bool alertedBeforeABlast = false, hurt = false, blast = false;
    while (!bot.done() && world->time().unscaledTime < kMaxSeconds) {
        BotFrame();
        GameSceneData_Script* c = GameSceneData_Script::instance.get();
        if (!c || c->MissionOver) continue;
        blast = blast || Find("RocketBlast");
        alertedBeforeABlast = alertedBeforeABlast || (c->AllEnemiesAlert && !blast);
        if (PlayerMovemet* pm = c->PlayerMovenet_Script.get()) hurt = hurt || pm->CurrentHealth < pm->MaxHealth;
    }
    ASSERT_EQ(reports.size(), 1u);
    std::cout << reports[0].Line() << std::endl;
    SCOPED_TRACE(reports[0].Line());
    EXPECT_EQ(reports[0].weapon, "RPG");
    EXPECT_TRUE(reports[0].win);
    EXPECT_TRUE(blast);
    EXPECT_FALSE(alertedBeforeABlast);
    EXPECT_TRUE(hurt) << "no soldier fired back";
}

INSTANTIATE_TEST_SUITE_P(Seeds, SetPieceMission, ::testing::Range(1, 4));

}  // namespace
