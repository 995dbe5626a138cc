// A scene or template file as content could hold it: parsed and built into objects (not yet
// live), then torn down. Anything but a SceneError naming the file is a fault.
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World& world = fuzz::SharedWorld();
    const std::string file = "fuzz.json";
    try {
        nlohmann::json j = engine::Assets::ParseJson(fuzz::Text(data, size), file);
        if (j.is_object() && j.contains("objects")) {
            auto scene = engine::SceneBuilder::ParseSceneJson("fuzz", j, file);
            for (engine::GameObject* root : engine::SceneBuilder::BuildScene(world, *scene)) world.DestroyDiscarded(root);
        } else {
            std::shared_ptr<const engine::ObjectDesc> desc = engine::ParseObjectDesc(j, file, "");
            if (engine::GameObject* root = engine::SceneBuilder::BuildInstance(world, desc, nullptr))
                world.DestroyDiscarded(root);
        }
    } catch (const engine::SceneError&) {
    }
    return 0;
}
