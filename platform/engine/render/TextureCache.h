#pragma once
// Internal: GL textures made from CPU images (material textures, sprites), one per image,
// dropped once the image is gone.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine::render {

class TextureCache {
public:
    enum class Use { World, Interface };  // World: repeat + mipmaps; Interface: clamp

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `owner`'s pixels (RGBA8, top row first), made on first use.
    GLuint Get(const std::shared_ptr<const void>& owner, int width, int height, const uint8_t* rgba, Use use);
    // A 1 x 1 white texture, for untextured draws.
    GLuint White();
    // Deletes textures whose images are gone.
    void Collect();

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        GLuint id = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace engine::render
