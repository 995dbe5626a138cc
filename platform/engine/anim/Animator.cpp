/*
 * Runs a state machine over a controller's states: parameters decide which transitions may happen,
 * and the current state's clip supplies events and pose. Evaluate first tries one transition on
 * the present conditions, then walks through the frame's time from exit point to exit point,
 * firing events for each stretch, and poses once at the end. EnsureReady rebuilds the values and
 * enters the default state when the controller changes, so the setters, Play and Evaluate go
 * through it first. serial_ counts state entries, which lets Evaluate notice a handler that
 * switched state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"

namespace engine {
namespace {
// currentStateName returns a reference, so the empty name must outlive the call.
const std::string kNoState;
// Absorbs rounding, both in the time left over in a frame and in exit time comparisons.
constexpr double kEps = 1e-9;

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// The first state time in (from, to] (or [from, to]) at which the exit point of a state of
// length `len` is crossed, or -1. Below 1 the point repeats every lap.
double ExitCrossing(float exitTime, double len, double from, double to, bool includeStart) {
    // A state just entered counts its start as reached. Later the start is excluded, because the
    // previous stretch ended there and already dealt with it.
    auto after = [&](double c) { return c > from || (includeStart && c >= from); };
    double c;
    // From 1 upwards there is a single exit point: exitTime 2.5 with length 2 lies at 5 and is not
    // met again after that.
    if (exitTime >= 1) {
        c = exitTime * len;
        if (!after(c)) return -1;
    } else {
        // Finds the first lap whose exit point is not before from. With exitTime 0.75, length 2
        // and from 1.6, k is 1 and the point is 3.5. If from is exactly 1.5, k is 0 and c equals
        // from, so the next line moves on to 3.5 unless the start counts.
        double k = std::max(0.0, std::ceil(from / len - exitTime));
        c = (k + exitTime) * len;
        if (!after(c)) c = (k + 1 + exitTime) * len;
    }
    return c <= to ? c : -1;
}
}  // namespace

void Animator::OnEnable() {
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ready_.reset();  // rebuilt with defaults on the next use
        binding_.Clear();
    }
    if (!listed_) {
        listed_ = true;
        LiveList<Animator>::Add(this);
    }
}

void Animator::OnDisable() {
    // Just marks the reset. The state stays readable while disabled, but parameters set in that
    // time are lost when OnEnable drops ready_.
    if (!keepStateOnDisable) resetOnEnable_ = true;
}

bool Animator::EnsureReady() {
    if (!controller) {
        // The controller was taken away: forget the state and values, which index into the old
        // one.
        if (ready_) {
            ready_.reset();
            state_ = -1;
            values_.clear();
            binding_.Clear();
        }
        return false;
    }
    // Compares pointers, so assigning the same controller again keeps the state and parameters.
    if (ready_ == controller) return true;
    ready_ = controller;
    values_.assign(controller->parameters.size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        values_[i].f = p.defaultFloat;
        values_[i].i = p.defaultInt;
        // A trigger starts unset, whatever default the controller gives it.
        values_[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
    binding_.Clear();
    // Must follow the assignment of ready_, whose states it reads. It also bumps serial_, so an
    // Evaluate in progress stops when a handler's call leads here.
    EnterState(controller->defaultState, 0);
    return true;
}

// Logs each key once per component, so a bad name used every frame does not flood the log. The
// "state/" prefix used by Play keeps a state apart from a parameter of the same name.
void Animator::Warn(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "': " + text);
}

// Returns null after a warning when the name or type does not match; types are not converted, so
// SetFloat on an int parameter does nothing. The pointer refers into values_ and must not be kept
// past a controller change.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, const char* operation) {
    if (!EnsureReady()) {
        Warn("", "no controller; parameter '" + std::string(name) + "' ignored");
        return nullptr;
    }
    int i = ready_->FindParameter(name);
    if (i < 0) {
        Warn(std::string(name), "controller '" + ready_->name + "' has no parameter '" + std::string(name) + "'");
        return nullptr;
    }
    AnimatorParameterType actual = ready_->parameters[i].type;
    if (actual != type) {
        Warn(std::string(name) + "/" + operation, std::string(operation) + " on '" + std::string(name) + "', a " +
                                                     TypeName(actual) + " parameter");
        return nullptr;
    }
    return &values_[i];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, AnimatorParameterType::Float, "SetFloat")) {
        v->f = value;
        // Drops the speed left from earlier damped calls, so a later one starts from rest.
        v->velocity = 0;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    Value* v = Find(name, AnimatorParameterType::Float, "SetFloat");
    if (!v) return;
    if (dampTime <= 0) {
        v->f = value;
        v->velocity = 0;
        return;
    }
    // The velocity is stored with the parameter, so the smoothing continues from one call to the
    // next. A negative deltaTime counts as 0.
    v->f = math::SmoothDamp(v->f, value, v->velocity, dampTime, std::max(0.0f, deltaTime));
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition with a condition on it is taken, or until ResetTrigger.
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}

bool Animator::GetBool(std::string_view name) {
    Value* v = Find(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}

float Animator::GetFloat(std::string_view name) {
    Value* v = Find(name, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}

int Animator::GetInteger(std::string_view name) {
    Value* v = Find(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}

// Asks the assigned controller directly, so it neither warns nor sets up the state.
bool Animator::HasParameter(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

void Animator::Play(std::string_view stateName) {
    if (!EnsureReady()) return;
    int s = ready_->FindState(stateName);
    if (s < 0) {
        Warn("state/" + std::string(stateName), "controller '" + ready_->name + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    // Naming the current state changes nothing, so this can be called every frame; the overload
    // with a time restarts it.
    if (s != state_) EnterState(s, 0);
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!EnsureReady()) return;
    int s = ready_->FindState(stateName);
    if (s < 0) {
        Warn("state/" + std::string(stateName), "controller '" + ready_->name + "' has no state '" + std::string(stateName) + "'");
        return;
    }
    // Values above 1 are kept: 1.5 in a state of length 2 starts at state time 3, which a looping
    // clip shows as 1.
    EnterState(s, std::max(0.0f, normalizedTime));
}

const std::string& Animator::currentStateName() const {
    if (!ready_ || state_ < 0) return kNoState;
    return ready_->states[state_].name;
}

float Animator::normalizedTime() const {
    if (!ready_ || state_ < 0) return 0;
    // Not wrapped: a looping state reads 2.25 after two and a quarter laps.
    return static_cast<float>(stateTime_ / ready_->states[state_].length());
}

float Animator::currentStateLength() const {
    if (!ready_ || state_ < 0) return 0;
    return ready_->states[state_].length();
}

void Animator::EnterState(int state, float normalizedTime) {
    state_ = state;
    stateTime_ = static_cast<double>(normalizedTime) * ready_->states[state].length();
    // Makes the next stretch include its start, so events and exit points lying exactly there
    // count.
    fresh_ = true;
    ++serial_;
}

// Every condition must hold, so an empty list passes.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        bool isInt = ready_->parameters[c.parameter].type == AnimatorParameterType::Int;
        float x = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v.b; break;
            case ConditionMode::IfNot: ok = !v.b; break;
            case ConditionMode::Greater: ok = x > c.threshold; break;
            case ConditionMode::Less: ok = x < c.threshold; break;
            // An int is compared with the rounded threshold, so 2.9999 matches 3; a float must be
            // exactly equal.
            case ConditionMode::Equals: ok = isInt ? v.i == static_cast<int>(std::lround(c.threshold)) : x == c.threshold; break;
            case ConditionMode::NotEqual: ok = isInt ? v.i != static_cast<int>(std::lround(c.threshold)) : x != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Restricts just the any-state transitions, which could otherwise re-enter their target again and
// again while the condition stays true.
bool Animator::Allowed(const AnimatorTransition& t) const {
    return t.from != AnimatorTransition::kAnyState || t.to != state_ || t.canTransitionToSelf;
}

bool Animator::ExitReached(const AnimatorTransition& t) const {
    const AnimatorState& st = ready_->states[state_];
    double n = stateTime_ / st.length();
    // Here an exit point stays reached once passed. For a looping clip with exitTime below 1 the
    // test looks at the current lap: with 0.75, a position of 2.8 qualifies and 3.1 does not.
    if (t.exitTime >= 1 || !st.clip || !st.clip->loop) return n >= t.exitTime - kEps;
    return n - std::floor(n) >= t.exitTime - kEps;
}

void Animator::Take(int transitionIndex) {
    const AnimatorTransition& t = ready_->transitions[transitionIndex];
    // Triggers are used up when a transition is taken, not when it is tested, so one that finds no
    // way out now can still act in a later frame.
    for (const AnimatorCondition& c : t.conditions)
        if (ready_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    EnterState(t.to, t.offset);
}

// Takes at most one transition, any-state ones first and then those of the current state, each in
// list order. It returns right after Take, which changes state_.
bool Animator::TryConditionTransition() {
    auto tryList = [&](const std::vector<int>& list) {
        for (int i : list) {
            const AnimatorTransition& t = ready_->transitions[i];
            if (!Allowed(t) || (t.hasExitTime && !ExitReached(t)) || !ConditionsHold(t)) continue;
            Take(i);
            return true;
        }
        return false;
    };
    return tryList(ready_->anyStateTransitions) || tryList(ready_->stateTransitions[state_]);
}

double Animator::StateRate() const {
    const AnimatorState& st = ready_->states[state_];
    double rate = st.speed;
    // The parameter multiplies the state's own speed; a result of 0 or less makes Evaluate hold
    // the state time.
    if (st.speedParameter >= 0) rate *= values_[st.speedParameter].f;
    return rate;
}

void Animator::Evaluate(float dt) {
    if (!EnsureReady()) return;
    // Handlers may swap the controller: keep this one (and its clips) alive through the frame.
    std::shared_ptr<const AnimatorController> keep = ready_;
    Ref<Animator> self(this);
    uint64_t serial = serial_;
    // A handler may destroy or deactivate us, or switch the state itself: stop then.
    auto stillValid = [&self, &serial] {
        Animator* a = self.get();
        return a && a->isActiveAndEnabled() && !a->gameObject()->destroying() && a->serial_ == serial;
    };

    // Runs before time moves, so parameters set earlier in the frame act now, even when dt is 0.
    TryConditionTransition();
    // A transition taken above has bumped serial_; without this refresh stillValid would mistake
    // it for a handler's change.
    serial = serial_;
    double remaining = static_cast<double>(dt) * speed;
    // The limit ends chains of very short states; time still left over is dropped.
    for (int step = 0; step < kMaxStepsPerFrame && remaining > kEps; ++step) {
        const AnimatorState& st = ready_->states[state_];
        double rate = StateRate();
        if (rate <= 0) break;
        double len = st.length();
        // remaining is in player seconds and the state's clock in state seconds. At rate 2, 0.1
        // left reaches 0.2 ahead; stopping at an exit 0.05 ahead uses 0.025 and leaves 0.075.
        double from = stateTime_, to = from + remaining * rate;
        double cross = to;
        bool crossing = false;
        // Looks for the earliest exit point without testing conditions, since events fired on the
        // way there may still change parameters.
        auto consider = [&](const std::vector<int>& list) {
            for (int i : list) {
                const AnimatorTransition& t = ready_->transitions[i];
                if (!t.hasExitTime) continue;
                double c = ExitCrossing(t.exitTime, len, from, to, fresh_);
                if (c >= 0 && (!crossing || c < cross)) {
                    cross = c;
                    crossing = true;
                }
            }
        };
        consider(ready_->anyStateTransitions);
        consider(ready_->stateTransitions[state_]);

        bool includeStart = fresh_;
        // Events fire just up to the exit point, as the rest of the stretch may belong to another
        // state. When a handler has switched state, leaving here keeps the time that EnterState
        // set.
        if (st.clip && !events_.Fire(*st.clip, from, cross, includeStart, gameObject(), stillValid)) return;
        // With the start now excluded, an exit whose conditions fail is not found again in the
        // next step.
        fresh_ = false;
        stateTime_ = cross;
        remaining -= (cross - from) / rate;
        if (!crossing) break;

        // The first transition, in priority order, whose exit point is this one and whose conditions hold.
        int taken = -1;
        auto pick = [&](const std::vector<int>& list) {
            for (int i : list) {
                const AnimatorTransition& t = ready_->transitions[i];
                if (!t.hasExitTime || !Allowed(t)) continue;
                // Exact comparison works because the call repeats the arguments that produced
                // cross, including the saved includeStart in place of the cleared fresh_.
                if (ExitCrossing(t.exitTime, len, from, to, includeStart) != cross || !ConditionsHold(t)) continue;
                taken = i;
                return true;
            }
            return false;
        };
        // If nothing is taken, the loop goes on in the same state with the time left.
        if (pick(ready_->anyStateTransitions) || pick(ready_->stateTransitions[state_])) {
            Take(taken);
            serial = serial_;
        }
    }
    // Poses the final state only; states passed through within the frame fire their events but are
    // not shown.
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimatorState& st = ready_->states[state_];
    // A state without a clip or tracks leaves the last pose in place.
    if (!st.clip || st.clip->tracks.empty()) return;
    if (!binding_.IsBound(st.clip.get(), gameObject())) binding_.Bind(st.clip, gameObject());
    binding_.Apply(st.clip->ClipTime(stateTime_));
}

}  // namespace engine
