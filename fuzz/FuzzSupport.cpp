/*
 * Builds on first use, and then keeps for the whole process, the world and scratch folder that
 * fuzz inputs share; the world puts its data directory inside that folder.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fuzz {

const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        // The process id keeps fuzzers running side by side out of each other's folder.
        auto d = std::filesystem::temp_directory_path() / ("sniper-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return d;
    }();
    return dir;
}

engine::World& SharedWorld() {
    static engine::World* world = [] {
        // Errors are expected by the thousand: keep them out of the fuzzer's output.
        engine::Log::SetPrintLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        app::RegisterAllTypes();
        engine::World::Config c;
        c.contentDir = SNIPER_CONTENT_DIR;
        c.dataDir = ScratchDir() / "data";
        // Never deleted, so no world teardown runs during static destruction at exit.
        return new engine::World(c);
    }();
    return *world;
}

}  // namespace fuzz
