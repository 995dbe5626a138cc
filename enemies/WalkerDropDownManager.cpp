/*
 * Decides what one hit means for a whole group of walkers. Walkers reach it through instance,
 * reporting hits by index and their entries to and exits from the drop area, which drive
 * CanDropDie; it answers by calling their death or alert methods. Start has to number the walkers
 * before a hit arrives, because the index alone tells which one dies.
 */
#include "enemies/WalkerDropDownManager.h"

#include "enemies/EnemyShared.h"
#include "enemies/WalkerScript.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "mission/GameSceneData_Script.h"

engine::Ref<WalkerDropDownManager> WalkerDropDownManager::instance;

namespace {
constexpr float kAlertSeconds = 2;
}  // namespace

void WalkerDropDownManager::Awake() {
    // Claimed only while empty, so a second manager does not take over the walkers' reports.
    if (!instance) instance = this;
    if (!source) source = GetComponent<engine::AudioSource>();
}

void WalkerDropDownManager::Start() {
    for (size_t i = 0; i < Walkers.size(); ++i)
        if (WalkerScript* w = Walkers[i].get()) w->WalkerIndex = static_cast<int>(i);
}

void WalkerDropDownManager::ObjectHitIs(int WalkerIndex) {
    for (auto& ref : Walkers) {
        WalkerScript* w = ref.get();
        if (!w) continue;
        // Walkers that are already dead ignore both calls, so the loop needs no check for them.
        if (w->WalkerIndex == WalkerIndex) w->DieNormal();
        else w->GetAlerted();
    }
    AlertText();
}

void WalkerDropDownManager::ShotAlert() {
    for (auto& ref : Walkers)
        if (WalkerScript* w = ref.get()) w->GetAlerted();
    AlertText();
}

void WalkerDropDownManager::DropObjectIsHit() {
    DropObjectDown();
    for (auto& ref : Walkers) {
        WalkerScript* w = ref.get();
        if (!w) continue;
        if (CanDropDie) w->DieByDrop();
        else w->GetAlerted();
    }
    AlertText();
}

void WalkerDropDownManager::DropObjectDown() {
    // Latched, so the sound and the fall happen once however often the object is hit.
    if (DropObjectDroped) return;
    DropObjectDroped = true;
    enemies::SetActive(DropEffectIndicator, false);
    if (engine::AudioSource* s = source.get(); s && DropObjectHit) s->PlayOneShot(DropObjectHit);
    if (engine::GameObject* o = DropObject.get())
        if (auto* a = o->GetComponent<engine::Animator>()) a->SetBool("DropObject", true);
    gameObject()->setTag("Untagged");
}

void WalkerDropDownManager::AlertText() {
    // While a walker is in the drop area, the one-time message is used up without being shown.
    if (CanDropDie) {
        AlertChcek = false;
        return;
    }
    if (!AlertChcek) return;
    AlertChcek = false;
    if (GameSceneData_Script* c = enemies::Controller()) c->AlertText("Target Become Alert!", kAlertSeconds);
}

void WalkerDropDownManager::TurnCanDropDieEffect(bool Valx) { enemies::SetActive(DropEffectIndicator, Valx); }

void WalkerDropDownManager::WalkerEnteredDropArea() {
    ++walkersInside_;
    CanDropDie = true;
    TurnCanDropDieEffect(true);
}

void WalkerDropDownManager::WalkerLeftDropArea() {
    // With two walkers inside, the first to leave takes the count from 2 to 1 and the area stays
    // armed; the second takes it to 0 and disarms it. The test above zero keeps the count from
    // going negative.
    if (walkersInside_ > 0) --walkersInside_;
    if (walkersInside_ > 0) return;
    CanDropDie = false;
    TurnCanDropDieEffect(false);
}
