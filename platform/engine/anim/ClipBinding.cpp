/*
 * Connects an animation clip's tracks to live objects and writes sampled values to them. Bind
 * resolves each track's path, component and field once into targets_, and Apply then samples the
 * tracks at a given time without resolving them again. While targets_ is filled, targets_[i]
 * belongs to clip_->tracks[i]. A track that cannot be resolved, or whose field setter throws, is
 * marked broken, which silences it until the next Bind.
 */
#include "engine/anim/ClipBinding.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneError.h"

namespace engine {

void ClipBinding::Clear() {
    clip_.reset();
    root_.reset();
    targets_.clear();
}

// A null clip or root leaves no targets, so Apply does nothing until a later Bind.
void ClipBinding::Bind(const std::shared_ptr<const AnimationClip>& clip, GameObject* root) {
    clip_ = clip;
    root_ = root;
    targets_.clear();
    if (!clip || !root) return;
    targets_.resize(clip->tracks.size());
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimationTrack& track = clip->tracks[i];
        Target& target = targets_[i];
        Transform* t = track.path.empty() ? root->transform() : root->transform()->Find(track.path);
        if (!t) {
            target.broken = true;
            Log::Warning("animation clip '" + clip->name + "': no object '" + track.path + "' under '" + root->Path() + "'");
            continue;
        }
        target.transform = t;
        if (track.property != TrackProperty::Field) continue;
        // Each lookup runs only if the one before succeeded, so an unknown type, an absent
        // component and an unknown field all end in the one warning below.
        const TypeInfo* type = TypeRegistry::Get().Find(track.component);
        Component* c = type ? t->gameObject()->GetComponentByTypeName(track.component) : nullptr;
        const FieldInfo* f = c ? c->typeInfo()->FindField(track.field) : nullptr;
        if (!f) {
            target.broken = true;
            Log::Warning("animation clip '" + clip->name + "': '" + t->gameObject()->Path() + "' has no " +
                         track.component + "." + track.field + " to animate");
            continue;
        }
        target.component = c;
        target.field = f;
    }
}

void ClipBinding::ApplyField(const AnimationTrack& track, Target& target, const float* v) {
    Component* c = target.component.get();
    if (!c) return;
    nlohmann::json value;
    // A boolean track is true strictly above 0.5, so 0.5 itself gives false. A track of width 3
    // becomes a JSON array of three numbers, one of width 1 a plain number.
    if (track.boolean) value = v[0] > 0.5f;
    else if (track.width == 1) value = v[0];
    else value = nlohmann::json(std::vector<float>(v, v + track.width));
    LoadContext ctx(c->world());
    ctx.file = "animation clip '" + clip_->name + "'";
    ctx.objectPath = c->gameObject()->Path();
    ctx.field = track.component + "." + track.field;
    try {
        target.field->set(*c, value, ctx);
    } catch (const std::exception& e) {
        target.broken = true;  // once: the same value kind would fail every frame
        Log::Warning(e.what());
    }
}

void ClipBinding::Apply(float clipTime) {
    if (!clip_) return;
    float v[4];
    for (size_t i = 0; i < targets_.size(); ++i) {
        Target& target = targets_[i];
        if (target.broken) continue;
        Transform* t = target.transform.get();
        if (!t) continue;
        const AnimationTrack& track = clip_->tracks[i];
        track.Sample(clipTime, v);
        switch (track.property) {
            case TrackProperty::Position: {
                Vec3 p(v[0], v[1], v[2]);
                // The setter is called only on a difference, so a pose that holds still causes no
                // writes. Rotation, scale and active state follow the same rule, while fields are
                // set on each call.
                if (t->localPosition() != p) t->setLocalPosition(p);
                break;
            }
            case TrackProperty::Rotation: {
                // The track is sampled as three Euler angles, and the quaternion is built from the
                // sampled result.
                Quat q = math::Euler(Vec3(v[0], v[1], v[2]));
                if (t->localRotation() != q) t->setLocalRotation(q);
                break;
            }
            case TrackProperty::Scale: {
                Vec3 s(v[0], v[1], v[2]);
                if (t->localScale() != s) t->setLocalScale(s);
                break;
            }
            case TrackProperty::Active: {
                bool on = v[0] > 0.5f;
                if (t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
                break;
            }
            case TrackProperty::Field:
                ApplyField(track, target, v);
                break;
        }
    }
}

}  // namespace engine
