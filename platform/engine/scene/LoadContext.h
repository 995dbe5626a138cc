#pragma once
// What a field reader knows while scene data is applied: where it is (file, object, field),
// how to name objects by path, and a queue of references resolved once every object exists.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneError.h"

namespace engine {

class GameObject;
class World;

class LoadContext {
public:
    explicit LoadContext(World& world) : world_(world) {}

    World& world() const { return world_; }
    std::string file;
    std::string objectPath;
    std::string field;
    // Paths resolve against a scene's roots, or relative to a template instance's root.
    const std::vector<GameObject*>* sceneRoots = nullptr;
    GameObject* templateRoot = nullptr;

    [[noreturn]] void Fail(const std::string& message) const { throw SceneError(file, objectPath, field, message); }

    // Null when nothing is at that path. "" or "." is the template root itself.
    GameObject* ResolveObject(std::string_view path) const;

    // Runs `fn` after the whole build, with this context's position restored.
    void Defer(std::function<void(LoadContext&)> fn);

    // A list field written again (an override) makes references deferred into its old elements
    // stale: they are skipped. Writers of a list bump its epoch; readers capture it.
    uint64_t BumpEpoch(const void* container) { return ++epochs_[container]; }
    uint64_t Epoch(const void* container) const {
        auto it = epochs_.find(container);
        return it == epochs_.end() ? 0 : it->second;
    }
    const void* container = nullptr;  // the list whose element is being read, if any
    void RunDeferred();

private:
    struct Deferred {
        std::string file, objectPath, field;
        const std::vector<GameObject*>* sceneRoots;
        GameObject* templateRoot;
        std::function<void(LoadContext&)> fn;
    };
    World& world_;
    std::vector<Deferred> deferred_;
    std::map<const void*, uint64_t> epochs_;
};

}  // namespace engine
