#pragma once
// Base class of every behaviour hung on a game object. The world calls the lifecycle
// methods in the order documented in engine/core/World.h.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World& world() const;
    const TypeInfo* typeInfo() const { return type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // True once the component is torn down (end of the frame of its Destroy) until it is deleted.
    bool destroying() const { return destroying_; }
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { unusedPhases_ |= 2; }
    virtual void FixedUpdate() { unusedPhases_ |= 1; }
    virtual void LateUpdate() { unusedPhases_ |= 4; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics callbacks, dispatched after the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

    // Routines owned by this component. Starting one on an inactive object logs an error.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls a registered method by name after `delay` seconds of game time (and then every
    // `rate` seconds for InvokeRepeating). They die with the component.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Calls a method from the type's method table; false (and a logged error) when there is none.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    bool objectActive_ = false;  // mirrors gameObject_->activeInHierarchy()
    bool runnable_ = false;      // started, enabled, not destroying, object active
    void RefreshRunnable() { runnable_ = started_ && enabled_ && !destroying_ && objectActive_; }
    uint8_t unusedPhases_ = 0;  // bit per phase whose base (empty) implementation ran
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
