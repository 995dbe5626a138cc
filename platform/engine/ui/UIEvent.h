#pragma once
// Widget events (a button's onClick, a slider's onValueChanged): C++ listeners added at run time
// and persistent calls authored in scene data.
//
// Scene data: "onClick": [{"target": "Canvas/Menu", "method": "StartGame"},
//                         {"target": "Canvas/Menu", "component": "MainMenuHnadler", "method": "Set", "arg": 2}]
// "target" is an object path (resolved at load like any object field), "method" a name from the
// component's method table (RegisterComponent<T>().Method), "component" optionally picks the
// component type when several on the object have the method, "arg" an optional int, float,
// string or bool (a bool is passed as 1/0). A call without "arg" on a valued event (slider,
// toggle) receives the event's value (float, or 1/0 for a toggle).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class LoadContext;

struct PersistentCall {
    Ref<GameObject> target;     // empty once the object is gone: the call is skipped with an error
    std::string targetPath;     // as authored, for messages
    std::string component;      // optional type name
    std::string method;
    MethodArg arg;              // monostate: none authored
    bool hasArg = false;

    // Calls `method` on the first matching component of `target`; false with a logged error when
    // the target is gone or no component has the method.
    bool Invoke(const MethodArg& dynamicArg) const;
};

namespace detail {
// Reads [{"target":..., "method":..., "arg":...}, ...] into `calls`; errors name the field.
// `generation` is bumped on every read, so a read replaced by a later override in the same load
// drops its pending reference resolutions instead of writing into freed calls.
void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, int& generation,
                         LoadContext& ctx);
MethodArg ToMethodArg(float v);
MethodArg ToMethodArg(bool v);
MethodArg ToMethodArg(int v);
}  // namespace detail

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void RemoveListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    // Removes the run-time listeners; authored calls stay, as they are part of the scene.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Authored calls, run before the run-time listeners, in authored order.
    std::vector<PersistentCall> persistentCalls;
    int readGeneration = 0;  // used by the scene reader only

    void Invoke(Args... args) {
        MethodArg dyn;
        if constexpr (sizeof...(Args) == 1) dyn = detail::ToMethodArg(args...);
        for (size_t i = 0; i < persistentCalls.size(); ++i) persistentCalls[i].Invoke(dyn);
        // A copy: a listener may add or remove listeners.
        auto copy = listeners_;
        for (auto& e : copy) e.fn(args...);
    }

private:
    struct Entry { int id; Listener fn; };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

// Scene data sets an event field from the array of persistent calls (found by the field reader).
template <typename... Args>
void ReadField(const nlohmann::json& j, UIEvent<Args...>& out, LoadContext& ctx) {
    detail::ReadPersistentCalls(j, out.persistentCalls, out.readGeneration, ctx);
}

}  // namespace engine
