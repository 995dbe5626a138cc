/*
 * Builds the world that the enemy tests run in and hands them its main objects. SetUp registers
 * the component types, adds the services and then loads the scene, in that order, because loading
 * creates components that need both. For the standard scene it looks up the soldiers, the player
 * and the controller, then steps once so that a test starts after the first frame's work. The
 * helpers find body parts, live bullets and recorded sounds in that same world. The pointers to
 * scene objects are raw, so a test that outlasts an object keeps a Ref to it.
 */
#pragma once
// A headless world with physics, navigation, animation and silent audio, the enemies_field scene loaded:
// ground, a player (health 100, model 8 up and 40 back), a mission controller with 2 kills to go,
// and two soldiers from the real Soldier template aimed at the player.
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "combat/CombatModule.h"
#include "combat/PlayerMovemet.h"
#include "enemies/AiBodyPart.h"
#include "enemies/AiBulletScript.h"
#include "enemies/AiScript.h"
#include "enemies/EnemiesModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/NavModule.h"
#include "engine/render/RenderModule.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionModule.h"

namespace enemiestest {

inline void RegisterAll() {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    RegisterMissionTypes();
    RegisterCombatTypes();
    RegisterEnemiesTypes();
}

class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAll();
        AddServices(w);
        ASSERT_TRUE(w->LoadSceneNow(Scene()));
        // Another scene need not hold these objects, so a fixture that overrides Scene() gets null
        // pointers here and looks up its own.
        if (Scene() == std::string("enemies_field")) {
            a = Soldier("Soldier A");
            b = Soldier("Soldier B");
            player = w->Find("Player")->GetComponent<PlayerMovemet>();
            controller = GameSceneData_Script::instance.get();
            ASSERT_TRUE(a && b && player && controller);
        }
        w.Step();
    }

    virtual const char* Scene() const { return "enemies_field"; }

    static void AddServices(testing_support::TestWorld& tw) {
        tw->AddService(std::make_unique<engine::PhysicsWorld>());
        tw->AddService(std::make_unique<engine::NavMeshService>());
        tw->AddService(std::make_unique<engine::AnimationService>());
        tw->AddService(engine::AudioService::CreateSilent());
    }

    // Null when the object or its script is absent; SetUp turns that into a failed assertion
    // before a test body runs.
    AiScript* Soldier(const std::string& name) {
        engine::GameObject* o = w->Find(name);
        return o ? o->GetComponent<AiScript>() : nullptr;
    }
    engine::GameObject* Part(AiScript* s, const std::string& path) {
        engine::Transform* t = s->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Unlike Part, these two dereference without a check, so they need a soldier whose model has
    // that part.
    AiBodyPart* Head(AiScript* s) { return Part(s, "Model/Head")->GetComponent<AiBodyPart>(); }
    AiBodyPart* Torso(AiScript* s) { return Part(s, "Model/Torso")->GetComponent<AiBodyPart>(); }
    // Works because AddServices installs the silent audio service, whose backend records the clips
    // played.
    engine::SilentAudioBackend& audio() { return *w->GetService<engine::AudioService>()->recorder(); }
    int Bullets() { return static_cast<int>(w->FindObjectsOfType<AiBulletScript>().size()); }

    testing_support::TestWorld w;
    AiScript* a = nullptr;
    AiScript* b = nullptr;
    PlayerMovemet* player = nullptr;
    GameSceneData_Script* controller = nullptr;
};

}  // namespace enemiestest
