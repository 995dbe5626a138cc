/*
 * Spreads one alert to the listed characters by calling NpcIsAlerted on each one's script.
 * AllAlerted is set before anything else happens, so repeated calls show no second message.
 */
#include "enemies/LevelThirteenManager.h"

#include "enemies/EnemyShared.h"
#include "enemies/NpcScaredScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "mission/GameSceneData_Script.h"

engine::Ref<LevelThirteenManager> LevelThirteenManager::instance;

void LevelThirteenManager::Awake() {
    if (!instance) instance = this;
}

void LevelThirteenManager::AlertAllEnemies() {
    if (AllAlerted) return;
    AllAlerted = true;
    if (GameSceneData_Script* c = enemies::Controller()) c->AlertText("Target Become Alert!", 2);
    for (auto& ref : NpcScaredObjs) {
        engine::GameObject* o = ref.get();
        // A null entry and an object without the script end up alike: logged and passed over,
        // without stopping the rest.
        NpcScaredScript* scared = o ? o->GetComponent<NpcScaredScript>() : nullptr;
        if (scared) scared->NpcIsAlerted();
        else engine::Log::Info("this does not have NpcScaredScript attached to this");
    }
}
