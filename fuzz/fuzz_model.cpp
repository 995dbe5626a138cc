// A model file as content could hold it (glTF text, or binary when it starts with the magic):
// read and validated whole. Anything but a SceneError naming the file is a fault.
#include <cstring>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SharedWorld();  // quiet logs
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    const auto path = fuzz::ScratchDir() / "models" / (binary ? "fuzz.glb" : "fuzz.gltf");
    static const bool made = std::filesystem::create_directories(path.parent_path());
    (void)made;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    try {
        engine::Model::Load(path, "fuzz");
    } catch (const engine::SceneError&) {
    }
    return 0;
}
