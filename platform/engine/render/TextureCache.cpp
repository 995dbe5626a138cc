/*
 * Uploads CPU images as GL textures and hands back the same id while the image lives. Entries are
 * keyed by the image's address but hold only a weak pointer, so the cache does not keep images
 * alive; lookup and collection both use that pointer to spot entries whose image has gone. Uploads
 * and deletions, the destructor's included, need the GL context to be current.
 */
#include "engine/render/TextureCache.h"

#include <vector>

namespace engine::render {
namespace {

GLuint Upload(int width, int height, const uint8_t* rgba, TextureCache::Use use) {
    // GL wants the bottom row first.
    std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, output row 0 is copied from input row 2.
    for (int y = 0; y < height; ++y)
        std::copy(rgba + (height - 1 - y) * row, rgba + (height - y) * row, flipped.begin() + y * row);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (use == TextureCache::Use::World) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        // GL's default minifying filter expects mipmaps, so a texture with one level would be
        // incomplete without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::Get(const std::shared_ptr<const void>& owner, int width, int height, const uint8_t* rgba, Use use) {
    if (!owner || width <= 0 || height <= 0 || !rgba) return White();
    auto it = entries_.find(owner.get());
    if (it != entries_.end()) {
        // A hit compares neither size, pixels nor use: an image changed in place keeps its first
        // upload.
        if (!it->second.owner.expired()) return it->second.id;
        // Another image now lives at the old one's address.
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
    }
    GLuint id = Upload(width, height, rgba, use);
    entries_[owner.get()] = Entry{owner, id};
    return id;
}

GLuint TextureCache::White() {
    // GL never hands out 0 as a texture name, so 0 can mean "not made yet".
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        white_ = Upload(1, 1, px, Use::Interface);
    }
    return white_;
}

void TextureCache::Collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::render
