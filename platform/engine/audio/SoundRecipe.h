#pragma once
// A short JSON recipe that synthesises a clip at load time: layers of tones and noise, each
// shaped by an ADSR envelope and optional one-pole filters, mixed and scaled.
// A "//" key holds a comment in any object of the file.
//
//   {"length": 0.35, "gain": 0.9, "normalize": true, "seed": 3,
//    "layers": [
//      {"noise": "white", "gain": 1.0, "lowPass": 4000,
//       "envelope": {"attack": 0.001, "decay": 0.06, "sustain": 0.25, "release": 0.25}},
//      {"tone": "sine", "frequency": 160, "sweepTo": 45, "length": 0.2, "gain": 0.7,
//       "envelope": {"attack": 0.001, "decay": 0.05, "sustain": 0.5, "release": 0.12}}]}
//
// Music loops use notes: {"tone": "square", "duty": 0.25, "notes": [{"at": 0, "frequency": 220,
// "length": 0.2}, ...]}, each note with the layer's envelope; noise layers take notes without a
// frequency (drum hits). Times are seconds; "start" and
// "length" of a layer default to the whole clip; "sweep" is "exp" (default) or "linear".
// Noise comes from the recipe's own seed, never from the game's random generator.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine {

struct SoundEnvelope {
    float attack = 0.005f;  // seconds from 0 to full
    float decay = 0;        // seconds from full to sustain
    float sustain = 1;      // level, 0..1
    float release = 0.01f;  // seconds to 0 at the end of the voice
    float Gain(float t, float length) const;
};

enum class SoundWave { Sine, Square, Saw, Triangle, WhiteNoise, PinkNoise };

struct SoundNote {
    float at = 0;  // seconds from the layer's start
    float frequency = 440;
    float length = 0.25f;
};

struct SoundLayer {
    SoundWave wave = SoundWave::Sine;
    float frequency = 440;
    float sweepTo = 0;  // 0: no sweep
    bool linearSweep = false;
    float duty = 0.5f;  // square waves
    float start = 0;
    float length = 0;   // 0: to the end of the clip
    float gain = 1;
    float lowPass = 0;  // cutoff Hz, 0: off
    float highPass = 0;
    SoundEnvelope envelope;
    std::vector<SoundNote> notes;  // empty: one voice over the layer
};

struct SoundRecipe {
    float length = 1;
    int sampleRate = 44100;
    float gain = 1;
    uint32_t seed = 1;
    bool normalize = false;  // scale the mix so that its peak is `gain`
    float lowPass = 0;
    float highPass = 0;
    std::vector<SoundLayer> layers;

    static constexpr float kMaxLength = 120;

    // Throws SceneError naming `file` and the field.
    static SoundRecipe Parse(const nlohmann::json& j, const std::string& file);
    // A clip that is rendered from this recipe when first used.
    std::shared_ptr<AudioClip> Synthesize(const std::string& name) const;
    // The samples, into `out` (sized to the clip's frames, zeroed).
    void Render(std::vector<float>& out) const;
};

}  // namespace engine
