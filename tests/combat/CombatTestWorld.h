#pragma once
// A headless world with physics, input and animation, the combat_range rig loaded, and the
// player's moves (aim, press, release) as a player makes them.
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "combat/CombatModule.h"
#include "combat/FiringSystem.h"
#include "combat/PlayerMovemet.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionModule.h"

namespace combattest {

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimTypes();
        engine::RegisterInputTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        RegisterMissionTypes();
        RegisterCombatTypes();
        PlayerMovemet::IsFireAble = false;  // class-wide: one run per test
        w->AddService(std::make_unique<engine::InputService>());
        w->AddService(std::make_unique<engine::PhysicsWorld>());
        w->AddService(std::make_unique<engine::AnimationService>());
        ASSERT_TRUE(w->LoadSceneNow("combat_range"));
        player = w->Find("Player")->GetComponent<PlayerMovemet>();
        fire = Obj("Player/ScopeView")->GetComponent<FiringSystem>();
        target = w->Find("Target");
        wall = w->Find("Wall");
        ASSERT_TRUE(player && fire && target && wall);
        w.Step();
    }

    // A mission controller whose player is the rig, with `enemiesLeft` kills still needed.
    GameSceneData_Script* AddController(int enemiesLeft) {
        engine::GameObject* o = w->CreateObject("Controller");
        auto* c = o->AddComponent<GameSceneData_Script>();
        c->PlayerMovenet_Script = player;
        c->PlayerControlCanvas = w->CreateObject("PlayerControlCanvas");
        w.Step();
        c->TotalEnemies = enemiesLeft;
        return c;
    }

    void Hold(const char* button, bool held) {
        engine::Input::SetButton(button, held);
        w.Step();
    }
    bool Scoped() { return fire->gameObject()->activeSelf(); }
    // Aim, press fire and hold it until the scope view is live.
    void ZoomIn() {
        Hold("Aim", true);
        Hold("Aim", false);
        Hold("Fire", true);
        for (int i = 0; i < 300 && !Scoped(); ++i) w.Step();
        ASSERT_TRUE(Scoped());
    }
    // One full shot: zoom in, release, wait for the zoom-out to end.
    void Shoot() {
        ZoomIn();
        Hold("Fire", false);
        w.StepSeconds(1.0);
    }
    int LogCount(const std::string& needle) {
        int n = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    // Also finds inactive objects below an active root.
    engine::GameObject* Obj(const std::string& path) {
        size_t slash = path.find('/');
        engine::GameObject* root = w->Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }

    testing_support::TestWorld w;
    PlayerMovemet* player = nullptr;
    FiringSystem* fire = nullptr;
    engine::GameObject* target = nullptr;  // 20 ahead, tagged "EnemyBody"
    engine::GameObject* wall = nullptr;    // 30 ahead, untagged
};

}  // namespace combattest
