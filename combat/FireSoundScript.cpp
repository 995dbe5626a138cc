#include "combat/FireSoundScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

void FireSoundScript::Awake() { Fires = GetComponent<engine::AudioSource>(); }

void FireSoundScript::Start() { StartCoroutine(Loop()); }

engine::Routine FireSoundScript::Loop() {
    for (;;) {
        // A rate of 0 would wait no time at all and hang the frame.
        co_await engine::WaitForSeconds{std::max(FireRate, 0.01f)};
        if (engine::AudioSource* s = Fires.get()) s->Play();
    }
}
