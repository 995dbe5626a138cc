/*
 * Turns a controller's JSON into a read-only AnimatorController in which parameters, states and
 * transitions refer to each other by index. Parse works in a fixed order, parameters, states,
 * default state, transitions, because later sections look up names that earlier ones registered in
 * parameterIndex_ and stateIndex_. Each entry goes through the same steps: the Reader checks its
 * shape and keys, its fields are read and checked, and it is appended to its vector. The first
 * problem throws through Reader::Fail, so a caller gets either a complete controller or an
 * exception.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AssetJson.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {
using animjson::Reader;
using nlohmann::json;

// A reserved word rather than a state: Parse accepts it in a transition's "from" and refuses it as
// a state name, which would make "from" ambiguous. As "to" it fails, since FindState has no entry
// for it.
constexpr std::string_view kAnyStateName = "Any State";

AnimatorParameterType ParseType(const Reader& r, const std::string& s, const std::string& at) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    r.Fail(at, "unknown parameter type '" + s + "' (float, int, bool or trigger)");
}

ConditionMode ParseMode(const Reader& r, const std::string& s, const std::string& at) {
    if (s == "If") return ConditionMode::If;
    if (s == "IfNot") return ConditionMode::IfNot;
    if (s == "Greater") return ConditionMode::Greater;
    if (s == "Less") return ConditionMode::Less;
    if (s == "Equals") return ConditionMode::Equals;
    if (s == "NotEqual") return ConditionMode::NotEqual;
    r.Fail(at, "unknown condition mode '" + s + "' (If, IfNot, Greater, Less, Equals or NotEqual)");
}

bool IsSwitch(AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; }
}  // namespace

int AnimatorController::FindParameter(std::string_view n) const {
    auto it = parameterIndex_.find(n);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view n) const {
    auto it = stateIndex_.find(n);
    return it == stateIndex_.end() ? -1 : it->second;
}

// Builds into a non-const object that is handed out as pointer-to-const at the end; an exception
// on the way discards it, so no half-filled controller escapes.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& j, const std::string& file,
                                                                    const std::string& name) {
    Reader r(file);
    r.RequireObject(j, "");
    r.AllowKeys(j, {"parameters", "states", "defaultState", "transitions"}, "");
    auto c = std::make_shared<AnimatorController>();
    c->name = name;

    if (const json* params = r.Array(j, "parameters", "")) {
        for (size_t i = 0; i < params->size(); ++i) {
            std::string at = Reader::Index("parameters", i);
            const json& p = (*params)[i];
            r.RequireObject(p, at);
            r.AllowKeys(p, {"name", "type", "default"}, at);
            AnimatorParameter param;
            param.name = r.String(p, "name", at, true);
            if (param.name.empty()) r.Fail(at + ".name", "must not be empty");
            if (c->parameterIndex_.count(param.name)) r.Fail(at + ".name", "parameter '" + param.name + "' is declared twice");
            param.type = ParseType(r, r.String(p, "type", at, true), at + ".type");
            // An absent default leaves the zero or false from AnimatorParameter's initialisers. A
            // present one must fit the declared type, so an int parameter refuses 1.5.
            if (const json* d = r.Find(p, "default")) {
                switch (param.type) {
                    case AnimatorParameterType::Float:
                        param.defaultFloat = r.Number(p, "default", at, 0);
                        break;
                    case AnimatorParameterType::Int:
                        param.defaultInt = r.Integer(p, "default", at, 0);
                        break;
                    case AnimatorParameterType::Bool:
                        param.defaultBool = r.Bool(p, "default", at, false);
                        break;
                    case AnimatorParameterType::Trigger:
                        if (!d->is_boolean() || d->get<bool>()) r.Fail(at + ".default", "a trigger always starts unset");
                        break;
                }
            }
            // The index is the vector's size before the push, so the third parameter gets 2. The
            // map entry comes first because the move below takes param.name away.
            c->parameterIndex_.emplace(param.name, static_cast<int>(c->parameters.size()));
            c->parameters.push_back(std::move(param));
        }
    }

    const json* states = r.Array(j, "states", "", true);
    if (states->empty()) r.Fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
        std::string at = Reader::Index("states", i);
        const json& s = (*states)[i];
        r.RequireObject(s, at);
        r.AllowKeys(s, {"name", "clip", "speed", "speedParameter"}, at);
        AnimatorState state;
        state.name = r.String(s, "name", at, true);
        if (state.name.empty() || state.name == kAnyStateName)
            r.Fail(at + ".name", "'" + state.name + "' cannot name a state");
        if (c->stateIndex_.count(state.name)) r.Fail(at + ".name", "state '" + state.name + "' is declared twice");
        std::string clip = r.String(s, "clip", at, false);
        if (!clip.empty()) {
            // Rethrown so that the error names this controller's field as well as carrying the
            // clip's own message. An absent or empty clip name skips loading and leaves the
            // pointer null.
            try {
                state.clip = Assets::Load<AnimationClip>(clip);
            } catch (const SceneError& e) {
                r.Fail(at + ".clip", "cannot load clip '" + clip + "': " + e.what());
            }
        }
        state.speed = r.Number(s, "speed", at, 1);
        std::string sp = r.String(s, "speedParameter", at, false);
        if (!sp.empty()) {
            state.speedParameter = c->FindParameter(sp);
            if (state.speedParameter < 0) r.Fail(at + ".speedParameter", "no parameter '" + sp + "'");
            if (c->parameters[state.speedParameter].type != AnimatorParameterType::Float)
                r.Fail(at + ".speedParameter", "'" + sp + "' is not a float parameter");
        }
        c->stateIndex_.emplace(state.name, static_cast<int>(c->states.size()));
        c->states.push_back(std::move(state));
    }
    // One list per state, empty where a state has no outgoing transitions, so that a valid state
    // index can be used on stateTransitions directly.
    c->stateTransitions.resize(c->states.size());

    // When the field is absent or empty, defaultState keeps its initial 0, the first state, which
    // exists because an empty list was refused above.
    std::string def = r.String(j, "defaultState", "", false);
    if (!def.empty()) {
        c->defaultState = c->FindState(def);
        if (c->defaultState < 0) r.Fail("defaultState", "no state '" + def + "'");
    }

    if (const json* transitions = r.Array(j, "transitions", "")) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            std::string at = Reader::Index("transitions", i);
            const json& t = (*transitions)[i];
            r.RequireObject(t, at);
            r.AllowKeys(t, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"}, at);
            AnimatorTransition tr;
            std::string from = r.String(t, "from", at, true);
            // tr.from starts as kAnyState, so the special name needs no assignment. kAnyState and
            // FindState's not-found result are both -1: without the check, a misspelled source
            // state would silently become an Any State transition.
            if (from != kAnyStateName) {
                tr.from = c->FindState(from);
                if (tr.from < 0) r.Fail(at + ".from", "no state '" + from + "'");
            }
            std::string to = r.String(t, "to", at, true);
            tr.to = c->FindState(to);
            if (tr.to < 0) r.Fail(at + ".to", "no state '" + to + "'");
            // The key's presence switches the exit time on, not its value: "exitTime": 0 counts as
            // having one. Values above 1 are allowed.
            if (r.Find(t, "exitTime")) {
                tr.hasExitTime = true;
                tr.exitTime = r.Number(t, "exitTime", at, 1);
                if (tr.exitTime < 0) r.Fail(at + ".exitTime", "must not be negative");
            }
            tr.duration = r.Number(t, "duration", at, 0);
            tr.offset = r.Number(t, "offset", at, 0);
            if (tr.offset < 0 || tr.offset > 1) r.Fail(at + ".offset", "must be within 0 and 1");
            tr.canTransitionToSelf = r.Bool(t, "canTransitionToSelf", at, false);
            if (const json* conds = r.Array(t, "conditions", at)) {
                for (size_t k = 0; k < conds->size(); ++k) {
                    std::string cat = Reader::Index(at + ".conditions", k);
                    const json& cj = (*conds)[k];
                    r.RequireObject(cj, cat);
                    r.AllowKeys(cj, {"parameter", "mode", "threshold"}, cat);
                    AnimatorCondition cond;
                    std::string pn = r.String(cj, "parameter", cat, true);
                    cond.parameter = c->FindParameter(pn);
                    if (cond.parameter < 0) r.Fail(cat + ".parameter", "no parameter '" + pn + "'");
                    cond.mode = ParseMode(r, r.String(cj, "mode", cat, true), cat + ".mode");
                    AnimatorParameterType type = c->parameters[cond.parameter].type;
                    bool switchMode = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
                    // Both sides say whether this is an on/off test. Greater on a bool gives false
                    // against true and fails; If on a float gives true against false and fails;
                    // Less on an int gives false twice and passes.
                    if (switchMode != IsSwitch(type))
                        r.Fail(cat + ".mode", switchMode ? "If/IfNot test bool and trigger parameters"
                                                         : "Greater/Less/Equals/NotEqual test int and float parameters");
                    // A comparison must state its threshold, since a silent 0 would hide the
                    // omission. If and IfNot may leave it out and then hold 0.
                    if (!switchMode && !r.Find(cj, "threshold")) r.Fail(cat + ".threshold", "missing");
                    cond.threshold = r.Number(cj, "threshold", cat, 0);
                    tr.conditions.push_back(cond);
                }
            }
            if (!tr.hasExitTime && tr.conditions.empty())
                r.Fail(at, "a transition needs conditions or an exit time");
            // The lists hold indices and are filled in file order, which gives them their
            // priority. If transitions 0 and 2 leave Idle and 1 leaves Any State, Idle's list is
            // {0, 2} and anyStateTransitions is {1}. tr.from is read before tr is moved.
            int index = static_cast<int>(c->transitions.size());
            if (tr.from == AnimatorTransition::kAnyState) c->anyStateTransitions.push_back(index);
            else c->stateTransitions[tr.from].push_back(index);
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& path,
                                                                      const std::string& name) {
    return Parse(Assets::ReadJson(path), path.string(), name);
}

}  // namespace engine
