/*
 * Plays one clip at a time on a clock kept in time_. Play picks the clip and rewinds; Evaluate
 * then fires the events in the stretch of time just covered, moves the clock and poses the object.
 * Play, Stop and a natural end bump serial_, which tells Evaluate that an event handler changed
 * the playback.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/LiveList.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// DefaultClip returns a reference, so its empty result must outlive the call.
const std::shared_ptr<const AnimationClip> kNoClip;
}

const std::shared_ptr<const AnimationClip>& Animation::DefaultClip() const {
    if (clip) return clip;
    for (const auto& c : clips)
        if (c) return c;
    return kNoClip;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    if (clip && clip->name == name) return clip;
    for (const auto& c : clips)
        if (c && c->name == name) return c;
    return nullptr;
}

bool Animation::Play() {
    const auto& c = DefaultClip();
    if (!c) {
        Log::Warning("Animation on '" + gameObject()->Path() + "': no clip to play");
        return false;
    }
    return Play(c->name);
}

bool Animation::Play(std::string_view name) {
    auto c = GetClip(name);
    if (!c) {
        Log::Warning("Animation on '" + gameObject()->Path() + "': no clip '" + std::string(name) + "'");
        return false;
    }
    playing_ = std::move(c);
    time_ = 0;
    // Lets the next Evaluate count the start time as covered, so an event at 0 is not skipped.
    fresh_ = true;
    ++serial_;
    // Keeps the component in the list once; the service clears listed_ when it drops a disabled
    // player.
    if (!listed_) {
        listed_ = true;
        LiveList<Animation>::Add(this);
    }
    return true;
}

void Animation::Stop() {
    playing_.reset();
    ++serial_;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }

float Animation::GetClipLength(std::string_view name) const {
    auto c = GetClip(name);
    if (!c) {
        Log::Warning("Animation on '" + gameObject()->Path() + "': no clip '" + std::string(name) + "'");
        return 0;
    }
    return c->length;
}

void Animation::OnEnable() {
    if (!listed_) {
        listed_ = true;
        LiveList<Animation>::Add(this);
    }
    if (playAutomatically && DefaultClip()) Play();
}

void Animation::OnDisable() { Stop(); }

void Animation::Evaluate(float dt) {
    if (!playing_) return;
    std::shared_ptr<const AnimationClip> c = playing_;  // a handler may Stop or Play another
    Ref<Animation> self(this);
    uint64_t serial = serial_;
    auto stillValid = [&self, serial] {
        Animation* a = self.get();
        return a && a->isActiveAndEnabled() && !a->gameObject()->destroying() && a->serial_ == serial;
    };
    double from = time_;
    // A negative speed counts as 0: the clock stands still and does not run backwards.
    double to = from + static_cast<double>(dt) * std::max(0.0f, speed);
    // With length 1, a step from 0.95 to 1.05 ends at 1, which the end test below then meets.
    if (!c->loop) to = std::min<double>(to, c->length);
    // Leaves before writing fresh_ and time_, because a handler's Play has already set them for
    // its own clip.
    if (!events_.Fire(*c, from, to, fresh_, gameObject(), stillValid)) return;
    fresh_ = false;
    time_ = to;
    if (!c->tracks.empty()) {
        if (!binding_.IsBound(c.get(), gameObject())) binding_.Bind(c, gameObject());
        binding_.Apply(c->ClipTime(time_));
    }
    // Tested after the pose is applied, so the final frame of the clip is shown.
    if (!c->loop && time_ >= c->length) {
        playing_.reset();
        ++serial_;
    }
}

}  // namespace engine
