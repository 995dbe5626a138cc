#pragma once
// Internal: the 3D pass. Draws every enabled camera of a world in depth order: clear, opaque
// meshes (instanced, one draw per mesh and texture), the sky, then blended meshes far to near.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WaterPass.h"

namespace engine {
class World;
class Camera;
struct RenderEnvironment;
}

namespace engine::render {

struct SceneStats {
    int cameras = 0;
    int drawCalls = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string* error);
    // Draws into the bound framebuffer of `target` pixels (clearing what no camera covers).
    void Draw(const World& world, Vec2 target, SceneStats& stats);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        float radius = 0;
    };
    // One renderer's state for this frame.
    struct Item {
        Mat4 model;
        Vec4 color;
        Vec4 emission;  // rgb added after lighting; w = 1 for unlit
        Vec3 centre;
        float radius;
        const Material* textured;  // material carrying the texture, or null
        LayerMask layerBit;
        uint8_t mesh;
        uint8_t lod;               // chosen per camera from the size on screen
        bool mirrored;             // negative determinant: front faces wind the other way
        bool transparent;
    };
    struct Instance {
        float model[16];
        float color[4];
        float emission[4];
    };

    void Gather(const World& world);
    void DrawCamera(const Camera& cam, const RenderEnvironment& env, Vec2 target, SceneStats& stats);
    void DrawRuns(const std::vector<uint32_t>& order, size_t first, size_t count, SceneStats& stats);
    void DrawSky(const Camera& cam, const RenderEnvironment& env, float aspect);
    void BindInstanceAttributes(GLuint vao, size_t firstInstance);

    TextureCache& textures_;
    GpuMesh meshes_[kPrimitiveMeshCount][kLodCount];
    GlProgram meshProgram_, skyProgram_;
    WaterPass water_;
    const World* world_ = nullptr;  // the world being drawn, for the water pass
    GLuint skyVao_ = 0;
    GLuint instanceVbo_ = 0;
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<Instance> instances_;
    struct Uniforms {
        GLint viewProj, uvTransform, textured, texture, ambient, lightCount, lightDir, lightColor, fogOn, fogColor,
            fogRange;
    } mu_{};
    struct SkyUniforms {
        GLint right, up, forward, top, bottom;
    } su_{};
};

}  // namespace engine::render
