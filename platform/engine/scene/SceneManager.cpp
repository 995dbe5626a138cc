/*
 * Queues scene loads and carries them out at the end of a frame, or at once through LoadNow. A
 * load goes through Build, which parses, builds and checks the scene, and then through Integrate,
 * which unloads the old scenes for a single load and hands the new objects to the world. Because
 * Build comes first, a scene that fails to load leaves the current ones in place. Failures are
 * logged, and the first one is kept in fatalError_.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectDesc.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

namespace engine {

void SceneManager::Request(std::string name, LoadSceneMode mode, bool async, std::function<void(bool)> completed) {
    Request_ r;
    r.name = std::move(name);
    r.mode = mode;
    r.async = async;
    r.completed = std::move(completed);
    requests_.push_back(std::move(r));
}

namespace {
struct Requirement {
    std::string scene, typeName, why;
};
// Created on first use and never destroyed, so Require also works from static initialisers in
// other source files.
std::vector<Requirement>& requirements() {
    static auto* r = new std::vector<Requirement>();
    return *r;
}

bool HasComponent(const GameObject& obj, const TypeInfo& type) {
    for (const auto& c : obj.components())
        if (c->typeInfo() && c->typeInfo()->IsA(type)) return true;
    for (const Transform* child : obj.transform()->children())
        if (HasComponent(*child->gameObject(), type)) return true;
    return false;
}

void CheckRequirements(const std::string& name, const SceneDesc& desc, const std::vector<GameObject*>& built) {
    for (const Requirement& r : requirements()) {
        if (r.scene != name) continue;
        // A type name the registry does not know leaves `type` null, so the requirement counts as
        // unmet and the load fails.
        const TypeInfo* type = TypeRegistry::Get().Find(r.typeName);
        bool found = false;
        for (const GameObject* root : built) found = found || (type && HasComponent(*root, *type));
        if (!found) throw SceneError(desc.file, "", "", "no " + r.typeName + " component in the scene: " + r.why);
    }
}
}  // namespace

void SceneManager::Require(const std::string& scene, const std::string& typeName, const std::string& why) {
    // A repeated scene and type pair is dropped, so the first `why` is the one an error shows.
    for (const Requirement& r : requirements())
        if (r.scene == scene && r.typeName == typeName) return;
    requirements().push_back({scene, typeName, why});
}

bool SceneManager::Build(const std::string& name, std::shared_ptr<const SceneDesc>& desc, std::vector<GameObject*>& built) {
    try {
        desc = SceneBuilder::ParseScene(name);
        built = SceneBuilder::BuildScene(world_, *desc);
        try {
            CheckRequirements(name, *desc, built);
        } catch (...) {
            // The roots are built but not yet integrated, so they are discarded here; the rethrow
            // then reports the failure the same way as a parse or build error.
            for (GameObject* root : built) world_.DestroyDiscarded(root);
            built.clear();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        ReportContentError(std::string("cannot load scene '") + name + "': " + e.what());
        return false;
    }
}

void SceneManager::ReportContentError(const std::string& message) {
    Log::Error(message);
    if (fatalError_.empty()) fatalError_ = message;
}

void SceneManager::ReportContentError(const GameObject& at, const std::string& field, const std::string& what) {
    // The file of the nearest object built from scene data: objects made by code have none.
    std::string file;
    // Only the object itself names its template: t.json instanced in s.json gives "t.json
    // (instanced in s.json)", while a description found on a parent gives just its own file.
    for (const Transform* t = at.transform(); t && file.empty(); t = t->parent())
        if (const auto& d = t->gameObject()->sourceDesc())
            file = d->templ && t == at.transform() ? d->templ->file + " (instanced in " + d->file + ")" : d->file;
    ReportContentError(SceneError::Format(file.empty() ? "(made by code)" : file, at.Path(), field, what));
}

static int Integrate(World& world, const std::string& name, LoadSceneMode mode, std::vector<GameObject*>& built,
                     void (*unload)(World&)) {
    // Unloading comes before CreateScene and Integrate, so the new scene is not among those
    // unloaded.
    if (mode == LoadSceneMode::Single) unload(world);
    // Empty scenes left behind by a single load are dropped.
    int handle = world.CreateScene(name);
    if (mode == LoadSceneMode::Single) world.SetActiveScene(handle);
    world.Integrate(built, handle);
    // Comes after Integrate, so the objects have been handed to the world when the load is
    // announced.
    world.NotifySceneLoaded(handle);
    return handle;
}

static void UnloadFn(World& world) { world.UnloadAllButSurvivors(); }

bool SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    std::shared_ptr<const SceneDesc> desc;
    std::vector<GameObject*> built;
    if (!Build(name, desc, built)) return false;
    Integrate(world_, name, mode, built, &UnloadFn);
    return true;
}

void SceneManager::Process() {
    if (requests_.empty()) return;
    std::vector<Request_> work;
    // The queue is emptied before the loop, so a callback that calls Request appends to requests_
    // without disturbing the vector being walked.
    work.swap(requests_);
    std::vector<Request_> keep;
    for (auto& r : work) {
        if (!r.async) {
            std::shared_ptr<const SceneDesc> desc;
            std::vector<GameObject*> built;
            if (Build(r.name, desc, built)) Integrate(world_, r.name, r.mode, built, &UnloadFn);
            continue;
        }
        if (r.stage == 0) {
            // Build now; the scene joins the world at the end of the next frame.
            r.failed = !Build(r.name, r.desc, r.built);
            // A failed build is kept too, so its callback gets false one Process later, when a
            // success would get true.
            r.stage = 1;
            keep.push_back(std::move(r));
            continue;
        }
        if (!r.failed) Integrate(world_, r.name, r.mode, r.built, &UnloadFn);
        if (r.completed) r.completed(!r.failed);
    }
    // Requests made during this processing (callbacks) come after the kept ones.
    for (auto& r : requests_) keep.push_back(std::move(r));
    requests_.swap(keep);
}

}  // namespace engine
