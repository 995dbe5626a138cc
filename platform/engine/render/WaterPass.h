#pragma once
// Internal: draws every WaterSurface of a world for one camera, after the opaque scene and the
// sky and before blended meshes: a moving grid, tinted by the depth of water seen when the
// camera has its depth textures on (WaterCamera).
#include <epoxy/gl.h>

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/render/GlProgram.h"

namespace engine {
class World;
class Camera;
struct RenderEnvironment;
}  // namespace engine

namespace engine::render {

class WaterPass {
public:
    WaterPass() = default;
    ~WaterPass();
    WaterPass(const WaterPass&) = delete;
    WaterPass& operator=(const WaterPass&) = delete;

    bool Init(std::string* error);
    // Number of surfaces drawn.
    int Draw(const World& world, const Camera& cam, const Mat4& viewProj, const RenderEnvironment& env);

private:
    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei indexCount_ = 0;
    GLint uViewProj_ = -1, uModel_ = -1, uTime_ = -1, uWave_ = -1, uCamPos_ = -1, uShallow_ = -1, uDeep_ = -1,
          uDepth_ = -1, uDepthTint_ = -1, uSun_ = -1, uFog_ = -1, uFogColor_ = -1, uFogRange_ = -1;
};

}  // namespace engine::render
