#pragma once
// A headless world with the mission flow's types registered, the scene names pointed at the
// fixtures (mission_levels / mission_controller), and shorthands for the store and objects.
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "combat/CombatModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderModule.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiModule.h"
#include "frontend/FrontendModule.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelStartScript.h"
#include "mission/MissionModule.h"
#include "mission/MissionScenes.h"
#include "mission/SavedProgress.h"
#include "progression/ProgressionModule.h"

namespace missiontest {

class MissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAnimTypes();
        engine::RegisterAudioTypes();
        engine::RegisterInputTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        RegisterCombatTypes();
        RegisterMissionTypes();
        RegisterProgressionTypes();
        RegisterFrontendTypes();
        MissionScenes::Level = "mission_levels";
        MissionScenes::Controller = "mission_controller";
        LevelStartScript::StartGameOnce = false;
        w->AddService(std::make_unique<engine::InputService>());
        w->AddService(std::make_unique<engine::AnimationService>());
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        MissionScenes::Level = "All_Evns";
        MissionScenes::Controller = "Controller";
        LevelStartScript::StartGameOnce = false;
    }

    // Loads the controller scene alone (no environment) and runs its first frame.
    GameSceneData_Script* LoadController() {
        EXPECT_TRUE(w->LoadSceneNow("mission_controller"));
        w.Step();
        return GameSceneData_Script::instance.get();
    }
    // Loads the level scene and steps until the controller scene has come in on top of it.
    GameSceneData_Script* LoadMission() {
        EXPECT_TRUE(w->LoadSceneNow(MissionScenes::Level));
        for (int i = 0; i < 10 && !(GameSceneData_Script::instance && GameSceneData_Script::instance->levelStartScript);
             ++i)
            w.Step();
        w.Step();  // the controller scene's Start calls
        return GameSceneData_Script::instance.get();
    }

    // The object at a path from the scene roots, active or not.
    engine::GameObject* Obj(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (const auto& scene : w->scenes())
            for (engine::GameObject* r : scene.roots) {
                if (r->name() != root || r->destroying()) continue;
                if (slash == std::string::npos) return r;
                if (engine::Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
            }
        return nullptr;
    }
    template <typename T> T* Get(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Active(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    static int Int(const std::string& key, int def = 0) { return engine::Prefs::GetInt(key, def); }
    static void SetInt(const std::string& key, int v) { engine::Prefs::SetInt(key, v); }

    testing_support::TestWorld w;
};

}  // namespace missiontest
