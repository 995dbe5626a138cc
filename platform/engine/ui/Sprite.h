#pragma once
// A picture for an Image: sprites/<name>.json on the asset search path.
//   {"shape": "rect" | "circle" | "roundedRect", "color": [r,g,b,a], "cornerRadius": 0.2}
//   {"image": "coin.png", "border": [l, b, r, t]}        (PNG next to the JSON, read with stb_image)
// A shape sprite is drawn by the renderer procedurally, tinted by `color` times the Image colour;
// an image sprite carries its RGBA8 pixels (rows top to bottom).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

enum class SpriteShape { Rect = 0, Circle = 1, RoundedRect = 2, Image = 3 };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Rect;
    Color color;                 // multiplies the Image colour
    float cornerRadius = 0.2f;   // RoundedRect: fraction of the shorter side
    Vec4 border{0, 0, 0, 0};     // Sliced images: left, bottom, right, top in pixels
    int width = 0, height = 0;   // Image only
    std::vector<uint8_t> pixels; // Image only: width*height*4 bytes, RGBA, top row first

    // Reads a sprite JSON; throws SceneError naming the file on bad data or an unreadable PNG.
    static std::shared_ptr<const Sprite> Load(const std::filesystem::path& path, const std::string& name);
};

}  // namespace engine
