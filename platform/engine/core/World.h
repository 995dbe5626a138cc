#pragma once
// The engine/game contract.
//
// Start-up: the app builds one World (Config: content folder, data folder, seed), adds the
//   services it runs with (physics, animation, audio, render...), then loads the first scene.
// Frame: the front end calls Frame(dt) once per frame:
//   1. pending Start calls (objects that joined since the last frame, a scene loaded at its end)
//   2. input (services' OnInput): a touch in this frame meets objects that have started, so a
//      button that switches something on is not undone by a Start that runs after it
//   3. zero or more physics steps of fixedDeltaTime game seconds, each: pending Start calls,
//      FixedUpdate, the physics step, physics callbacks, routines waiting for the next step
//   4. pending Start calls, then Update
//   5. routines waiting on time, frames, conditions or other routines
//   6. calls scheduled by name (Invoke)
//   7. LateUpdate
//   8. animation evaluation and its events (services' OnAnimate)
//   9. render (services' OnRender)
//   10. end of frame: destructions, scene loads, the store commit (services' OnEndFrame)
// Between frames: a front end that acts on the world directly (a script's click runs the
//   button's listeners at once) calls StartPending() first, for the same reason as step 1.
// Scene load: LoadScene replaces every scene at the end of the frame (objects marked with
//   DontDestroyOnLoad survive); LoadSceneAsync adds a scene and calls back on a later frame.
// Shut-down: destroying the World destroys every object (OnDisable, OnDestroy) and commits.
//
// Lifecycle: Awake when a component is created on an active object, or at the first
// activation; OnEnable on each activation; Start once before the first FixedUpdate/Update.
// Objects that become active together get Awake/OnEnable, then Start, in hierarchy order.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class ProgressStore;
class RoutineScheduler;
class InvokeScheduler;
struct ObjectDesc;
class SceneManager;

// A facility the frame loop drives (physics, animation, audio, render, input...).
class Service {
public:
    virtual ~Service() = default;
    virtual void OnInput(World&) {}
    virtual void OnPhysicsStep(World&, float /*dt*/) {}
    virtual void OnPhysicsCallbacks(World&) {}
    virtual void OnAnimate(World&, float /*dt*/) {}
    virtual void OnRender(World&) {}
    virtual void OnEndFrame(World&) {}
    // After a scene's objects were created and awoken.
    virtual void OnSceneLoaded(World&, int /*scene*/) {}
    // True while the app is behind another screen (a full-screen ad): the frame then runs only
    // OnHeldFrame and OnRender; no clock moves and no game code runs.
    virtual bool HoldsGame(const World&) const { return false; }
    virtual void OnHeldFrame(World&, float /*unscaledDt*/) {}
};

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
    int handle = 0;
    std::string name;
    std::vector<GameObject*> roots;  // in order
};

class World {
public:
    struct Config {
        std::filesystem::path contentDir;        // scenes/, templates/ ... below it
        std::vector<std::filesystem::path> extraContentDirs;  // searched after contentDir (tests' fixtures)
        std::filesystem::path dataDir;           // the store lives here; empty: a private temp folder
        uint64_t seed = 1;
    };

    explicit World(Config config);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to (the most recently constructed live one).
    static World& current();
    static bool HasCurrent();

    const Config& config() const { return config_; }
    // A number no other World of this process has had: one run of the app.
    uint64_t serial() const { return serial_; }

    // Runs one frame; dt is the real (unscaled) frame time.
    void Frame(float unscaledDt);
    // Runs the Start calls still pending (see "Between frames" above).
    void StartPending() { RunPendingStarts(); }
    bool startsPending() const { return !pendingStart_.empty(); }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Destroys at the end of this frame, or after `delay` seconds of game time.
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    // Destroys now, for tools and teardown; not while the object is inside a callback.
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T> T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // All live objects in creation order (for tools).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Templates and cloning. Errors are logged and give null.
    GameObject* Instantiate(const std::shared_ptr<const ObjectDesc>& desc, Transform* parent = nullptr);
    GameObject* Instantiate(const std::shared_ptr<const ObjectDesc>& desc, const Vec3& pos, const Quat& rot,
                            Transform* parent = nullptr);
    GameObject* Instantiate(GameObject* original, const Vec3& pos, const Quat& rot, Transform* parent = nullptr);
    GameObject* InstantiateTemplate(std::string_view templateName, const Vec3& pos, const Quat& rot,
                                    Transform* parent = nullptr);

