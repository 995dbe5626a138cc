#pragma once
// Scene loads requested during a frame and carried out at its end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct SceneDesc;

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    void Request(std::string name, LoadSceneMode mode, bool async, std::function<void(bool)> completed);
    // Called at the end of every frame.
    void Process();
    // Loads at once; false (logged) on error.
    bool LoadNow(const std::string& name, LoadSceneMode mode);
    bool busy() const { return !requests_.empty(); }
    // The first scene load that failed, as logged (file, object, field); empty while none has.
    // Every scene is one the game cannot go on without: the front ends stop on it.
    const std::string& fatalError() const { return fatalError_; }
    // A content error found once its scene is in play (a held-back part that cannot be built, a
    // mission that could never end): as fatal as a failed load. Logged; the first one is kept.
    void ReportContentError(const std::string& message);
    // The same at an object, naming the file it was written in, its path and `field`.
    void ReportContentError(const GameObject& at, const std::string& field, const std::string& what);

    // A scene that loads without a component of `typeName` could never lead on (a splash without
    // its Splash): loading it is an error naming the file and `why`.
    static void Require(const std::string& scene, const std::string& typeName, const std::string& why);

private:
    struct Request_ {
        std::string name;
        LoadSceneMode mode;
        bool async;
        std::function<void(bool)> completed;
        int stage = 0;  // async: 0 requested, 1 built (objects waiting), then integrated
        std::shared_ptr<const SceneDesc> desc;
        std::vector<GameObject*> built;
        bool failed = false;
    };
    bool Build(const std::string& name, std::shared_ptr<const SceneDesc>& desc, std::vector<GameObject*>& built);

    World& world_;
    std::vector<Request_> requests_;
    std::string fatalError_;
};

}  // namespace engine
