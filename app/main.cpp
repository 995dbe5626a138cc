// The game binary: parses the command line and starts one of the front ends.
#include <CLI/CLI.hpp>
#include <iostream>

#include "DumpStore.h"
#include "HeadlessRunner.h"
#include "Options.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/ProgressStore.h"

int main(int argc, char** argv) {
    app::Options o;
    CLI::App cli{"Sniper: a 3D shooting game"};
    cli.add_flag("--headless", o.headless, "Run without a window, sound or GPU on a fixed frame time");
    cli.add_option("--scene", o.scene, "Scene to start in");
    auto* framesOpt = cli.add_option("--frames", o.frames, "Number of frames to run (headless)");
    auto* secondsOpt = cli.add_option("--seconds", o.seconds, "Seconds of real time to run (headless)");
    framesOpt->excludes(secondsOpt);
    cli.add_option("--dt", o.dt, "Frame time in seconds for headless runs")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the random generator");
    cli.add_option("--data-dir", o.dataDir, "Folder of the saved progress store");
    cli.add_option("--content", o.contentDir, "Content folder");
    cli.add_flag("--dump-store", o.dumpStore, "Print every saved key as JSON and exit");
    CLI11_PARSE(cli, argc, argv);

    if (o.dataDir.empty()) o.dataDir = engine::ProgressStore::DefaultDataDir();
    if (o.contentDir.empty()) o.contentDir = SNIPER_CONTENT_DIR;
    if (o.dumpStore) return DumpStore(o.dataDir, std::cout);

    engine::World::Config config;
    config.contentDir = o.contentDir;
    config.dataDir = o.dataDir;
    config.seed = o.seed;
    try {
        engine::World world(config);
        world.store();  // open (or recover) the store before the first frame
        if (o.scene.empty()) o.scene = "All_Evns";
        if (!world.LoadSceneNow(o.scene)) return 2;
        return app::RunHeadless(world, o);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
}
