/*
 * Holds the objects, scenes and services of a game world and moves them through each frame.
 * objects_ owns every object, while the scenes' root lists and the three phase lists hold plain
 * pointers that must be cleared before the memory goes. An object joins by getting live_ and its
 * hierarchy flag, after which RunActivation calls Awake and OnEnable and queues Start. It leaves
 * in two stages: DestroyNow runs the callbacks and empties the handles, and CollectGarbage frees
 * the memory later. Destroy only queues an id, which EndFrame resolves before it handles scene
 * loads.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"

namespace engine {
namespace {
// Not an owner. The constructor, the destructor and Frame set it, and each world keeps the one
// before it in previous_.
World* g_current = nullptr;

template <typename Fn>
void ForEachPreOrder(GameObject* obj, Fn&& fn) {
    // Runs before the children are read, so children that fn adds are visited too. Integrate and
    // IntegrateChild build held-back children in their callbacks and need this to give them their
    // flags.
    fn(obj);
    // Copy: a callback may re-parent children.
    auto children = obj->transform()->children();
    for (Transform* c : children) ForEachPreOrder(c->gameObject(), fn);
}
}  // namespace

// Returns a reference, so there is no way to report a missing world: it aborts. Ask HasCurrent
// first where a world may not exist.
World& World::current() {
    if (!g_current) {
        Log::Error("no world exists");
        std::abort();
    }
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

World::World(Config config) : config_(std::move(config)) {
    // Shared by all worlds of the process; the increment comes first, so the first world gets 1.
    // Atomic, so worlds built on different threads still get different numbers.
    static std::atomic<uint64_t> worlds{0};
    serial_ = ++worlds;
    previous_ = g_current;
    g_current = this;
    routines_ = std::make_unique<RoutineScheduler>(*this);
    invokes_ = std::make_unique<InvokeScheduler>();
    sceneManager_ = std::make_unique<SceneManager>(*this);
    Random::InitState(config_.seed);
    std::vector<std::filesystem::path> search;
    if (!config_.contentDir.empty()) search.push_back(config_.contentDir);
    for (auto& p : config_.extraContentDirs) search.push_back(p);
    Assets::SetSearchPath(search);
    Assets::ClearCache();
    Assets::RegisterLoader<ObjectDesc>("templates", ".json", [](const std::filesystem::path& p, const std::string& n) {
        return SceneBuilder::ParseTemplateFile(p, n);
    });
    // ParseSceneFile takes the name before the path, the reverse of ParseTemplateFile above.
    Assets::RegisterLoader<SceneDesc>("scenes", ".json", [](const std::filesystem::path& p, const std::string& n) {
        return SceneBuilder::ParseSceneFile(n, p);
    });
    // Gives objects created before the first load a scene to join. Its handle is 1, since 0 stands
    // for no active scene.
    activeScene_ = CreateScene("Untitled");
}

World::~World() {
    inTeardown_ = true;
    // The callbacks run below may ask for World::current() and must get this world, even if
    // another was built after it.
    g_current = this;
    // Objects go first: their components unregister from services (physics, audio...).
    std::vector<GameObject*> roots;
    // Collected first, because callbacks may change the root lists. DestroyNow gets false so that
    // it leaves those lists alone; they are cleared together afterwards.
    for (auto& s : scenes_)
        for (GameObject* r : s.roots) roots.push_back(r);
    for (GameObject* r : roots) DestroyNow(r, false);
    for (auto& s : scenes_) s.roots.clear();
    std::vector<GameObject*> loose;
    // What is left was never in a root list, such as a detached object that was not integrated.
    // Only parentless objects are taken, as DestroyNow brings their subtrees along.
    for (auto& o : objects_)
        if (!o->destroying_ && !o->transform_.parent()) loose.push_back(o.get());
    for (GameObject* o : loose) DestroyNow(o);
    routines_.reset();
    graveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
    services_.clear();
    // Comes after the objects and services are gone, so that anything they wrote while ending is
    // committed too.
    if (store_) store_->Commit();
    store_.reset();
    // Set only when store() made a temporary folder, so a configured data folder is never removed.
    // The store is closed by now, and the error code keeps a failed removal from throwing out of
    // the destructor.
    if (!tempDataDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDataDir_, ec);
    }
    // Worlds have to end in the reverse order of their construction, since previous_ must still be
    // alive to become current again.
    g_current = previous_;
}

ProgressStore& World::store() {
    // Opened on first use: a world that never asks for its store creates no folder.
    if (!store_) {
        std::filesystem::path dir = config_.dataDir;
        if (dir.empty()) {
            static int counter = 0;
            // The process id separates processes and the counter separates worlds within one:
            // process 4321 uses sniper-world-4321-0, then sniper-world-4321-1.
            tempDataDir_ = std::filesystem::temp_directory_path() /
                           ("sniper-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
            dir = tempDataDir_;
        }
        store_ = std::make_unique<ProgressStore>(dir);
    }
    return *store_;
}

// ---- scenes -------------------------------------------------------------------------------

int World::CreateScene(std::string name) {
    SceneInfo s;
    // Handles count up and are not reused, so an old handle cannot come to mean a newer scene.
    s.handle = nextSceneHandle_++;
    s.name = std::move(name);
    scenes_.push_back(std::move(s));
    return scenes_.back().handle;
}

// The pointer holds only until a scene is added or removed, since scenes_ may then move its
// elements. Keep the handle for longer use.
SceneInfo* World::SceneByHandle(int handle) {
    for (auto& s : scenes_)
        if (s.handle == handle) return &s;
    return nullptr;
}

// Names may repeat; the first match in scenes_ wins.
const SceneInfo* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* World::activeScene() const {
    for (auto& s : scenes_)
        if (s.handle == activeScene_) return &s;
    return nullptr;
}

void World::SetActiveScene(int handle) {
    // An unknown handle is ignored and the active scene stays as it was.
    if (SceneByHandle(handle)) activeScene_ = handle;
}

void World::UnloadAllButSurvivors() {
    for (auto& s : scenes_) {
        if (s.handle == kDontDestroyScene) continue;
        // A copy, since callbacks run during the loop may edit the scene's own list.
        auto roots = s.roots;
        for (GameObject* r : roots) DestroyNow(r, false);
        s.roots.clear();
    }
    RemoveEmptyScenes();
}

void World::RemoveEmptyScenes() {
    std::erase_if(scenes_, [&](const SceneInfo& s) { return s.roots.empty() && s.handle != kDontDestroyScene; });
    // If the active scene was removed, the first one left takes over: with scenes 1 (active,
    // empty) and 3, the active handle becomes 3. With none left it is 0, and AddToRoots makes a
    // new scene when one is needed.
    if (!SceneByHandle(activeScene_)) activeScene_ = scenes_.empty() ? 0 : scenes_.front().handle;
}

void World::LoadScene(std::string_view name, LoadSceneMode mode) {
    sceneManager_->Request(std::string(name), mode, false, {});
}

void World::LoadSceneAsync(std::string_view name, LoadSceneMode mode, std::function<void(bool)> completed) {
    sceneManager_->Request(std::string(name), mode, true, std::move(completed));
}

bool World::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
    return sceneManager_->LoadNow(std::string(name), mode);
}

void World::RemoveFromRoots(GameObject* obj) {
    // Looks through every scene instead of relying on scene_; an object that is not a root is
    // simply not found.
    for (auto& s : scenes_) std::erase(s.roots, obj);
}

void World::AddToRoots(GameObject* obj, int scene, size_t index) {
    SceneInfo* s = SceneByHandle(scene);
    // Falls back from the scene asked for to the active one, and then to a new one, so that a root
    // always ends up in some list.
    if (!s) s = SceneByHandle(activeScene_);
    if (!s) {
        activeScene_ = CreateScene("Untitled");
        s = SceneByHandle(activeScene_);
    }
    // Descendants are not in the root list, but each carries the handle, so its scene can be read
    // without climbing to the root.
    ForEachPreOrder(obj, [&](GameObject* o) { o->scene_ = s->handle; });
    // With three roots, index 1 inserts before the second and 3 or more appends. The default
    // SIZE_MAX therefore always appends.
    if (index >= s->roots.size()) s->roots.push_back(obj);
    else s->roots.insert(s->roots.begin() + static_cast<std::ptrdiff_t>(index), obj);
}

void World::EnsureDontDestroyScene() {
    // Must run before AddToRoots is given kDontDestroyScene; without the entry the object would
    // fall back to the active scene and be unloaded with it.
    if (!SceneByHandle(kDontDestroyScene)) {
        SceneInfo s;
        s.handle = kDontDestroyScene;
        s.name = "DontDestroyOnLoad";
        scenes_.push_back(std::move(s));
    }
}

void World::MarkSurvivor(GameObject* obj) {
    // Sets the flag only. Integrate reads it when the root joins; a root already in a scene is not
    // moved, unlike in DontDestroyOnLoad.
    if (obj) obj->transform()->root()->gameObject()->surviveLoads_ = true;
}

void World::NotifySceneLoaded(int scene) {
    for (auto& [t, s] : services_) s->OnSceneLoaded(*this, scene);
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->transform()->root()->gameObject();
    EnsureDontDestroyScene();
    root->surviveLoads_ = true;
    // A root that is not live yet needs only the flag, which Integrate acts on. One already among
    // the survivors keeps its place in the order.
    if (!root->live_ || root->scene_ == kDontDestroyScene) return;
    RemoveFromRoots(root);
    AddToRoots(root, kDontDestroyScene);
}

// ---- objects ------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        // Attached while live_ is not yet set, a state in which NotifyParentChanged does nothing;
        // scene and flags are filled in by the next lines.
        parent->AttachChild(raw->transform(), parent->children().size());
        raw->scene_ = parent->gameObject()->scene_;
        raw->live_ = true;
        SetHierarchyFlag(raw, raw->activeSelf_ && parent->gameObject()->activeInHierarchy_);
    } else {
        raw->live_ = true;
        SetHierarchyFlag(raw, raw->activeSelf_);
        AddToRoots(raw, activeScene_);
    }
    return raw;
}

GameObject* World::CreateDetached(std::string name) {
    // objects_ owns it from the start, so it is freed with the world even if it never joins. live_
    // is not set here, and the searches over objects_ skip it for that.
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    return raw;
}

// Copies the flag into each component so that the update loop can test runnable_ alone. Covers
// this one object and runs no callbacks; callers walk the subtree and run the lifecycle
// afterwards.
void World::SetHierarchyFlag(GameObject* obj, bool active) {
    obj->activeInHierarchy_ = active;
    for (auto& c : obj->components_) {
        c->objectActive_ = active;
        c->RefreshRunnable();
    }
}

void World::OnComponentAttached(Component* c) {
    GameObject* obj = c->gameObject_;
    c->objectActive_ = obj->activeInHierarchy_;
    c->RefreshRunnable();
    // Listed even when the object is inactive; UpdateComponents passes over whatever is not
    // runnable.
    fixedList_.push_back(c);
    updateList_.push_back(c);
    lateList_.push_back(c);
    // On a detached or inactive object Awake waits for RunActivation.
    if (!obj->live_ || !obj->activeInHierarchy_) return;
    // Set before the call, so that an Awake which toggles enabled cannot lead to a second Awake
    // through NotifyEnabledChanged. enabledCalled_ and started_ follow the same rule.
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed this component or switched its object off; OnEnable must not follow
    // then.
    if (c->destroying_ || !obj->activeInHierarchy_) return;
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    // Checked again because OnEnable may have disabled the component. A double entry does no harm,
    // as RunPendingStarts skips what has started.
    if (c->enabled_ && !c->started_) pendingStart_.push_back(c);
}

void World::RunActivation(const std::vector<GameObject*>& roots) {
    // Hierarchy order: parent before children, siblings in order, components in order.
    std::vector<Ref<Component>> list;
    for (GameObject* r : roots)
        ForEachPreOrder(r, [&](GameObject* o) {
            // Leaves only this object out. The walk still goes to its children, which are inactive
            // as well.
            if (!o->activeInHierarchy_) return;
            for (auto& c : o->components_) list.emplace_back(c.get());
        });
    // The list is fixed before any callback runs, and its handles read empty once a component is
    // destroyed. Awake and OnEnable run back to back per component: A's OnEnable comes before B's
    // Awake, while every Start waits for RunPendingStarts.
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->destroying_ || !c->gameObject_->activeInHierarchy_) continue;
        // Awake does not depend on enabled_: a disabled component on an active object gets it, but
        // neither OnEnable nor Start.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->destroying_ || !c->gameObject_->activeInHierarchy_) continue;
        if (c->enabled_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
        if (c->enabled_ && !c->started_) pendingStart_.push_back(ref);
    }
}

void World::Integrate(const std::vector<GameObject*>& roots, int scene) {
    for (GameObject* r : roots) {
        if (r->surviveLoads_) EnsureDontDestroyScene();
        AddToRoots(r, r->surviveLoads_ ? kDontDestroyScene : scene);
        // Parents come first, so the parent's flag is settled when the child reads it.
        ForEachPreOrder(r, [&](GameObject* o) {
            o->live_ = true;
            Transform* p = o->transform_.parent();
            SetHierarchyFlag(o, o->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_));
            if (o->activeInHierarchy_) BuildHeldBack(o);
        });
    }
    // Only after all the roots are live and flagged, so an Awake in the first root can already
    // find objects under the last.
    RunActivation(roots);
}

void World::IntegrateChild(GameObject* obj) {
    Transform* p = obj->transform_.parent();
    // The parent's child list already holds the object, so no root list changes; only the scene
    // handle is taken over.
    int scene = p ? p->gameObject()->scene_ : activeScene_;
    ForEachPreOrder(obj, [&](GameObject* o) {
        o->live_ = true;
        o->scene_ = scene;
        Transform* pp = o->transform_.parent();
        SetHierarchyFlag(o, o->activeSelf_ && (!pp || pp->gameObject()->activeInHierarchy_));
        if (o->activeInHierarchy_) BuildHeldBack(o);
    });
    RunActivation({obj});
}

void World::ApplyHierarchyActive(GameObject* obj) {
    Transform* p = obj->transform_.parent();
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    bool now = obj->activeSelf_ && parentActive;
    // If the flag stays the same here, it stays the same below. Setting activeSelf_ under an
    // inactive parent ends at this line.
    if (now == obj->activeInHierarchy_) return;
    std::vector<GameObject*> changed;
    std::function<void(GameObject*, bool)> walk = [&](GameObject* o, bool pa) {
        bool a = o->activeSelf_ && pa;
        // Stops at branches that do not change: when a parent is switched on, a child with
        // activeSelf_ false stays off, and its subtree is not visited.
        if (a == o->activeInHierarchy_) return;
        SetHierarchyFlag(o, a);
        // Before the loop over the children, so that the new ones are walked and get their flags
        // too.
        if (a) BuildHeldBack(o);
        changed.push_back(o);
        for (Transform* c : o->transform_.children()) walk(c->gameObject(), a);
    };
    walk(obj, parentActive);
    if (now) {
        RunActivation({obj});
    } else {
        // All flags in the subtree are down before the first OnDisable. Routines are stopped after
        // it, which also catches those it started; calls made by Invoke are cancelled only in
        // TearDownComponent.
        for (GameObject* o : changed) {
            for (auto& c : o->components_) {
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                routines_->StopAll(c.get());
            }
        }
    }
}

void World::BuildHeldBack(GameObject* obj) {
    if (!obj->pendingChildren_) return;
    const size_t before = obj->transform_.children().size();
    try {
        SceneBuilder::BuildPendingChildren(*this, obj);
    } catch (const std::exception& e) {
        // The part of the level that plays is broken: going on would leave it unwinnable.
        sceneManager().ReportContentError(std::string("cannot build the held-back children: ") + e.what());
        return;
    }
    // Joined to the world; their hierarchy flags are set by the walk that activates them.
    auto kids = obj->transform_.children();
    // New children come after the existing ones: with two before and five now, indexes 2 to 4 are
    // new.
    for (size_t i = before; i < kids.size(); ++i)
        ForEachPreOrder(kids[i]->gameObject(), [&](GameObject* o) {
            o->live_ = true;
            o->scene_ = obj->scene_;
        });
}

void World::NotifyActiveChanged(GameObject* obj) {
    // An object that is not live gets its flag when it is integrated, so nothing is lost by
    // returning here.
    if (!obj->live_ || obj->destroying_) return;
    ApplyHierarchyActive(obj);
}

void World::NotifyParentChanged(GameObject* obj, Transform* oldParent) {
    if (!obj->live_) return;
    Transform* p = obj->transform_.parent();
    // Called after the change: parent() is already the new one, and a null oldParent means that
    // the object was a root.
    if (!oldParent) RemoveFromRoots(obj);
    if (!p) {
        // An object moved to the top level stays in the scene it was in.
        AddToRoots(obj, obj->scene_);
    } else {
        int scene = p->gameObject()->scene_;
        ForEachPreOrder(obj, [&](GameObject* o) { o->scene_ = scene; });
    }
    // The new parent may differ in activity: moving an active object under an inactive one runs
    // OnDisable on its enabled components.
    if (!obj->destroying_) ApplyHierarchyActive(obj);
}

void World::NotifyEnabledChanged(Component* c) {
    GameObject* obj = c->gameObject_;
    // Nothing is lost on an inactive object, since RunActivation reads enabled_ when it is
    // switched on.
    if (!obj->live_ || !obj->activeInHierarchy_ || c->destroying_) return;
    if (c->enabled_) {
        // Reached when another component's Awake enables this one before its own turn;
        // RunActivation then sees awoken_ and does not repeat the call.
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (!c->enabledCalled_) {
            c->enabledCalled_ = true;
            c->OnEnable();
        }
        // Queued again because RunPendingStarts drops the entry of a component that was disabled
        // when its turn came.
        if (!c->started_) pendingStart_.push_back(c);
    } else if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void World::Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    // Measured in scaled game time: at time 10, a delay of 2.5 is due at the end of the first
    // frame that reaches 12.5. Without a delay, -1 lies before any game time, so the next EndFrame
    // takes it.
    double due = delay > 0 ? time_.time + delay : -1.0;
    // Stores the id and not the pointer, as the object may be gone by the time the entry is due.
    destroyQueue_.push_back({obj->id(), false, due});
}

void World::Destroy(Component* c, float delay) {
    if (!c) return;
    double due = delay > 0 ? time_.time + delay : -1.0;
    destroyQueue_.push_back({c->id(), true, due});
}

void World::TearDownComponent(Component* c) {
    if (c->destroying_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    // Set between the two callbacks: OnDisable still runs on a normal component, while a destroy
    // or enable request made in OnDestroy finds the mark and does nothing.
    c->destroying_ = true;
    c->RefreshRunnable();
    garbage_ = true;
    // A component that never had Awake, as in a discarded half-built object, gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    // After OnDestroy, so that routines and calls it started are removed as well.
    routines_->StopAll(c);
    invokes_->Cancel(c);
}

void World::DestroyNow(GameObject* obj, bool detachRoot) {
    if (!obj || obj->destroying_) return;
    std::vector<GameObject*> subtree;
    ForEachPreOrder(obj, [&](GameObject* o) { subtree.push_back(o); });
    // The whole subtree is marked before any callback, so searches skip it and a nested DestroyNow
    // on a part of it returns at once.
    for (GameObject* o : subtree) o->destroying_ = true;
    for (GameObject* o : subtree) {
        // Copy the list: OnDestroy may add components (they are torn down too).
        for (size_t i = 0; i < o->components_.size(); ++i) TearDownComponent(o->components_[i].get());
        SetHierarchyFlag(o, false);
    }
    // Detached only now, so that OnDestroy still sees its parents. Links inside the subtree stay
    // as they are.
    Transform* p = obj->transform_.parent();
    if (p) p->DetachChild(&obj->transform_);
    else if (detachRoot) RemoveFromRoots(obj);
    // Handles read empty from now on; the memory lives until the end of the frame.
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->Retire();
        o->transform_.Retire();
        o->Retire();
    }
    sweepObjects_ = true;
    garbage_ = true;  // moved out of objects_ in one pass by CollectGarbage
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->destroying_) return;
    TearDownComponent(c);
    c->Retire();
    auto& comps = c->gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& u) { return u.get() == c; });
    if (it != comps.end()) {
        // Off the object at once, but kept in memory until CollectGarbage, because one of its own
        // methods may still be on the call stack.
        componentGraveyard_.push_back(std::move(*it));
        comps.erase(it);
    }
}

void World::DestroyImmediate(GameObject* obj) {
    DestroyNow(obj);
    CollectGarbage();
}

// Must not run while UpdateComponents walks a phase list: that loop goes by index up to a size
// taken at its start, and this shortens the lists.
void World::CollectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    auto gone = [](Component* c) { return c->destroying_; };
    // The phase lists are cleaned before the graveyards are emptied, since the test reads each
    // component's memory.
    std::erase_if(fixedList_, gone);
    std::erase_if(updateList_, gone);
    std::erase_if(lateList_, gone);
    if (sweepObjects_) {
        sweepObjects_ = false;
        // Stable, to keep the creation order in which the tag and type searches return objects.
        auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroying_; });
        std::move(it, objects_.end(), std::back_inserter(graveyard_));
        objects_.erase(it, objects_.end());
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

GameObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        if (first.empty()) {  // leading '/': from the roots
            return Find(nameOrPath.substr(1));
        }
        // "Canvas/Panel/Ok" looks for roots named "Canvas" and hands "Panel/Ok" to
        // Transform::Find. If one such root has no active match, the next root of that name is
        // tried.
        for (const auto& s : scenes_)
            for (GameObject* r : s.roots) {
                if (r->name_ != first || r->destroying_) continue;
                Transform* t = r->transform_.Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject()->activeInHierarchy_) return t->gameObject();
            }
        return nullptr;
    }
    GameObject* found = nullptr;
    for (const auto& s : scenes_) {
        for (GameObject* r : s.roots) {
            // The walk cannot be cut short, so !found keeps the first match in hierarchy order;
            // the search ends after the root that holds it.
            ForEachPreOrder(r, [&](GameObject* o) {
                if (!found && o->activeInHierarchy_ && !o->destroying_ && o->name_ == nameOrPath) found = o;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    // objects_ also holds detached objects, hence the live_ test, which Find does not need as it
    // starts from scene roots.
    for (const auto& o : objects_)
        if (o->live_ && o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->live_ && o->activeInHierarchy_ && !o->destroying_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

// ---- templates ----------------------------------------------------------------------------

GameObject* World::Instantiate(const std::shared_ptr<const ObjectDesc>& desc, Transform* parent) {
    // Null position and rotation keep what the template built.
    return InstantiateAt(desc, nullptr, nullptr, parent);
}

GameObject* World::Instantiate(const std::shared_ptr<const ObjectDesc>& desc, const Vec3& pos, const Quat& rot,
                               Transform* parent) {
    return InstantiateAt(desc, &pos, &rot, parent);
}

GameObject* World::InstantiateAt(const std::shared_ptr<const ObjectDesc>& desc, const Vec3* pos, const Quat* rot,
                                 Transform* parent) {
    if (!desc) {
        Log::Error("Instantiate: the template is empty");
        return nullptr;
    }
    GameObject* obj = nullptr;
    try {
        obj = SceneBuilder::BuildInstance(*this, desc, parent);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
    // Placed before the object joins the world, so Awake and OnEnable already see the final
    // position and rotation.
    if (pos) obj->transform_.setPosition(*pos);
    if (rot) obj->transform_.setRotation(*rot);
    if (parent) IntegrateChild(obj);
    else Integrate({obj}, activeScene_);
    return obj;
}

GameObject* World::Instantiate(GameObject* original, const Vec3& pos, const Quat& rot, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to clone is null");
        return nullptr;
    }
    if (!original->desc_) {
        Log::Error("Instantiate: '" + original->Path() + "' was made in code and cannot be cloned");
        return nullptr;
    }
    // Builds afresh from the description the original came from; changes made to the original
    // since then are not copied.
    return Instantiate(original->desc_, pos, rot, parent);
}

GameObject* World::InstantiateTemplate(std::string_view templateName, const Vec3& pos, const Quat& rot,
                                       Transform* parent) {
    auto desc = Assets::TryLoad<ObjectDesc>(std::string(templateName));
    if (!desc) return nullptr;
    return Instantiate(desc, pos, rot, parent);
}

// ---- the frame ----------------------------------------------------------------------------

void World::RunPendingStarts() {
    // Start may create objects whose own Start is then queued; the loop runs until none are left,
    // so they start in the same call. Swapping the batch out keeps those additions away from the
    // list being walked.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            // Inactive or disabled components are dropped here, not kept: RunActivation or
            // NotifyEnabledChanged queues them again.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->RefreshRunnable();
            c->Start();
        }
    }
}

void World::UpdateComponents(int phase) {
    // A component whose class has no override of a phase leaves that phase's list after
    // the first call (the base implementation marks it), so empty phases cost nothing.
    std::vector<Component*>& list = phase == 0 ? fixedList_ : phase == 1 ? updateList_ : lateList_;
    const uint8_t bit = static_cast<uint8_t>(1u << phase);
    bool unused = false;
    // Components added during the pass wait for the next one. Access is by index because adding to
    // the list may move its storage.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->runnable_) continue;
        switch (phase) {
            case 0: c->FixedUpdate(); break;
            case 1: c->Update(); break;
            default: c->LateUpdate(); break;
        }
        unused |= (c->unusedPhases_ & bit) != 0;
    }
    if (unused) std::erase_if(list, [bit](Component* c) { return (c->unusedPhases_ & bit) != 0; });
}

void World::Frame(float unscaledDt) {
    World* saved = g_current;
    g_current = this;
    // Written as a negation so that NaN, for which every comparison is false, becomes 0 just as a
    // negative time does.
    if (!(unscaledDt >= 0)) unscaledDt = 0;
    if (HeldFrame(unscaledDt)) {
        g_current = saved ? saved : this;
        return;
    }
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    // The cap comes before the scale: a frame of 0.5 s with a maximum of 0.1 and a timeScale of
    // 0.5 advances the game by 0.05 s, while unscaledTime takes the full 0.5.
    float scaled = std::min(unscaledDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    // Started before input: a press in the frame in which an object appears reaches it after
    // its own start-up, not before (which would undo what the press did).
    RunPendingStarts();
    for (auto& [t, s] : services_) s->OnInput(*this);

    const float fixed = time_.fixedDeltaTime;
    int steps = 0;
    // Game time not used up carries over: 0.05 s behind with steps of 0.02 gives two steps and
    // leaves 0.01 for later. The small tolerance keeps rounding from delaying a step that is just
    // due.
    while (time_.fixedTime + fixed <= time_.time + 1e-7) {
        if (++steps > kMaxPhysicsSteps) {
            time_.fixedTime = time_.time;  // too far behind: drop the rest
            break;
        }
        time_.fixedTime += fixed;
        time_.inFixedStep = true;
        RunPendingStarts();
        UpdateComponents(0);
        for (auto& [t, s] : services_) s->OnPhysicsStep(*this, fixed);
        // A separate loop, so every service has finished its step before any callback runs.
        for (auto& [t, s] : services_) s->OnPhysicsCallbacks(*this);
        routines_->ResumeFixedStep();
        time_.inFixedStep = false;
    }

    RunPendingStarts();
    UpdateComponents(1);
    routines_->ResumeFrame();
    invokes_->Run(time_.time);
    UpdateComponents(2);
    for (auto& [t, s] : services_) s->OnAnimate(*this, scaled);
    for (auto& [t, s] : services_) s->OnRender(*this);
    EndFrame();
    // Gives the current world back to whoever had it; if there was none, this world stays current.
    g_current = saved ? saved : this;
}

bool World::HeldFrame(float unscaledDt) {
    bool held = false;
    for (auto& [t, s] : services_) held = held || s->HoldsGame(*this);
    // On a held frame Frame returns right after this method, so EndFrame does not run: queued
    // destructions, scene loads and the commit wait until the hold ends.
    if (!held) return false;
    // Still frame: what reads the frame time while drawing sees no motion.
    time_.deltaTime = 0;
    time_.unscaledDeltaTime = 0;
    for (auto& [t, s] : services_) s->OnHeldFrame(*this, unscaledDt);
    for (auto& [t, s] : services_) s->OnRender(*this);
    return true;
}

void World::EndFrame() {
    // Destructions (which may ask for more), then scene loads, then the store commit.
    for (int guard = 0; guard < 64; ++guard) {
        // Due entries leave the queue before any callback runs, as callbacks may add more. Those
        // are picked up by the next pass, up to 64 passes; anything beyond stays queued for the
        // next frame.
        std::vector<PendingDestroy> due;
        auto it = std::stable_partition(destroyQueue_.begin(), destroyQueue_.end(),
                                        [&](const PendingDestroy& d) { return d.due > time_.time; });
        due.assign(it, destroyQueue_.end());
        destroyQueue_.erase(it, destroyQueue_.end());
        if (due.empty()) break;
        for (auto& d : due) {
            Object* o = Object::Resolve(d.id);
            // Already gone, for instance when it was requested twice or its parent came earlier in
            // the batch.
            if (!o) continue;
            if (d.isComponent) DestroyComponentNow(static_cast<Component*>(o));
            else DestroyNow(static_cast<GameObject*>(o));
        }
    }
    sceneManager_->Process();
    // After the scene loads, so that what a load tore down is freed in the same frame.
    CollectGarbage();
    if (store_) store_->Commit();
    for (auto& [t, s] : services_) s->OnEndFrame(*this);
}

}  // namespace engine
