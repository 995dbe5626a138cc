/*
 * Keeps one volume shared by all listener instances, turning NaN or infinity into silence before
 * it is stored.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float g_volume = 1;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::setVolume(float volume) {
    g_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
