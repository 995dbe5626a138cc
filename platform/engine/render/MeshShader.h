#pragma once
// Internal: the lit mesh shader, built once per set of features a draw needs. Software GL runs
// both sides of every branch of a shader, so a feature a mesh does not use (a texture, shadows,
// the ground's patches) must not be in the program that draws it.
#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/GlProgram.h"

namespace engine::render {

enum MeshFeature : uint8_t {
    kMeshShadowed = 1,  // the sun's share is shadowed (the sun is light 0)
    kMeshTextured = 2,
    kMeshDetail = 4,    // the ground's patches
    kMeshAdditive = 8,  // unlit, added to the picture
    kMeshUnlit = 16,    // the authored colour, no light and no tone curve
    kMeshFog = 32,
    kMeshTone = 64,     // the filmic tone curve
};
constexpr int kMeshVariantCount = 128;

struct MeshUniforms {
    GLint viewProj, lightViewProj, cameraPos, uvTransform, texture, noise, ambient, lightCount, lightDir, lightColor,
        shadowOffset, shadowMap, shadowRect, shadowFade, exposure, fogColor, fogRange;
};

class MeshPrograms {
public:
    struct Variant {
        GlProgram program;
        MeshUniforms u{};
        uint32_t stamp = 0;  // the pass whose uniforms it holds
    };
    // Builds the plainest and the fullest variant, so a shader fault shows at start.
    bool Init(std::string* error);
    // The program for `features`, built on first use; null if it does not build (logged once).
    Variant* Get(uint8_t features);

private:
    std::array<std::unique_ptr<Variant>, kMeshVariantCount> variants_;
    std::array<bool, kMeshVariantCount> failed_{};
    bool Build(uint8_t features, std::string* error);
};

}  // namespace engine::render