    // Scenes.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadSceneAsync(std::string_view name, LoadSceneMode mode, std::function<void(bool ok)> completed = {});
    // Loads a scene now (before the first frame); false with a logged error when it fails.
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    const std::vector<SceneInfo>& scenes() const { return scenes_; }
    const SceneInfo* FindScene(std::string_view name) const;
    const SceneInfo* activeScene() const;
    SceneManager& sceneManager() { return *sceneManager_; }

    // Time and the store.
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    ProgressStore& store();

    // Services, driven in the order added.
    template <typename T> T* AddService(std::unique_ptr<T> service);
    template <typename T> T* GetService() const;

    // Internals used by the engine's own classes.
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    void NotifyParentChanged(GameObject* obj, Transform* oldParent);
    void NotifyActiveChanged(GameObject* obj);
    // Builds what an object held back until it became active ("buildWhenActive").
    void BuildHeldBack(GameObject* obj);
    void NotifyEnabledChanged(Component* c);
    void OnComponentAttached(Component* c);
    // Adds freshly built roots to a scene and runs their lifecycle in hierarchy order.
    void Integrate(const std::vector<GameObject*>& roots, int scene);
    // Makes a freshly built object under a live parent live.
    void IntegrateChild(GameObject* obj);
    // An object that is not yet part of the world (no lifecycle until integrated).
    GameObject* CreateDetached(std::string name);
    int CreateScene(std::string name);
    void SetActiveScene(int handle);
    void RemoveEmptyScenes();
    // Tears down every scene but the survivors' (a single load).
    void UnloadAllButSurvivors();
    // Runs pending destructions of objects already torn down (end of frame).
    void CollectGarbage();
    // Removes a half-built object (no lifecycle ran) after a load error.
    void DestroyDiscarded(GameObject* root) { DestroyNow(root); }
    // The root of `obj` survives single scene loads once it joins the world.
    void MarkSurvivor(GameObject* obj);
    void NotifySceneLoaded(int scene);
    SceneInfo* SceneByHandle(int handle);
    static constexpr int kDontDestroyScene = -1;

private:
    void RunPendingStarts();
    // A held frame (see Service::HoldsGame); false when no service holds the game.
    bool HeldFrame(float unscaledDt);
    void RemoveFromRoots(GameObject* obj);
    void AddToRoots(GameObject* obj, int scene, size_t index = SIZE_MAX);
    void RunActivation(const std::vector<GameObject*>& roots);
    GameObject* InstantiateAt(const std::shared_ptr<const ObjectDesc>& desc, const Vec3* pos, const Quat* rot,
                              Transform* parent);
    void EnsureDontDestroyScene();
    void SetHierarchyFlag(GameObject* obj, bool active);
    void ApplyHierarchyActive(GameObject* obj);
    void TearDownComponent(Component* c);
    void EndFrame();
    void DestroyNow(GameObject* obj, bool detachRoot = true);
    void DestroyComponentNow(Component* c);
    void UpdateComponents(int phase);

    Config config_;
    uint64_t serial_;
    std::filesystem::path tempDataDir_;
    TimeState time_;
    double fixedAccumulator_ = 0;
    static constexpr int kMaxPhysicsSteps = 8;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;      // torn down, deleted at the end of the frame
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    // Per-phase dispatch lists (FixedUpdate, Update, LateUpdate), compacted at the end of each frame.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    bool sweepObjects_ = false;
    bool garbage_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<SceneInfo> scenes_;
    int nextSceneHandle_ = 1;
    int activeScene_ = 0;
    struct PendingDestroy { ObjectId id; bool isComponent; double due; };
    std::vector<PendingDestroy> destroyQueue_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<ProgressStore> store_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    bool inTeardown_ = false;
    World* previous_ = nullptr;
};

template <typename T> T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (!o->live_ || o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o->live_ || o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        o->GetComponents<T>(out);
    }
    return out;
}

template <typename T> T* World::AddService(std::unique_ptr<T> service) {
    T* raw = service.get();
    services_.emplace_back(std::type_index(typeid(T)), std::move(service));
    return raw;
}

template <typename T> T* World::GetService() const {
    for (const auto& [type, s] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    for (const auto& [type, s] : services_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

// Shorthands game code uses.
inline void Destroy(GameObject* obj, float delay = 0) { World::current().Destroy(obj, delay); }
inline void Destroy(Component* c, float delay = 0) { World::current().Destroy(c, delay); }
inline void DontDestroyOnLoad(GameObject* obj) { World::current().DontDestroyOnLoad(obj); }
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    return World::current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
