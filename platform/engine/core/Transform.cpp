/*
 * Stores each pose relative to its parent and derives the world pose from it on demand. World
 * setters convert their input to local values and pass them to the local setters, which call
 * Changed when the value differs. Reparenting writes the local fields directly and so calls
 * Changed itself. A child's order lives in its parent's list, a root's in its scene's list.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() = default;

void Transform::RemoveListener(TransformListener* l) {
    // p points at the link itself, so removing the first listener needs no special case.
    for (TransformListener** p = &listeners_; *p; p = &(*p)->nextListener)
        if (*p == l) {
            *p = l->nextListener;
            l->nextListener = nullptr;
            return;
        }
}

void Transform::Changed() {
    ++version_;
    // Set before the listeners run, so one that reads this world pose gets the new values.
    worldStale_ = true;
    for (TransformListener* l = listeners_; l; l = l->nextListener) l->TransformMoved();
    for (Transform* c : children_) c->Changed();
}

void Transform::Rebuild() const {
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns equals rotation times scale, so a point is scaled, then rotated, then
    // moved.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
        const WorldPose& p = parent_->World();
        world_.matrix = p.matrix * local;
        // Normalizing at each level keeps rounding errors from growing down a deep hierarchy.
        world_.rotation = glm::normalize(p.rotation * localRotation_);
        world_.scale = p.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldStale_ = false;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    // Recurses up to the root first, then undoes position, rotation and scale at each level. With
    // position x = 1, scale 2 and no rotation or parent, world x = 5 becomes (5 - 1) / 2 = 2. An
    // axis with zero scale gives 0.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    Vec3 dir = worldPoint - position();
    // A point this close gives no usable direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vec3& e, Space space) {
    Quat q = math::Euler(e);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self) setLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    else setRotation(math::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::AngleAxis(degrees, axis);
    // Swings the offset from the pivot: x = 3 turned 180 degrees about Y around x = 1 lands at x =
    // -1.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::Translate(const Vec3& d, Space space) {
    // Only rotation is applied to a Self delta, so scale doesn't change the distance moved.
    setPosition(position() + (space == Space::Self ? rotation() * d : d));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// An empty path returns this transform, and among children with equal names the first in sibling
// order wins. Empty parts are skipped, so "a//b" equals "a/b".
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!t->parent_) return nullptr;
            t = t->parent_;
            continue;
        }
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject_->name() == part) { next = c; break; }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

void Transform::AttachChild(Transform* child, size_t index) {
    child->parent_ = this;
    if (index > children_.size()) index = children_.size();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->Changed();
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
    child->parent_ = nullptr;
    child->Changed();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Read before detaching, which clears the parent and would make these return local values.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scale = lossyScale();
    Transform* old = parent_;
    if (old) old->DetachChild(this);
    if (parent) parent->AttachChild(this, parent->children_.size());
    if (worldPositionStays) {
        if (parent) {
            localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * rot);
            Vec3 ps = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3; under a zero parent scale
            // the world value is kept.
            auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
            localPosition_ = parent->InverseTransformPoint(pos);
        } else {
            localPosition_ = pos;
            localRotation_ = rot;
            localScale_ = scale;
        }
    }
    // Needed although attaching and detaching already called it: a listener may have rebuilt the
    // cache since, from the old local values.
    Changed();
    gameObject_->world().NotifyParentChanged(gameObject_, old);
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        const SceneInfo* s = gameObject_->world().SceneByHandle(gameObject_->scene());
        if (!s) return 0;
        auto it = std::find(s->roots.begin(), s->roots.end(), gameObject_);
        // A root absent from the list yields the list's size.
        return static_cast<size_t>(it - s->roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) {
        SceneInfo* s = gameObject_->world().SceneByHandle(gameObject_->scene());
        if (!s) return;
        std::erase(s->roots, gameObject_);
        s->roots.insert(s->roots.begin() + static_cast<std::ptrdiff_t>(std::min(index, s->roots.size())), gameObject_);
        return;
    }
    auto& v = parent_->children_;
    // Removed first, so the index counts the other siblings: moving A to 1 in A, B, C gives B, A,
    // C. Order doesn't affect the pose, so Changed isn't called.
    std::erase(v, this);
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(std::min(index, v.size())), this);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
