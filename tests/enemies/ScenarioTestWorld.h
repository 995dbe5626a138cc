#pragma once
// A headless world with physics, animation and silent audio, every game type registered, and
// one fixture scene loaded; helpers to start the mission as the start button does and to find
// components by object path.
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "combat/CombatModule.h"
#include "enemies/EnemiesModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "frontend/FrontendModule.h"
#include "frontend/MainMenuHnadler.h"
#include "mission/GameSceneData_Script.h"
#include "mission/MissionModule.h"

namespace scenariotest {

class ScenarioTest : public ::testing::Test {
protected:
    // The scene to load; set before SetUp by each fixture class.
    explicit ScenarioTest(std::string scene) : scene_(std::move(scene)) {}

    void SetUp() override {
        engine::RegisterPhysicsTypes();
        engine::RegisterAnimTypes();
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        engine::RegisterInputTypes();
        RegisterMissionTypes();
        RegisterCombatTypes();
        RegisterEnemiesTypes();
        RegisterFrontendTypes();
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        w->AddService(std::make_unique<engine::InputService>());
        w->AddService(std::make_unique<engine::PhysicsWorld>());
        w->AddService(std::make_unique<engine::AnimationService>());
        w->AddService(engine::AudioService::CreateSilent());
        ASSERT_TRUE(w->LoadSceneNow(scene_));
        controller = GameSceneData_Script::instance.get();
        if (controller && !controller->ALertObj) {
            // The alert line of the HUD, which the fixtures leave out.
            engine::GameObject* alert = w->CreateObject("Alert");
            w->CreateObject("Label", alert->transform())->AddComponent<engine::Text>();
            alert->SetActive(false);
            controller->ALertObj = alert;
        }
        w.Step();
    }
    void TearDown() override { engine::Log::SetCapture(false); }

    template <typename T> T* Get(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Also inactive objects and roots.
    engine::GameObject* Obj(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        engine::GameObject* root = nullptr;
        for (const engine::SceneInfo& scene : w->scenes())
            for (engine::GameObject* r : scene.roots)
                if (!root && r->name() == first) root = r;
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // The start button: play begins, and armed vehicles are let loose when the fade-in ends.
    void StartMission() {
        auto* menu = controller ? controller->mainMenu.get() : nullptr;
        ASSERT_TRUE(menu);
        menu->StartGame();
    }
    // The alert text on show, or "" while none is.
    std::string Alert() {
        engine::GameObject* a = controller ? controller->ALertObj.get() : nullptr;
        if (!a || !a->activeSelf()) return "";
        auto* label = a->GetComponentInChildren<engine::Text>(true);
        return label ? label->text : "";
    }
    engine::SilentAudioBackend& audio() { return *w->GetService<engine::AudioService>()->recorder(); }
    template <typename T> int Count() { return static_cast<int>(w->FindObjectsOfType<T>().size()); }

    testing_support::TestWorld w;
    GameSceneData_Script* controller = nullptr;

private:
    std::string scene_;
};

}  // namespace scenariotest
