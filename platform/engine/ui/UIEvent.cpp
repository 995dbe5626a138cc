/*
 * Reads authored calls from scene data and runs them when a widget event fires. Reading happens in
 * two stages: the JSON is checked at once, while target paths are resolved in deferred callbacks,
 * because the objects may not exist yet. At run time a call searches its target's components for
 * the named method.
 */
#include "engine/ui/UIEvent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/FieldIO.h"
#include "engine/scene/LoadContext.h"

namespace engine {

bool PersistentCall::Invoke(const MethodArg& dynamicArg) const {
    GameObject* obj = target.get();
    if (!obj) {
        Log::Error("UI event: the target '" + targetPath + "' of '" + method + "' no longer exists");
        return false;
    }
    for (const auto& c : obj->components()) {
        const TypeInfo* type = c->typeInfo();
        // Components without the method are passed over, so their order on the object matters only
        // among those that have it.
        if (!type || !type->FindMethod(method)) continue;
        if (!component.empty()) {
            const TypeInfo* wanted = TypeRegistry::Get().Find(component);
            // IsA also accepts types derived from the authored one.
            if (!wanted || !type->IsA(*wanted)) continue;
        }
        // The first match ends the search, whatever the method returns. An authored argument wins
        // over the event's value: with "arg" 2, a slider at 0.5 still passes 2.
        return c->CallMethod(method, hasArg ? arg : dynamicArg);
    }
    Log::Error("UI event: no component" + (component.empty() ? std::string() : " " + component) +
               " of '" + obj->Path() + "' has a method '" + method + "'");
    return false;
}

namespace detail {

MethodArg ToMethodArg(float v) { return v; }
// An int, the same form an authored bool gets in ReadPersistentCalls.
MethodArg ToMethodArg(bool v) { return v ? 1 : 0; }
MethodArg ToMethodArg(int v) { return v; }

void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, int& generation,
                         LoadContext& ctx) {
    if (!j.is_array()) WrongType(j, "an array of calls ({\"target\", \"method\", \"arg\"})", ctx);
    calls.clear();
    // Sized once before the loop, so the reference to the current entry stays valid while it is
    // filled.
    calls.resize(j.size());
    // Each deferred callback keeps the number of its own read. If a first read gets 1 and an
    // override gets 2, the callbacks of the first see 2 and do nothing.
    const int gen = ++generation;
    const std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        PersistentCall& call = calls[i];
        // Errors name the exact place: a bad argument in the second call of onClick is reported at
        // onClick[1].arg.
        ctx.field = field + "[" + std::to_string(i) + "]";
        if (!e.is_object()) WrongType(e, "an object {\"target\", \"method\", \"arg\"}", ctx);
        for (auto& [key, value] : e.items()) {
            ctx.field = field + "[" + std::to_string(i) + "]." + key;
            if (key == "target") {
                if (!value.is_string()) WrongType(value, "an object path", ctx);
                call.targetPath = value.get<std::string>();
            } else if (key == "method") {
                if (!value.is_string() || value.get<std::string>().empty()) WrongType(value, "a method name", ctx);
                call.method = value.get<std::string>();
            } else if (key == "component") {
                if (!value.is_string()) WrongType(value, "a component type name", ctx);
                call.component = value.get<std::string>();
                if (!TypeRegistry::Get().Find(call.component)) ctx.Fail("unknown component type '" + call.component + "'");
            } else if (key == "arg") {
                call.hasArg = true;
                // The JSON form picks the type: 3 is stored as an int, 3.0 as a float.
                if (value.is_boolean()) call.arg = value.get<bool>() ? 1 : 0;
                else if (value.is_number_integer()) call.arg = value.get<int>();
                else if (value.is_number_float()) call.arg = value.get<float>();
                else if (value.is_string()) call.arg = value.get<std::string>();
                else WrongType(value, "an int, float, string or bool", ctx);
            } else {
                ctx.Fail("unknown key of a call (expected target, method, component, arg)");
            }
        }
        // Back to the entry itself, since a missing key belongs to no key in particular.
        ctx.field = field + "[" + std::to_string(i) + "]";
        if (call.targetPath.empty()) ctx.Fail("a call needs a \"target\"");
        if (call.method.empty()) ctx.Fail("a call needs a \"method\"");
        // Resolved once the whole scene exists; then some component of the target must have the method.
        ctx.Defer([&calls, &generation, gen, i](LoadContext& c) {
            // The callback holds the vector and an index, not a reference to the entry, because a
            // later read clears and refills the vector.
            if (generation != gen || i >= calls.size()) return;  // replaced by a later read
            PersistentCall& pc = calls[i];
            GameObject* obj = c.ResolveObject(pc.targetPath);
            if (!obj) c.Fail("no object at path '" + pc.targetPath + "'");
            pc.target = obj;
            for (const auto& comp : obj->components())
                if (comp->typeInfo() && comp->typeInfo()->FindMethod(pc.method)) return;
            c.Fail("no component of '" + pc.targetPath + "' has a method '" + pc.method + "'");
        });
    }
    // The context is shared with the caller, so its field name is put back.
    ctx.field = field;
}

}  // namespace detail
}  // namespace engine
