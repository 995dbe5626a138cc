#pragma once
// The ear of the scene (usually on the camera) and the global volume that multiplies every
// sound, music and effects alike. The volume is process-wide; a new AudioService resets it to 1.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
