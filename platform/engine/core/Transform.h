#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// World values are cached: a change marks the transform and its subtree stale, and the next read
// of a world value rebuilds the cache from the parent's (itself rebuilt first when stale). Reads
// of a clean transform cost no walk up the chain.
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Told when a transform's world pose changes (its own move or a parent's), before anything reads
// it. Physics keeps its list of moved bodies this way instead of asking every body each step.
// Listeners of one transform form a chain through `nextListener`.
class TransformListener {
public:
    virtual void TransformMoved() = 0;
    TransformListener* nextListener = nullptr;

protected:
    ~TransformListener() = default;
};

class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    ~Transform() override;

    GameObject* gameObject() const { return gameObject_; }

    // Local pose, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    // Writing the value already there changes nothing (no version bump, no stale subtree): code
    // that sets a pose every frame costs nothing downstream while the pose holds.
    void setLocalPosition(const Vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        Changed();
    }
    void setLocalRotation(const Quat& q) {
        Quat n = glm::normalize(q);
        if (n == localRotation_) return;
        localRotation_ = n;
        Changed();
    }
    void setLocalScale(const Vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        Changed();
    }
    Vec3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& e) { setLocalRotation(math::Euler(e)); }

    // World pose.
    Vec3 position() const { return Vec3(World().matrix[3]); }
    Quat rotation() const { return World().rotation; }
    // Product of the local scales up the chain; ignores the skew a rotated non-uniform parent gives.
    Vec3 lossyScale() const { return World().scale; }
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void setEulerAngles(const Vec3& e) { setRotation(math::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q) { setPosition(p); setRotation(q); }

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 up() const { return rotation() * math::Up(); }
    Vec3 right() const { return rotation() * math::Right(); }
    void setForward(const Vec3& f) { setRotation(math::LookRotation(f)); }

    Mat4 localToWorld() const { return World().matrix; }
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const { return Vec3(World().matrix * Vec4(p, 1.0f)); }
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const Vec3& worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void Translate(const Vec3& delta, Space space = Space::Self);

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose when worldPositionStays (the usual case); null parent moves to the root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_.at(i); }
    const std::vector<Transform*>& children() const { return children_; }
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Bumped on every change of this transform's world pose (its own or a parent's); physics
    // follows it.
    uint64_t version() const { return version_; }
    // Listeners are the caller's to remove before the transform goes.
    void AddListener(TransformListener* l) {
        l->nextListener = listeners_;
        listeners_ = l;
    }
    void RemoveListener(TransformListener* l);

private:
    struct WorldPose {
        Mat4 matrix{1.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
    };
    const WorldPose& World() const {
        if (worldStale_) Rebuild();
        return world_;
    }
    void Rebuild() const;

    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    void Changed();
    void AttachChild(Transform* child, size_t index);
    void DetachChild(Transform* child);

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    TransformListener* listeners_ = nullptr;
    mutable bool worldStale_ = true;
    mutable WorldPose world_;
};

}  // namespace engine
