/*
 * Each voice is a fractional read position in its clip, which Mix moves on by the voice's step for
 * every output frame. The other calls look a voice up by id and ignore an id that has none. Start
 * and Stop erase voices marked done; the setters leave them in the list.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer::Voice* Mixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::RemoveDone() {
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

void Mixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float gain, float pitch, bool loop) {
    RemoveDone();
    // Mix wraps positions by the clip's length and indexes its frames, so a clip of zero frames
    // must never become a voice.
    if (!clip || clip->frames() == 0) return;
    Voice v;
    v.id = id;
    // A 22050 Hz clip at pitch 1 gives 22050 / 44100 = 0.5, so two output frames per clip frame. A
    // negative pitch counts as 0.
    v.step = static_cast<double>(clip->sampleRate) / kRate * std::max(0.0f, pitch);
    v.clip = std::move(clip);
    v.gain = gain;
    v.loop = loop;
    voices_.push_back(std::move(v));
}

void Mixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->done = true;
    RemoveDone();
}

void Mixer::SetGain(VoiceId id, float gain) {
    if (Voice* v = Find(id)) v->gain = gain;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->paused = paused;
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    for (Voice& v : voices_) {
        if (v.done || v.paused) continue;
        const AudioClip& c = *v.clip;
        const std::vector<float>& samples = c.samples();
        const size_t n = c.frames();
        const float g = v.gain * master_;
        const int ch = c.channels;
        for (int f = 0; f < frames; ++f) {
            if (v.pos >= static_cast<double>(n)) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                // Keeps the overshoot so the loop stays in time: with n = 100, position 100.5
                // becomes 0.5.
                v.pos = std::fmod(v.pos, static_cast<double>(n));
            }
            size_t i0 = static_cast<size_t>(v.pos);
            // The last frame blends towards frame 0 when looping, otherwise towards itself.
            size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            float t = static_cast<float>(v.pos - static_cast<double>(i0));
            float l0 = samples[i0 * ch], l1 = samples[i1 * ch];
            float left = l0 + (l1 - l0) * t, right = left;
            if (ch == 2) {
                float r0 = samples[i0 * ch + 1], r1 = samples[i1 * ch + 1];
                right = r0 + (r1 - r0) * t;
            }
            out[2 * f] += left * g;
            out[2 * f + 1] += right * g;
            v.pos += v.step;
        }
    }
    for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
