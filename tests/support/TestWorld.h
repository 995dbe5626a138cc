#pragma once
// A headless world for tests: fixtures and content on the search path, a private data folder,
// fixed 1/60 s frames.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix);

class TestWorld {
public:
    explicit TestWorld(std::filesystem::path dataDir = {}, uint64_t seed = 1);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::World* operator->() { return world_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps until `seconds` of real time have passed.
    void StepSeconds(double seconds, float dt = 1.0f / 60.0f);
    // Destroys the world (commits the store) and builds a fresh one on the same data folder.
    void Restart();

private:
    std::filesystem::path dataDir_;
    bool ownDir_ = false;
    uint64_t seed_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
