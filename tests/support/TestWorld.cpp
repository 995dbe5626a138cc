/*
 * Builds an engine world on a data folder and advances it frame by frame for tests. The
 * constructor settles the folder and log capture before the world exists, and Restart builds again
 * from the same folder and seed.
 */
#include "TestWorld.h"

#include <atomic>
#include <unistd.h>

#include "engine/core/Log.h"

namespace testing_support {

// The process id keeps parallel test runs apart and the counter keeps calls within one run apart.
// Anything left under the same name is removed, so the folder starts empty.
std::filesystem::path MakeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

static engine::World::Config MakeConfig(const std::filesystem::path& data, uint64_t seed) {
    engine::World::Config c;
    c.contentDir = SNIPER_CONTENT_DIR;
    c.extraContentDirs = {SNIPER_FIXTURES_DIR};
    c.dataDir = data;
    c.seed = seed;
    return c;
}

TestWorld::TestWorld(std::filesystem::path dataDir, uint64_t seed) : dataDir_(std::move(dataDir)), seed_(seed) {
    if (dataDir_.empty()) {
        dataDir_ = MakeTempDir("sniper-test");
        ownDir_ = true;
    }
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    world_ = std::make_unique<engine::World>(MakeConfig(dataDir_, seed_));
}

TestWorld::~TestWorld() {
    // The world commits its store on destruction, so it must go before its folder is deleted.
    world_.reset();
    if (ownDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void TestWorld::StepSeconds(double seconds, float dt) {
    // The small slack stops rounding from adding an extra frame.
    double end = world_->time().unscaledTime + seconds - 1e-9;
    while (world_->time().unscaledTime < end) world_->Frame(dt);
}

void TestWorld::Restart() {
    world_.reset();
    world_ = std::make_unique<engine::World>(MakeConfig(dataDir_, seed_));
}

}  // namespace testing_support
