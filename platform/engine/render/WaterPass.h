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
    // Quads per side of a surface's grid (96, 48 or 24 here; others round to one of them) and
    // whether its highlights and sky reflection are left out.
    void SetDetail(int grid, bool simple);
    // Number of surfaces drawn.
    int Draw(const World& world, const Camera& cam, const Mat4& viewProj, const RenderEnvironment& env);

    static constexpr int kGrid = 96;  // quads per side at full detail: waves need vertices to move
    static constexpr int kGridLevels = 3;  // 96, 48, 24

private:
    struct Program {
        GlProgram gl;
        GLint uViewProj = -1, uModel = -1, uTime = -1, uWave = -1, uCamPos = -1, uShallow = -1, uDeep = -1,
              uDepth = -1, uDepthTint = -1, uSun = -1, uFog = -1, uFogColor = -1, uFogRange = -1;
        bool Build(bool simple, std::string* error);
    };
    Program full_, simple_;
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    // Each level's indices into the one vertex grid: every vertex, every second, every fourth.
    GLsizei levelFirst_[kGridLevels] = {}, levelCount_[kGridLevels] = {};
    int level_ = 0;
    bool simpleShading_ = false;
};

}  // namespace engine::render
