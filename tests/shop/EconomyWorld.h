#pragma once
// The whole game, headless, on a fresh data folder: the real controller and level scenes, with
// shorthands for the store, clicks and the economy's components. The ads facade is not started,
// so a rewarded video is "watched" by running its payout through the reward dispatch.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/GameSetup.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "mediation/RewardHandlers.h"
#include "mission/GameSceneData_Script.h"
#include "progression/KeyRewardsManager.h"
#include "progression/PopShowManager.h"
#include "shop/BtnShopDataSet.h"
#include "shop/RewardSystemManager.h"
#include "shop/ShopHandler.h"

namespace economytest {

class EconomyTest : public ::testing::Test {
protected:
    std::filesystem::path dir = testing_support::MakeTempDir("economy");
    std::unique_ptr<engine::World> world;

    void SetUp() override { Start(); }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(dir);
    }

    // A launch of the game on the same data folder.
    void Start() {
        world.reset();
        app::Options o;
        o.headless = true;
        o.dataDir = dir;
        o.contentDir = SNIPER_CONTENT_DIR;
        world = app::CreateGame(o);
        PopShowManager::TryRewardCount = 0;
        PopShowManager::CanSwitchScenePopUp = false;
    }
    void Restart() {
        Start();
        LoadLevel();
    }
    // The level scene with the controller on top, its menu started.
    void LoadLevel() {
        ASSERT_TRUE(world->LoadSceneNow("All_Evns"));
        for (int i = 0; i < 30 && !MenuUp(); ++i) Step();
        ASSERT_TRUE(MenuUp());
        Step();
    }
    bool MenuUp() const { return GameSceneData_Script::instance && ShopHandler::instance && PopShowManager::instance; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Frame(1.0f / 60.0f);
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60) + 1); }
    // A reload of the level scene asked for this frame has happened and the new menu is up.
    void FollowReload() {
        engine::Ref<GameSceneData_Script> old(GameSceneData_Script::instance.get());
        for (int i = 0; i < 60 && (old || !MenuUp()); ++i) Step();
        ASSERT_FALSE(old) << "the level scene was not reloaded";
        ASSERT_TRUE(MenuUp());
        Step();
    }

    int Get(const std::string& key, int def = 0) { return engine::Prefs::GetInt(key, def); }
    void Set(const std::string& key, int v) { engine::Prefs::SetInt(key, v); }
    bool Click(const std::string& path) { return engine::UI::Click(*world, path); }
    bool Shown(const std::string& path) {
        engine::GameObject* o = world->Find(path);
        return o && o->activeInHierarchy();
    }

    GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }
    ShopHandler* Shop() { return ShopHandler::instance.get(); }
    PopShowManager* Pops() { return PopShowManager::instance.get(); }
    RewardSystemManager* Showcase() { return RewardSystemManager::instance.get(); }
    KeyRewardsManager* Keys() { return Controller()->keyRewardsManager.get(); }

    // The object at `path` below a root, active or not.
    engine::GameObject* Any(const std::string& path) {
        const size_t slash = path.find('/');
        engine::GameObject* root = world->Find(path.substr(0, slash));
        if (!root || slash == std::string::npos) return root;
        engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    // The material on the player's weapon part (first outfit), by weapon object and part name.
    std::string PlayerMaterial(const std::string& gun, const std::string& part) {
        engine::GameObject* o = Any("Player/Look/Character/Operator/Body/Arms/" + gun + "/" + part);
        auto* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        return r && r->material ? r->material->name : std::string("none");
    }
};

}  // namespace economytest
