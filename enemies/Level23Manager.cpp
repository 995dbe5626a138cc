/*
 * Polls for the mission start, then shows one character at once and books the second by name;
 * IsLevelStarted keeps this from repeating.
 */
#include "enemies/Level23Manager.h"

#include "enemies/EnemyShared.h"
#include "engine/core/GameObject.h"

engine::Ref<Level23Manager> Level23Manager::instance;

void Level23Manager::Awake() {
    if (!instance) instance = this;
}

void Level23Manager::Update() {
    if (IsLevelStarted || !enemies::GamePlayStarted()) return;
    IsLevelStarted = true;
    enemies::SetActive(MainNpc, true);
    Invoke("ShowEnemyNpc", EnemyOnActiveDelay);
}

void Level23Manager::ShowEnemyNpc() { enemies::SetActive(EnemyNpc, true); }
