/*
 * Connects a component to its game object and world. Routines and delayed calls are not kept here:
 * they go to the world's schedulers, with this component passed as their owner. The accessors and
 * the Invoke family use gameObject_ without testing it, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag and runnable_ are updated before the world is told, so code it calls sees the new
    // state. An unattached component has no world to tell.
    enabled_ = on;
    RefreshRunnable();
    if (gameObject_) world().NotifyEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    // Tests the object, not enabled_, so a disabled component on an active object can still start
    // a routine.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive!");
        return {};
    }
    return world().routines().Start(this, routine.Release());
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) world().routines().Stop(handle);
}

void Component::StopAllCoroutines() { world().routines().StopAll(this); }

void Component::Invoke(std::string_view method, float delay) {
    // Due times are absolute: at game time 10, a delay of 2.5 gives 12.5. The last 0 means no
    // repeat.
    world().invokes().Add(this, std::string(method), world().time().time + delay, 0);
}

void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    // A rate of 0 would read as a single call, so zero and negative rates become a tiny positive
    // one.
    world().invokes().Add(this, std::string(method), world().time().time + delay, rate > 0 ? rate : 0.0001f);
}

void Component::CancelInvoke() { world().invokes().Cancel(this); }
void Component::CancelInvoke(std::string_view method) { world().invokes().Cancel(this, method); }
bool Component::IsInvoking(std::string_view method) const { return world().invokes().IsInvoking(this, method); }

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = type_ ? type_->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("no method '" + std::string(method) + "' on " + (type_ ? type_->name : std::string("component")) +
                   " of '" + (gameObject_ ? gameObject_->Path() : std::string("?")) + "'");
        return false;
    }
    m->call(*this, arg);
    return true;
}

}  // namespace engine
