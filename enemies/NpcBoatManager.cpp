/*
 * Feeds boats into the mission as a chain. Update makes the first request once play has started,
 * and each destroyed NpcBoat makes the next by calling SpwanBoat, which checks the quota and books
 * the creation.
 */
#include "enemies/NpcBoatManager.h"

#include "enemies/EnemyShared.h"
#include "enemies/NpcBoat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

engine::Ref<NpcBoatManager> NpcBoatManager::instance;

void NpcBoatManager::Awake() {
    if (!instance) instance = this;
}

void NpcBoatManager::Start() { TotalSpwanedBoats = 0; }

void NpcBoatManager::Update() {
    if (CanSpwan || !enemies::GamePlayStarted()) return;
    CanSpwan = true;
    SpwanBoat();
}

bool NpcBoatManager::CheckIfCanSpwan() const { return TotalSpwanedBoats < NumberofBoats; }

void NpcBoatManager::SpwanBoat() {
    if (CheckIfCanSpwan()) Invoke("SpwanBoat_Process", SpwanDelay);
    else engine::Log::Info("No More Boats Can Spwan");
}

void NpcBoatManager::SpwanBoat_Process() {
    if (!NpcBoat) {
        engine::Log::Error("NpcBoatManager on '" + gameObject()->Path() + "': NpcBoat has no template");
        return;
    }
    // Below the manager: the entry clips move the boat in the manager's frame.
    engine::GameObject* boat = world().Instantiate(NpcBoat, transform());
    if (!boat) return;
    // The side must be set before the boat's Start reads it to pick the entry. The leading :: is
    // needed because the member NpcBoat hides the class of that name.
    if (auto* b = boat->GetComponent<::NpcBoat>()) b->IsLeftSide = IsLeftSide;
    boat->SetActive(true);
    IsLeftSide = !IsLeftSide;
    // Counts boats created, not requests, so a failed creation uses up none of the quota.
    ++TotalSpwanedBoats;
}
