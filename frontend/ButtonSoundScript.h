#pragma once
// Makes the interface button on its object click through the sound service: with a clip of its
// own on the effects source, else the service's ButtonSound on the click source. One listener
// while enabled, however often its panel is shown and hidden.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

class ButtonSoundScript : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> clip;  // optional
    engine::Ref<engine::Button> button;             // found on this object at each enable

    void OnEnable() override;
    void OnDisable() override;

    void PlaySound();        // the service's click
    void PlayCustomSound();  // this button's clip, cutting off the effect in progress

private:
    int listener_ = 0;  // id of the listener added at the last enable; 0: none
};
