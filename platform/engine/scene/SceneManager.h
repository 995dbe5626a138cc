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
    World& world_;
    std::vector<Request_> requests_;
};

}  // namespace engine
