// A --script file as a player could hand it over: read, then replayed against a world for a
// few seconds of frames. A script refused with an exception is fine (the game reports it and
// exits 1); a crash, a sanitizer report or a hang while replaying is a fault.
#include <fstream>
#include <stdexcept>

#include "FuzzSupport.h"
#include "ScriptPlayer.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& world = fuzz::SharedWorld();
    const auto path = fuzz::ScratchDir() / "script.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    std::vector<autoplay::ScriptAction> actions;
    try {
        actions = autoplay::ScriptPlayer::Load(path);
    } catch (const std::exception&) {
        return 0;
    }
    // "at" counts from the start of the run: the world's clock starts again for each input.
    world.time() = engine::TimeState{};
    autoplay::ScriptPlayer player(std::move(actions));
    for (int frame = 0; frame < 240 && !player.finished(); ++frame) {
        player.Drive(world);
        world.Frame(1.0f / 60.0f);
    }
    return 0;
}
