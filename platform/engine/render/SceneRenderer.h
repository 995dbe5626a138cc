#pragma once
// Internal: the 3D pass. Draws every enabled camera of a world in depth order: the sun's shadow
// map (fitted to the camera's view), clear, opaque meshes and model parts (instanced, one draw
// per mesh and texture), the ground to the horizon, the sky, then blended and additive meshes
// far to near. Lit colours go through a filmic tone curve with the environment's exposure.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/MathTypes.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShader.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WaterPass.h"

namespace engine {
class World;
class Camera;
class Light;
struct RenderEnvironment;
}

namespace engine::render {

struct SceneStats {
    int cameras = 0;
    int drawCalls = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int shadowCasters = 0;
    int triangles = 0;
};

class SceneRenderer {
public:
    static constexpr int kShadowMapSize = 2048;     // texels of each shadow map's side
    static constexpr int kWideShadowTexels = 1536;  // of them used for a view wider than
    static constexpr float kNarrowShadowFov = 30.0f;  // this (degrees, vertical)
    static constexpr int kFlushTriangles = 8000;  // handed to GL between flushes
    static constexpr float kMiddlePixels = 14.0f;  // model parts of a smaller radius are drawn coarser

    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string* error);
    // Texels of the shadow map's side a narrow view uses (a wide one three quarters of them), at
    // most kShadowMapSize; 0 draws no shadows.
    void SetShadowTexels(int texels) { shadowTexels_ = texels; }
    WaterPass& water() { return water_; }
    // A coarser picture of the view around `shown` (under a tinted scope): the same view drawn
    // once more into `fbo`, `size` pixels, single-sampled.
    struct Surround {
        GLuint fbo = 0;
        Vec2 size{0};
    };
    // Draws into the bound framebuffer of `target` pixels (clearing what no camera covers).
    // `shown`, if given, is the only part (x, y, w, h from the lower left) drawn there: what the
    // picture over the 3D view leaves visible. Without `surround` nothing outside it is drawn;
    // with it, all of the view goes into the surround as well. The bound framebuffer is left bound.
    void Draw(const World& world, Vec2 target, SceneStats& stats, const Vec4* shown = nullptr,
              const Surround* surround = nullptr);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        float radius = 0;
        std::vector<Vec3> positions;  // kept for the shadow pass, which moves them itself
        std::vector<uint32_t> indices;
        const GpuMesh* coarse = nullptr;  // a model part's box, for when it is a few pixels across
        const GpuMesh* middle = nullptr;  // a model part snapped to a coarse grid, for when it is small
    };
    // One renderer's (or one model part's) state for this frame.
    struct Item {
        Mat4 model;
        Vec4 color;
        Vec4 emission;  // rgb added after lighting; w = 1 for unlit
        Vec4 params;    // x rim light, z ground detail, w detail scale (shadows are in `features`)
        Vec3 centre;
        float radius;
        const Material* textured;  // material carrying the texture, or null
        const GpuMesh* modelMesh;  // a model part, or null for the primitive `mesh`
        LayerMask layerBit;
        uint8_t mesh;
        uint8_t lod;               // chosen per camera from the size on screen
        uint8_t features;          // MeshFeature bits of the item itself
        bool mirrored;             // negative determinant: front faces wind the other way
        bool transparent;
        bool additive;
        bool castsShadow;
    };
    struct Instance {
        float model[16];
        float color[4];
        float emission[4];
        float params[4];
    };
    // Software GL makes a draw that samples a texture wait until everything drawn into it is
    // finished. So a camera's pass samples the map drawn for it in the frame before, while this
    // frame's goes into the other map: the two are rasterized while the pass is being set up.
    struct ShadowMap {
        GLuint fbo = 0, tex = 0;
        Mat4 viewProj{1.0f};
        float texel = 0;                 // metres per shadow-map texel
        const Camera* camera = nullptr;  // the camera it was fitted to; null for never drawn
        uint64_t frame = 0;              // the frame it was drawn in
        Vec3 centre{0}, dir{0};
        float radius = 0;
        int size = 0;     // texels of its side used (from the corner at 0, 0)
        Vec4 drawn{0};    // the part of it drawn (x0, y0, x1, y1, 0-1 over the texels used): the slice and a margin
        Vec4 covered{0};  // the slice it was drawn for, widened: a later view inside it may sample it
    };

    void Gather(const World& world);
    static bool CoveredLater(const std::vector<Camera*>& cams, size_t i, Vec2 target);
    void DrawCamera(const Camera& cam, const RenderEnvironment& env, Vec2 target, GLuint targetFbo, SceneStats& stats);
    // One camera's visible items (order_, opaque first, then the ground if drawn, then blended)
    // into the bound framebuffer: `view` is its viewport, `scissor` what of it is drawn.
    void DrawPass(const Camera& cam, const RenderEnvironment& env, float aspect, const GLint view[4], const GLint scissor[4],
                  size_t opaqueCount, bool drawGround, SceneStats& stats);
    void DrawShadowMap(const Camera& cam, const RenderEnvironment& env, float aspect, Vec4 ndc, SceneStats& stats);
    // Hands the map DrawShadowMap made ready (its casters in shadowPositions_ and shadowIndices_) to GL.
    void SubmitShadowMap(SceneStats& stats);
    void DrawRuns(const std::vector<uint32_t>& order, size_t first, size_t count, SceneStats& stats);
    // The mesh program for an item's features in this pass, its uniforms set; null if unusable.
    MeshPrograms::Variant* UseMeshProgram(uint8_t itemFeatures);
    uint8_t PassFeatures(uint8_t itemFeatures) const;
    void DrawSky(const Camera& cam, const RenderEnvironment& env, float aspect, float uncovered);
    void BindInstanceAttributes(GLuint vao, size_t firstInstance);
    void UploadInstances(const std::vector<uint32_t>& order);
    static bool Flat(const Item& it) {
        return !it.modelMesh && (it.mesh == static_cast<uint8_t>(PrimitiveMesh::Plane) || it.mesh == static_cast<uint8_t>(PrimitiveMesh::Quad));
    }
    const GpuMesh& MeshOf(const Item& it) const {
        if (!it.modelMesh) return meshes_[it.mesh][it.lod];
        if (it.lod == kLodCount - 1 && it.modelMesh->coarse) return *it.modelMesh->coarse;
        return it.lod > 0 && it.modelMesh->middle ? *it.modelMesh->middle : *it.modelMesh;
    }
    // The level for an item `size` pixels (or shadow-map texels) in radius.
    static uint8_t LodFor(const Item& it, float size);
    GpuMesh MakeMesh(const void* vertices, size_t vertexCount, bool withColor, const std::vector<uint32_t>& indices,
                     float radius);
    const std::vector<GpuMesh>& ModelMeshes(const std::shared_ptr<const Model>& model);

    TextureCache& textures_;
    GpuMesh meshes_[kPrimitiveMeshCount][kLodCount];
    struct ModelGpu {
        std::shared_ptr<const Model> model;  // kept while its meshes live
        std::vector<GpuMesh> parts;
        std::vector<GpuMesh> coarse;  // parts' boxes, where a box has fewer triangles
        std::vector<GpuMesh> middle;  // parts on a coarse grid, where that drops enough triangles
    };
    std::unordered_map<const Model*, ModelGpu> models_;
    MeshPrograms meshPrograms_;
    GlProgram skyProgram_, depthProgram_;
    WaterPass water_;
    const World* world_ = nullptr;  // the world being drawn, for the water pass
    Vec4 shown_{0};                 // what is left visible of the target
    Surround surround_;             // fbo 0 for none
    GLuint skyVao_ = 0;
    GLuint shadowVao_ = 0, shadowVbo_ = 0, shadowEbo_ = 0;  // this frame's casters in world space
    std::vector<Vec3> shadowPositions_;
    std::vector<uint32_t> shadowIndices_;
    GLuint instanceVbo_ = 0;
    ShadowMap shadowMaps_[2];
    const ShadowMap* sampledShadow_ = nullptr;  // the map the camera's pass samples; null for none
    ShadowMap* pendingShadow_ = nullptr;  // made ready by DrawShadowMap, not yet handed to GL; null for none
    size_t shadowClosedIndices_ = 0;      // the casters' closed meshes come first in shadowIndices_
    uint64_t frame_ = 0;
    int shadowTexels_ = kShadowMapSize;
    int unflushed_ = 0;  // triangles handed to GL since the last flush
    GLuint noiseTex_ = 0;  // tiling value noise for the ground's patches
    const Light* sun_ = nullptr;  // the shadow-casting light of this frame
    std::vector<Item> items_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> casters_;
    std::vector<Instance> instances_;
    int groundItem_ = -1;  // index of the horizon ground in items_, or -1
    // What every mesh program of a camera's pass is given; a program used first in a pass is
    // brought up to date.
    struct PassValues {
        Mat4 viewProj{1.0f}, lightViewProj{1.0f};
        Vec3 cameraPos{0}, ambient{0}, fogColor{0};
        Vec2 fogRange{0};
        float lightDir[9] = {}, lightColor[9] = {};
        int lightCount = 0;
        Vec4 shadowRect{0};
        Vec2 shadowFade{0};
        float shadowOffset = 0, exposure = 0;
        bool shadowed = false, fog = false, tone = false;
    } pass_;
    uint32_t passStamp_ = 0;
    MeshPrograms::Variant* current_ = nullptr;  // the program in use, or null after another one
    struct SkyUniforms {
        GLint right, up, forward, top, bottom, fogOn, fogColor, sunDir, sunColor, keepBelow;
    } su_{};
    GLint depthViewProj_ = -1;
};

}  // namespace engine::render
