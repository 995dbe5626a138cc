/*
 * Resolves object paths and replays queued references with the position they were queued from, so
 * late errors still name the right field.
 */
#include "engine/scene/LoadContext.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* LoadContext::ResolveObject(std::string_view path) const {
    // A template root takes precedence over scene roots.
    if (templateRoot) {
        if (path.empty() || path == ".") return templateRoot;
        Transform* t = templateRoot->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    if (!sceneRoots || path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    // "/A/B" gives first "A" and looks up "B" below it; without a slash the whole path is the
    // root's name.
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : *sceneRoots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        // Root names may repeat, so a miss here goes on to the next root of that name.
        if (Transform* t = r->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fn) {
    deferred_.push_back({file, objectPath, field, sceneRoots, templateRoot, std::move(fn)});
}

void LoadContext::RunDeferred() {
    // Deferred work may defer more; run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first, because the call may add entries and reallocate the queue.
        Deferred d = std::move(deferred_[i]);
        file = d.file;
        objectPath = d.objectPath;
        field = d.field;
        sceneRoots = d.sceneRoots;
        templateRoot = d.templateRoot;
        d.fn(*this);
    }
    deferred_.clear();
}

}  // namespace engine
