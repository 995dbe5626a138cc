/*
 * Logs each animation event and then carries out whatever reaction the test has armed, still
 * inside the event call. This lets a test change the object or its Animator while events are being
 * delivered.
 */
#include "AnimProbe.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Register.h"

namespace animtest {

int AnimProbe::Count(const std::string& what) const {
    int n = 0;
    for (const auto& h : heard) n += h.what == what;
    return n;
}

void AnimProbe::Record(const std::string& what, int arg) {
    // Recorded before the reactions, so the event that deactivates or destroys the object is still
    // counted.
    heard.push_back({what, arg, world().time().time});
    if (what == deactivateOn) gameObject()->SetActive(false);
    if (what == destroyOn) engine::Destroy(gameObject());
    if (what == restartOn) GetComponent<engine::Animator>()->Play("Loop", 0);
    if (swapTo) {
        auto* a = GetComponent<engine::Animator>();
        // The move empties swapTo, so only one event makes the swap.
        a->controller = std::move(swapTo);
        a->Play("A");
    }
}

void RegisterAnimProbe() {
    engine::RegisterComponent<AnimProbe>("AnimProbe")
        .Method("Beat", &AnimProbe::Beat)
        .Method("Fire", &AnimProbe::Fire)
        .Method("ShotDone", &AnimProbe::ShotDone)
        .Method("Note", &AnimProbe::Note);
}

}  // namespace animtest
