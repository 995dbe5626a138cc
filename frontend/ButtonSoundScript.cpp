/*
 * Adds a click listener to the button when the component is enabled and removes it by its stored
 * id when disabled. The listener leads to PlayCustomSound or PlaySound, and both go through the
 * sound service's shared instance, so a click is silent while no service exists.
 */
#include "frontend/ButtonSoundScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "frontend/SoundManagerScript.h"

void ButtonSoundScript::OnEnable() {
    button = gameObject()->GetComponent<engine::Button>();
    engine::Button* b = button.get();
    if (!b) return;
    // The listener keeps a Ref instead of this and resolves it at each click, doing nothing once
    // it yields null.
    engine::Ref<ButtonSoundScript> self(this);
    const bool custom = clip != nullptr;  // chosen now, as the button is shown
    listener_ = b->onClick.AddListener([self, custom] {
        ButtonSoundScript* s = self.get();
        if (!s) return;
        if (custom) s->PlayCustomSound();
        else s->PlaySound();
    });
}

void ButtonSoundScript::OnDisable() {
    // The listener added at enable goes, even if `clip` changed since.
    if (engine::Button* b = button.get(); b && listener_) b->onClick.RemoveListener(listener_);
    listener_ = 0;
}

void ButtonSoundScript::PlaySound() {
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->OnButtonClick();
}

void ButtonSoundScript::PlayCustomSound() {
    SoundManagerScript* s = SoundManagerScript::I.get();
    engine::AudioSource* src = s ? s->Sounds.get() : nullptr;
    if (!src) return;
    src->Stop();
    src->clip = clip;
    src->Play();
}
