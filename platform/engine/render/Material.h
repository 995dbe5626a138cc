#pragma once
// The look of a mesh: materials/<name>.json on the asset search path.
//   {"color": "#8a6d4b" | [r,g,b,a], "texture": "bricks.png", "tiling": [4, 4], "offset": [0, 0],
//    "unlit": false, "additive": false, "emission": [r,g,b], "skyTop": colour, "skyBottom": colour}
// An additive material adds its colour (times alpha) to what is behind it, unlit and without
// writing depth: muzzle flashes, fire and explosion sprites.
// The texture (PNG, read with stb_image) sits next to the JSON. A material used as the sky
// (RenderSettings::skybox) is drawn as a gradient from skyBottom at the horizon to skyTop
// overhead; both default to `color`.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// RGBA8 pixels, top row first.
struct TextureImage {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};           // multiplies the texture and the renderer's colour
    std::shared_ptr<const TextureImage> texture;  // null: none
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};
    bool unlit = false;                // shown at its colour: no lights, no ambient (fog applies)
    bool additive = false;
    Color emission{0, 0, 0, 1};        // added after lighting
    Color skyTop{1, 1, 1, 1};
    Color skyBottom{1, 1, 1, 1};

    // Throws SceneError naming the file and the field on bad data or an unreadable PNG.
    static std::shared_ptr<const Material> Load(const std::filesystem::path& path, const std::string& name);
    // Reads a PNG as RGBA8; throws SceneError naming the file when it cannot.
    static std::shared_ptr<const TextureImage> LoadPng(const std::filesystem::path& path);
};

}  // namespace engine
