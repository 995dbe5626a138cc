#pragma once
// A model: models/<name>.gltf (glTF 2.0, buffers embedded or beside it), read with tinygltf.
// Every mesh primitive of the default scene becomes one part, its node transforms baked in, in
// the model's own space, in our world's axes (metres, +X right, +Y up, +Z forward; faces wound
// as the primitive meshes are). tools/art writes the game's models so. A part keeps its
// material's base colour and roughness; vertex colours (COLOR_0) multiply the base colour.
// A MeshRenderer with a `model` draws every part with the object's transform.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct ModelVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec4 color{1, 1, 1, 1};
};

struct ModelPart {
    std::string name;       // the node's name, else the mesh's
    std::string material;   // the material's name
    Color baseColor{1, 1, 1, 1};
    float roughness = 1.0f;
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    Vec3 boundsMin{0}, boundsMax{0};
    float boundingRadius = 0;  // from the model's origin
    bool placeholder = false;  // stands in for a model that could not be read

    // Throws SceneError naming the file on a missing, unreadable or malformed file.
    static std::shared_ptr<const Model> Load(const std::filesystem::path& path, const std::string& name);
    // The named model from the asset search path, cached. A missing or broken file logs an error
    // naming the file (and `user`, the object asking) and gives the placeholder: a magenta box of
    // a metre, so the scene still loads and the fault shows.
    static std::shared_ptr<const Model> Get(const std::string& name, const std::string& user = {});
    static std::shared_ptr<const Model> Placeholder();
};

}  // namespace engine
