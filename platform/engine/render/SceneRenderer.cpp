#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HorizonGround.h"
#include "engine/render/MeshCluster.h"
#include "engine/render/Light.h"
#include "engine/render/MeshShader.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"

namespace engine::render {
namespace {

const char* kDepthVs = R"(
layout(location = 0) in vec3 aPosition;  // in world space
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * vec4(aPosition, 1.0); }
)";

const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle at the far plane; the direction through each pixel picks the colour.
// With fog the sky thickens into the fog colour at the horizon, which is where the fogged
// ground ends, so the two meet without a seam.
// Below the horizon the ground covers the sky but for a thin band; the rest is clipped away
// (software GL would still test every sample of it against the depth buffer).
const char* kSkyVs = R"(
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform float uKeepBelow;  // keep directions down to this (unnormalised) height
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
#ifndef GL_ES
    gl_ClipDistance[0] = (uForward + p.x * uRight + p.y * uUp).y + uKeepBelow;
#endif
}
)";

const char* kSkyFs = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float h = 1.0 - clamp(dir.y, 0.0, 1.0);
    float t = 1.0 - h * h * h;
    vec3 sky = mix(uBottom, uTop, t);
    float toSun = max(dot(dir, -uSunDir), 0.0);
    sky += uSunColor * (pow(toSun, 600.0) * 0.8 + pow(toSun, 12.0) * 0.12);
    if (uFogOn != 0) sky = mix(sky, uFogColor, exp(-max(dir.y, 0.0) * 14.0));
    if (dir.y < 0.0) sky = uFogOn != 0 ? uFogColor : uBottom;
    fragColor = vec4(sky, 1.0);
}
)";

constexpr GLsizei kInstanceStride = sizeof(float) * 28;
constexpr GLuint kVertexColor = 10;

// The normal points into the view volume, so dot(n, p) + d is the signed distance of p from the
// plane, negative outside.
struct Plane {
    Vec3 n;
    float d;
};

// The planes of the part of a frustum inside `ndc` (x0, y0, x1, y1 in device coordinates).
void FrustumPlanes(const Mat4& m, Plane out[6], Vec4 ndc = Vec4(-1, -1, 1, 1)) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vec4 p[6] = {r0 - ndc.x * r3, ndc.z * r3 - r0, r1 - ndc.y * r3, ndc.w * r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(Vec3(p[i]));
        out[i] = {Vec3(p[i]) / len, p[i].w / len};
    }
}

// The bounds (x0, y0, x1, y1, 0-1 across the map) of points seen through a shadow map's view.
Vec4 TexelBounds(const Mat4& lightViewProj, const Vec3 (&points)[8]) {
    Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Vec3& p : points) {
        const Vec4 q = lightViewProj * Vec4(p, 1.0f);
        const float u = q.x * 0.5f + 0.5f, v = q.y * 0.5f + 0.5f;
        b = {std::min(b.x, u), std::min(b.y, v), std::max(b.z, u), std::max(b.w, v)};
    }
    return b;
}

bool Within(Vec4 inner, Vec4 outer) { return inner.x >= outer.x && inner.y >= outer.y && inner.z <= outer.z && inner.w <= outer.w; }

bool Inside(const Plane planes[6], Vec3 centre, float radius) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(planes[i].n, centre) + planes[i].d < -radius) return false;
    return true;
}

// The six planes of a view's slice (corners: near then far, bit 0 right, bit 1 up), facing in.
void SlicePlanes(const Vec3 corners[8], Plane out[6]) {
    Vec3 centre(0);
    for (int i = 0; i < 8; ++i) centre += corners[i] * 0.125f;
    constexpr int kFaces[6][3] = {{0, 1, 2}, {4, 5, 6}, {0, 2, 4}, {1, 3, 5}, {0, 1, 4}, {2, 3, 6}};
    for (int f = 0; f < 6; ++f) {
        const Vec3 a = corners[kFaces[f][0]], b = corners[kFaces[f][1]], c = corners[kFaces[f][2]];
        Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        float d = -glm::dot(n, a);
        if (glm::dot(n, centre) + d < 0) {
            n = -n;
            d = -d;
        }
        out[f] = {n, d};
    }
}

// Whether a sphere moved along `dir` by up to `length` reaches inside all the planes.
bool SweptInside(const Plane planes[6], Vec3 centre, float radius, Vec3 dir, float length) {
    const Vec3 end = centre + dir * length;
    for (int i = 0; i < 6; ++i)
        if (glm::dot(planes[i].n, centre) + planes[i].d < -radius && glm::dot(planes[i].n, end) + planes[i].d < -radius)
            return false;
    return true;
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

SceneRenderer::~SceneRenderer() {
    auto drop = [](GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
    };
    for (auto& levels : meshes_)
        for (auto& m : levels) drop(m);
    for (auto& [key, gpu] : models_) {
        for (auto& m : gpu.parts) drop(m);
        for (auto& m : gpu.coarse) drop(m);
        for (auto& m : gpu.middle) drop(m);
    }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shadowVao_) glDeleteVertexArrays(1, &shadowVao_);
    if (shadowVbo_) glDeleteBuffers(1, &shadowVbo_);
    if (shadowEbo_) glDeleteBuffers(1, &shadowEbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    for (ShadowMap& m : shadowMaps_) {
        if (m.fbo) glDeleteFramebuffers(1, &m.fbo);
        if (m.tex) glDeleteTextures(1, &m.tex);
    }
    if (noiseTex_) glDeleteTextures(1, &noiseTex_);
}

SceneRenderer::GpuMesh SceneRenderer::MakeMesh(const void* vertices, size_t vertexCount, bool withColor,
                                               const std::vector<uint32_t>& indices, float radius) {
    GpuMesh g;
    g.indexCount = static_cast<GLsizei>(indices.size());
    g.radius = radius;
    const GLsizei stride = withColor ? sizeof(ModelVertex) : sizeof(MeshVertex);
    g.positions.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i)
        std::memcpy(&g.positions[i], static_cast<const char*>(vertices) + i * static_cast<size_t>(stride) + offsetof(ModelVertex, position),
                    sizeof(Vec3));
    g.indices = indices;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * static_cast<size_t>(stride)), vertices, GL_STATIC_DRAW);
    // MeshVertex and ModelVertex share the layout of their first three members.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ModelVertex, uv)));
    if (withColor) {
        glEnableVertexAttribArray(kVertexColor);
        glVertexAttribPointer(kVertexColor, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ModelVertex, color)));
    }
    glGenBuffers(1, &g.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (GLuint a = 3; a <= 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    BindInstanceAttributes(g.vao, 0);
    return g;
}

bool SceneRenderer::Init(std::string* error) {
    if (!meshPrograms_.Init(error)) return false;
    if (!skyProgram_.Build(kSkyVs, kSkyFs, error)) return false;
    if (!water_.Init(error)) return false;
    if (!depthProgram_.Build(kDepthVs, kDepthFs, error)) return false;
    const GLuint sp = skyProgram_.id();
    auto s = [sp](const char* n) { return glGetUniformLocation(sp, n); };
    su_ = {s("uRight"), s("uUp"),       s("uForward"), s("uTop"),      s("uBottom"),
           s("uFogOn"), s("uFogColor"), s("uSunDir"),  s("uSunColor"), s("uKeepBelow")};
    depthViewProj_ = glGetUniformLocation(depthProgram_.id(), "uLightViewProj");

    glGenBuffers(1, &instanceVbo_);
    for (int i = 0; i < kPrimitiveMeshCount * kLodCount; ++i) {
        MeshData data = BuildPrimitive(static_cast<PrimitiveMesh>(i / kLodCount), i % kLodCount);
        meshes_[i / kLodCount][i % kLodCount] =
            MakeMesh(data.vertices.data(), data.vertices.size(), false, data.indices, data.boundingRadius);
    }
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &shadowVao_);
    glBindVertexArray(shadowVao_);
    glGenBuffers(1, &shadowVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glGenBuffers(1, &shadowEbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shadowEbo_);
    glBindVertexArray(0);

    // The sun's depth maps, compared in the shader with filtering (2x2 per tap).
    bool complete = true;
    for (ShadowMap& m : shadowMaps_) {
        glGenTextures(1, &m.tex);
        glBindTexture(GL_TEXTURE_2D, m.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &m.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.tex, 0);
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!complete) {
        // No shadows on this GL; everything else works.
        for (ShadowMap& m : shadowMaps_) {
            glDeleteFramebuffers(1, &m.fbo);
            m.fbo = 0;
        }
    }
    // Value noise for the ground's patches: one random texel per patch, filtered between them.
    std::vector<uint8_t> noise(64 * 64);
    uint32_t seed = 0x9e3779b9u;
    for (uint8_t& v : noise) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(seed >> 24);
    }
    glGenTextures(1, &noiseTex_);
    glBindTexture(GL_TEXTURE_2D, noiseTex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 64, 64, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void SceneRenderer::BindInstanceAttributes(GLuint vao, size_t firstInstance) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = firstInstance * kInstanceStride;
    for (GLuint a = 0; a < 7; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
}

const std::vector<SceneRenderer::GpuMesh>& SceneRenderer::ModelMeshes(const std::shared_ptr<const Model>& model) {
    auto it = models_.find(model.get());
    if (it != models_.end()) return it->second.parts;
    ModelGpu gpu;
    gpu.model = model;
    const MeshData unitBox = BuildPrimitive(PrimitiveMesh::Box, 0);
    std::vector<int> coarseOf, middleOf;
    for (const ModelPart& p : model->parts) {
        float r = 0;
        Vec3 lo(1e30f), hi(-1e30f);
        Vec4 colour(0);
        for (const ModelVertex& v : p.vertices) {
            r = std::max(r, glm::length(v.position));
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            colour += v.color;
        }
        gpu.parts.push_back(MakeMesh(p.vertices.data(), p.vertices.size(), true, p.indices, r));
        // A part a few pixels across has no use for its smallest details: a fifth of its radius
        // is under three pixels when it is drawn at the middle level.
        middleOf.push_back(-1);
        ClusteredMesh mid = Cluster(p.vertices, p.indices, r / 5.0f);
        if (!mid.indices.empty() && mid.indices.size() * 10 <= p.indices.size() * 6) {
            middleOf.back() = static_cast<int>(gpu.middle.size());
            gpu.middle.push_back(MakeMesh(mid.vertices.data(), mid.vertices.size(), true, mid.indices, r));
        }
        // Far away a part is drawn as its box in its average colour.
        coarseOf.push_back(-1);
        if (p.vertices.empty() || p.indices.size() <= unitBox.indices.size()) continue;
        colour /= static_cast<float>(p.vertices.size());
        std::vector<ModelVertex> box;
        for (const MeshVertex& v : unitBox.vertices) box.push_back({(lo + hi) * 0.5f + v.position * (hi - lo), v.normal, v.uv, colour});
        coarseOf.back() = static_cast<int>(gpu.coarse.size());
        gpu.coarse.push_back(MakeMesh(box.data(), box.size(), true, unitBox.indices, r));
    }
    ModelGpu& stored = models_.emplace(model.get(), std::move(gpu)).first->second;
    for (size_t i = 0; i < stored.parts.size(); ++i) {
        if (coarseOf[i] >= 0) stored.parts[i].coarse = &stored.coarse[static_cast<size_t>(coarseOf[i])];
        if (middleOf[i] >= 0) stored.parts[i].middle = &stored.middle[static_cast<size_t>(middleOf[i])];
    }
    return stored.parts;
}

uint8_t SceneRenderer::LodFor(const Item& it, float size) {
    // A model part becomes its box below a few pixels; round primitives step down sooner.
    if (it.modelMesh) return size < 3.0f ? kLodCount - 1 : size < kMiddlePixels ? 1 : 0;
    return size > 48 ? 0 : size > 12 ? 1 : 2;
}

void SceneRenderer::Gather(const World& world) {
    items_.clear();
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        if (&r->world() != &world) continue;
        const GameObject* go = r->gameObject();
        Color c = r->DrawColor();
        if (c.a <= 0.0f) continue;
        Item it;
        it.model = go->transform()->localToWorld();
        it.color = {c.r, c.g, c.b, c.a};
        const Material* m = r->material.get();
        const bool additive = m && m->additive;
        const bool unlit = additive || (m && m->unlit);
        it.emission = m ? Vec4(m->emission.r, m->emission.g, m->emission.b, unlit ? 1.0f : 0.0f) : Vec4(0);
        it.params = {unlit ? 0.0f : std::clamp(r->rimLight, 0.0f, 1.0f), 0, 0, 0};
        it.textured = m && m->texture && !m->texture->pixels.empty() ? m : nullptr;
        it.features = static_cast<uint8_t>((r->receiveShadows && !unlit ? kMeshShadowed : 0) | (it.textured ? kMeshTextured : 0) |
                                           (additive ? kMeshAdditive : unlit ? kMeshUnlit : 0));
        it.modelMesh = nullptr;
        it.mesh = static_cast<uint8_t>(r->mesh);
        it.centre = Vec3(it.model[3]);
        const float scale = std::max({glm::length(Vec3(it.model[0])), glm::length(Vec3(it.model[1])), glm::length(Vec3(it.model[2]))});
        it.lod = 0;
        it.layerBit = Layers::Bit(go->layer());
        it.mirrored = glm::determinant(glm::mat3(it.model)) < 0;
        it.additive = additive;
        it.transparent = additive || c.a < 0.999f;
        it.castsShadow = r->castShadows && !unlit && !it.transparent;
        if (!r->model.empty()) {
            const std::shared_ptr<const Model>& model = r->ModelData();
            const std::vector<GpuMesh>& gpu = ModelMeshes(model);
            for (size_t p = 0; p < gpu.size(); ++p) {
                Item part = it;
                const Color& pc = model->parts[p].baseColor;
                part.color = it.color * Vec4(pc.r, pc.g, pc.b, pc.a);
                part.modelMesh = &gpu[p];
                part.radius = gpu[p].radius * scale;
                part.transparent = additive || part.color.a < 0.999f;
                part.castsShadow = it.castsShadow && !part.transparent;
                part.textured = nullptr;
                part.features = static_cast<uint8_t>(it.features & ~kMeshTextured);
                items_.push_back(part);
            }
            continue;
        }
        it.radius = meshes_[it.mesh][0].radius * scale;
        items_.push_back(it);
    }
}

void SceneRenderer::Draw(const World& world, Vec2 target, SceneStats& stats, const Vec4* shown, const Surround* surround) {
    shown_ = shown ? *shown : Vec4(0, 0, target.x, target.y);
    surround_ = surround && surround->fbo && shown ? *surround : Surround{};
    ++frame_;
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    const GLuint targetFbo = static_cast<GLuint>(bound);
    std::vector<Camera*> cams = Camera::allCameras(world);
    // Black behind everything, unless the first camera clears the whole target itself.
    const Camera* first = cams.empty() ? nullptr : cams.front();
    const bool firstCovers = first && first->rect == Vec4(0, 0, 1, 1) &&
                             (first->clearFlags == CameraClearFlags::Skybox || first->clearFlags == CameraClearFlags::SolidColor);
    if (!firstCovers) {
        glViewport(0, 0, static_cast<GLsizei>(target.x), static_cast<GLsizei>(target.y));
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (surround_.fbo) {
            glBindFramebuffer(GL_FRAMEBUFFER, surround_.fbo);
            glViewport(0, 0, static_cast<GLsizei>(surround_.size.x), static_cast<GLsizei>(surround_.size.y));
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        }
    }
    if (cams.empty()) return;
    Gather(world);
    const RenderEnvironment& env = RenderSettings::Active(world);

    // The ground to the horizon: one item, placed per camera.
    groundItem_ = -1;
    if (const HorizonGround* g = HorizonGround::Active(world)) {
        Item it{};
        it.color = {g->color.r, g->color.g, g->color.b, 1.0f};
        it.params = {0, 0, std::clamp(g->detail, 0.0f, 1.0f), g->detailScale};
        it.features = static_cast<uint8_t>(kMeshShadowed | (it.params.z > 0 ? kMeshDetail : 0));
        it.mesh = static_cast<uint8_t>(PrimitiveMesh::Plane);
        it.layerBit = Layers::Bit(g->gameObject()->layer());
        it.centre = g->transform()->position();
        groundItem_ = static_cast<int>(items_.size());
        items_.push_back(it);
    }

    std::vector<Light*> lights = Light::DrawnLights(world);
    sun_ = nullptr;
    if (env.shadows && shadowTexels_ > 0 && shadowMaps_[0].fbo)
        for (Light* l : lights)
            if (l->shadows) {
                sun_ = l;
                break;
            }
    // The shadowed sun goes first: the shader keeps its share apart.
    if (sun_) std::stable_partition(lights.begin(), lights.end(), [&](const Light* l) { return l == sun_; });

    pass_ = {};
    pass_.ambient = Rgb(env.ambientLight) * env.ambientIntensity;
    for (size_t i = 0; i < lights.size() && i < 3; ++i) {
        Vec3 d = glm::normalize(lights[i]->transform()->forward());
        Vec3 c = Rgb(lights[i]->color) * lights[i]->intensity;
        std::memcpy(pass_.lightDir + 3 * i, &d[0], sizeof(float) * 3);
        std::memcpy(pass_.lightColor + 3 * i, &c[0], sizeof(float) * 3);
    }
    pass_.lightCount = static_cast<int>(std::min<size_t>(lights.size(), 3));
    pass_.tone = env.toneMapping;
    pass_.exposure = (env.exposure > 0 ? env.exposure : 1.0f) * 1.15f;
    pass_.fog = env.fog;
    pass_.fogColor = Rgb(env.fogColor);
    pass_.fogRange = {env.fogStartDistance, env.fogEndDistance};
    // Primitive meshes carry no vertex colour: the attribute's constant value stands in.
    glVertexAttrib4f(kVertexColor, 1, 1, 1, 1);

    world_ = &world;
    sampledShadow_ = nullptr;
    for (size_t i = 0; i < cams.size(); ++i)
        if (!CoveredLater(cams, i, target)) DrawCamera(*cams[i], env, target, targetFbo, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    current_ = nullptr;
}

bool SceneRenderer::CoveredLater(const std::vector<Camera*>& cams, size_t i, Vec2 target) {
    // A later camera that clears all of this one's rectangle to its own picture leaves nothing
    // of it (the scope's view over the main camera's): drawing it is wasted work.
    const Vec4 r = cams[i]->pixelRect(target);
    for (size_t k = i + 1; k < cams.size(); ++k) {
        const Camera& c = *cams[k];
        if (c.clearFlags != CameraClearFlags::Skybox && c.clearFlags != CameraClearFlags::SolidColor) continue;
        const Vec4 q = c.pixelRect(target);
        if (q.z <= 0 || q.w <= 0) continue;
        if (std::lround(q.x) <= std::lround(r.x) && std::lround(q.y) <= std::lround(r.y) &&
            std::lround(q.x + q.z) >= std::lround(r.x + r.z) && std::lround(q.y + q.w) >= std::lround(r.y + r.w))
            return true;
    }
    return false;
}

void SceneRenderer::DrawShadowMap(const Camera& cam, const RenderEnvironment& env, float aspect, Vec4 ndc, SceneStats& stats) {
    // Fitted to the slice of the view the shadows cover: a sphere around it, so the map keeps its
    // size as the view turns, its centre snapped to whole texels so edges do not crawl.
    const Transform* t = cam.transform();
    const float fov = std::clamp(cam.fieldOfView, 1.0f, 179.0f);
    // A zoomed view looks further: cover more of it.
    const float reach = env.shadowDistance * std::clamp(std::sqrt(60.0f / fov), 1.0f, 3.0f);
    const float nearD = cam.nearClipPlane, farD = std::min(reach, cam.farClipPlane);
    const float ty = std::tan(fov * 0.5f * math::kDeg2Rad), tx = ty * aspect;
    const Vec3 pos = t->position(), fwd = t->forward(), right = t->right(), up = t->up();
    // The slice's corners; `grow` widens it (in normalised device units).
    auto sliceCorners = [&](float grow, Vec3 out[8]) {
        for (int i = 0; i < 8; ++i) {
            const float d = i < 4 ? nearD : farD;
            const float x = (i & 1) ? ndc.z + grow : ndc.x - grow, y = (i & 2) ? ndc.w + grow : ndc.y - grow;
            out[i] = pos + fwd * d + right * (d * tx * x) + up * (d * ty * y);
        }
    };
    Vec3 corners[8];
    sliceCorners(0.0f, corners);
    Vec3 centre(0);
    for (const Vec3& c : corners) centre += c * 0.125f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);
    const Vec3 dir = glm::normalize(sun_->transform()->forward());
    const Vec3 lightUp = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float back = radius + 150.0f;  // casters up to this far towards the sun still cast
    // A wide view's map uses fewer texels: they are finer than its pixels but near the player,
    // and software GL pays for each one drawn.
    const int full = std::min(shadowTexels_, kShadowMapSize);
    const int size = fov > kNarrowShadowFov ? full * kWideShadowTexels / kShadowMapSize : full;
    const float texel = 2.0f * radius / static_cast<float>(size);
    // The centre snapped to the texel grid of the light's rotation: maps fitted to views a little
    // apart then share their texels, and shadow edges hold still as the view moves.
    const Mat4 turn = glm::lookAt(Vec3(0), dir, lightUp);
    Vec3 onGrid = Vec3(turn * Vec4(centre, 1.0f));
    onGrid.x = std::round(onGrid.x / texel) * texel;
    onGrid.y = std::round(onGrid.y / texel) * texel;
    const Vec3 snapped = Vec3(glm::transpose(turn) * Vec4(onGrid, 1.0f));
    const Mat4 view = glm::lookAt(snapped - dir * back, snapped, lightUp);
    const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);

    // Last frame's map for this camera is sampled if it still covers the view the same way (a
    // turn of a few degrees); otherwise (the first frame, a cut, a zoom) the pass waits for this
    // frame's. Either way this frame's map is drawn, for the next frame.
    int reuse = -1;
    for (int i = 0; i < 2; ++i) {
        const ShadowMap& m = shadowMaps_[i];
        if (m.camera == &cam && m.frame + 1 == frame_ && m.radius == radius && m.size == size &&
            glm::length(m.centre - centre) <= radius * 0.05f && glm::dot(m.dir, dir) > 0.99999f &&
            Within(TexelBounds(m.viewProj, corners), m.covered))
            reuse = i;
    }
    const int into = reuse >= 0 ? 1 - reuse : (shadowMaps_[0].frame == frame_ ? 1 : 0);
    ShadowMap& map = shadowMaps_[into];
    map.viewProj = proj * view;
    map.texel = texel;
    map.camera = &cam;
    map.frame = frame_;
    map.centre = centre;
    map.dir = dir;
    map.radius = radius;
    map.size = size;
    sampledShadow_ = &shadowMaps_[reuse >= 0 ? reuse : into];

    Plane planes[6], slice[6];
    FrustumPlanes(map.viewProj, planes);
    // A caster counts only if its shadow can fall in the slice of the view (a zoomed view's map
    // covers far more than the view itself), widened a little for the view of the next frame.
    Vec3 wider[8];
    sliceCorners(0.1f, wider);
    SlicePlanes(wider, slice);
    // Only the slice's part of the map is drawn (and a margin for the fade at its sides), in whole texels.
    map.covered = TexelBounds(map.viewProj, wider);
    const Vec4 c = map.covered;
    const float fsize = static_cast<float>(size);
    const float mx = 0.06f * (c.z - c.x) + 2.0f / fsize, my = 0.06f * (c.w - c.y) + 2.0f / fsize;
    const auto texelOf = [&](float u) { return std::clamp(static_cast<int>(std::floor(u * fsize)), 0, size); };
    const int dx0 = texelOf(c.x - mx), dy0 = texelOf(c.y - my);
    const int dx1 = std::min(texelOf(c.z + mx) + 1, size), dy1 = std::min(texelOf(c.w + my) + 1, size);
    map.drawn = Vec4(dx0, dy0, dx1, dy1) / fsize;
    constexpr float kShadowLength = 100.0f;
    casters_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.castsShadow || static_cast<int>(i) == groundItem_ || !(cam.cullingMask & it.layerBit)) continue;
        if (!Inside(planes, it.centre, it.radius) || !SweptInside(slice, it.centre, it.radius, dir, kShadowLength)) continue;
        // Round meshes as fine as their size in shadow-map texels needs (the camera's pass picks
        // its own level afterwards).
        const float texels = it.radius / texel;
        items_[i].lod = LodFor(it, texels * 0.5f);
        casters_.push_back(i);
    }
    // The casters go in one draw, moved into world space here: software GL pays for every
    // instance of an instanced draw as for a draw of its own.
    // Closed meshes only need their faces turned to the sun; flat ones (planes, quads) go last,
    // drawn from both sides.
    std::stable_partition(casters_.begin(), casters_.end(), [&](uint32_t i) { return !Flat(items_[i]); });
    shadowPositions_.clear();
    shadowIndices_.clear();
    shadowClosedIndices_ = 0;
    for (uint32_t i : casters_) {
        const Item& it = items_[i];
        const GpuMesh& g = MeshOf(it);
        const uint32_t base = static_cast<uint32_t>(shadowPositions_.size());
        for (const Vec3& p : g.positions) shadowPositions_.push_back(Vec3(it.model * Vec4(p, 1.0f)));
        // A mirrored object's faces wind the other way: put them back.
        const size_t second = it.mirrored ? 2 : 1, third = it.mirrored ? 1 : 2;
        // A closed mesh's faces turned from the sun are left out here: software GL would set
        // each up on this thread only to cull it.
        const bool closed = !Flat(it);
        const Vec3* world = shadowPositions_.data() + base;
        for (size_t k = 0; k + 2 < g.indices.size(); k += 3) {
            const uint32_t a = g.indices[k], b = g.indices[k + second], c = g.indices[k + third];
            if (closed && glm::dot(glm::cross(world[b] - world[a], world[c] - world[a]), dir) >= 0.0f) continue;
            shadowIndices_.push_back(base + a);
            shadowIndices_.push_back(base + b);
            shadowIndices_.push_back(base + c);
        }
        if (closed) shadowClosedIndices_ = shadowIndices_.size();
    }

    stats.shadowCasters += static_cast<int>(casters_.size());
    pendingShadow_ = &map;
    // With last frame's map sampled, this one is handed to GL after the camera's pass: the
    // software GL's threads draw the pass meanwhile instead of waiting for it to be set up.
    if (reuse < 0) SubmitShadowMap(stats);
}

void SceneRenderer::SubmitShadowMap(SceneStats& stats) {
    if (!pendingShadow_) return;
    const ShadowMap& map = *pendingShadow_;
    pendingShadow_ = nullptr;
    const size_t closedIndices = shadowClosedIndices_;
    glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
    glViewport(0, 0, map.size, map.size);
    // The part drawn, back in whole texels.
    const Vec4 t = map.drawn * static_cast<float>(map.size);
    const GLint x0 = static_cast<GLint>(std::lround(t.x)), y0 = static_cast<GLint>(std::lround(t.y));
    glScissor(x0, y0, static_cast<GLint>(std::lround(t.z)) - x0, static_cast<GLint>(std::lround(t.w)) - y0);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!shadowIndices_.empty()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        depthProgram_.Use();
        glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, &map.viewProj[0][0]);
        glBindVertexArray(shadowVao_);
        glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowPositions_.size() * sizeof(Vec3)), shadowPositions_.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowIndices_.size() * sizeof(uint32_t)),
                     shadowIndices_.data(), GL_STREAM_DRAW);
        // The light's view does not mirror: outward faces wind counter-clockwise in it.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(closedIndices), GL_UNSIGNED_INT, nullptr);
        glDisable(GL_CULL_FACE);
        if (closedIndices < shadowIndices_.size())
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(shadowIndices_.size() - closedIndices), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(closedIndices * sizeof(uint32_t)));
        stats.drawCalls += 2;
        stats.triangles += static_cast<int>(shadowIndices_.size() / 3);
        glDisable(GL_POLYGON_OFFSET_FILL);
        current_ = nullptr;
    }
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::UploadInstances(const std::vector<uint32_t>& order) {
    instances_.resize(order.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const Item& it = items_[order[k]];
        Instance& in = instances_[k];
        std::memcpy(in.model, &it.model[0][0], sizeof(in.model));
        std::memcpy(in.color, &it.color[0], sizeof(in.color));
        std::memcpy(in.emission, &it.emission[0], sizeof(in.emission));
        std::memcpy(in.params, &it.params[0], sizeof(in.params));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data());
}

void SceneRenderer::DrawCamera(const Camera& cam, const RenderEnvironment& env, Vec2 target, GLuint targetFbo,
                               SceneStats& stats) {
    Vec4 r = cam.pixelRect(target);
    GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    GLsizei w = static_cast<GLsizei>(std::lround(r.x + r.z)) - x, h = static_cast<GLsizei>(std::lround(r.y + r.w)) - y;
    if (w <= 0 || h <= 0) return;
    // Only what is left visible is drawn.
    const GLint sx = std::max(x, static_cast<GLint>(std::floor(shown_.x)));
    const GLint sy = std::max(y, static_cast<GLint>(std::floor(shown_.y)));
    const GLint sx1 = std::min(x + w, static_cast<GLint>(std::ceil(shown_.x + shown_.z)));
    const GLint sy1 = std::min(y + h, static_cast<GLint>(std::ceil(shown_.y + shown_.w)));
    const bool inShown = sx1 > sx && sy1 > sy;
    if (!inShown && !surround_.fbo) return;
    // The same in normalised device coordinates, for culling; a surround shows all of the view.
    const Vec4 ndc = surround_.fbo ? Vec4(-1, -1, 1, 1)
                                   : Vec4(2.0f * static_cast<float>(sx - x) / static_cast<float>(w) - 1.0f,
                                          2.0f * static_cast<float>(sy - y) / static_cast<float>(h) - 1.0f,
                                          2.0f * static_cast<float>(sx1 - x) / static_cast<float>(w) - 1.0f,
                                          2.0f * static_cast<float>(sy1 - y) / static_cast<float>(h) - 1.0f);
    ++stats.cameras;
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Vec3 camPos = cam.transform()->position();
    const Vec3 camFwd = cam.transform()->forward();

    // The ground follows the camera out to its far plane.
    if (groundItem_ >= 0) {
        Item& g = items_[static_cast<size_t>(groundItem_)];
        const float reach = cam.farClipPlane * 0.9f;
        g.model = glm::translate(Mat4(1.0f), Vec3(camPos.x, g.centre.y - 0.03f, camPos.z)) *
                  glm::scale(Mat4(1.0f), Vec3(reach * 0.2f, 1.0f, reach * 0.2f));
        g.radius = reach * 1.5f;
    }
    // A camera that only adds to the picture (depth or nothing cleared) keeps the last shadow map.
    const bool ownsShadow = sun_ && (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor);
    if (ownsShadow) DrawShadowMap(cam, env, aspect, ndc, stats);

    const Mat4 view = cam.worldToCameraMatrix();
    const Mat4 viewProj = cam.projectionMatrix(aspect) * view;
    Plane planes[6];
    FrustumPlanes(viewProj, planes, ndc);

    // Visible items: opaque ones grouped by mesh and texture, then blended ones far to near.
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (static_cast<int>(i) == groundItem_ || !(cam.cullingMask & it.layerBit)) continue;
        if (!Inside(planes, it.centre, it.radius)) {
            ++stats.instancesCulled;
            continue;
        }
        order_.push_back(i);
    }
    // Level of detail from the radius on screen, in pixels.
    const float pixelsPerUnitAtOne = static_cast<float>(h) * 0.5f / std::tan(std::clamp(cam.fieldOfView, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad);
    for (uint32_t i : order_) {
        Item& it = items_[i];
        float depth = std::max(glm::dot(it.centre - camPos, camFwd), 1e-3f);
        float px = it.radius * pixelsPerUnitAtOne / depth;
        it.lod = LodFor(it, px);
    }
    auto firstBlended = std::stable_partition(order_.begin(), order_.end(), [&](uint32_t i) { return !items_[i].transparent; });
    std::sort(order_.begin(), firstBlended, [&](uint32_t a, uint32_t b) {
        const Item& p = items_[a];
        const Item& q = items_[b];
        if (p.features != q.features) return p.features < q.features;
        const GpuMesh* pm = &MeshOf(p);
        const GpuMesh* qm = &MeshOf(q);
        if (pm != qm) return std::less<const GpuMesh*>()(pm, qm);
        if (p.mirrored != q.mirrored) return p.mirrored < q.mirrored;
        if (p.textured != q.textured) return std::less<const Material*>()(p.textured, q.textured);
        // Near to far inside a batch, so the depth test rejects hidden fragments early.
        return glm::dot(p.centre - camPos, camFwd) < glm::dot(q.centre - camPos, camFwd);
    });
    std::sort(firstBlended, order_.end(), [&](uint32_t a, uint32_t b) {
        return glm::dot(items_[a].centre - camPos, camFwd) > glm::dot(items_[b].centre - camPos, camFwd);
    });
    const size_t opaqueCount = static_cast<size_t>(firstBlended - order_.begin());
    // The ground goes after the opaque meshes (what they hide of it is never shaded).
    if (groundItem_ >= 0 && (cam.cullingMask & items_[static_cast<size_t>(groundItem_)].layerBit))
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(opaqueCount), static_cast<uint32_t>(groundItem_));
    const bool drawGround = order_.size() > opaqueCount && static_cast<int>(order_[opaqueCount]) == groundItem_;
    UploadInstances(order_);

    pass_.viewProj = viewProj;
    pass_.cameraPos = camPos;
    pass_.shadowed = sun_ && sampledShadow_;
    if (pass_.shadowed) {
        // The shadow map's clip space to its texture space (of which it may use a corner).
        const float k = static_cast<float>(sampledShadow_->size) / kShadowMapSize;
        pass_.lightViewProj = glm::translate(Mat4(1.0f), Vec3(0.5f * k, 0.5f * k, 0.5f)) *
                              glm::scale(Mat4(1.0f), Vec3(0.5f * k, 0.5f * k, 0.5f)) * sampledShadow_->viewProj;
        pass_.shadowOffset = sampledShadow_->texel * 2.0f;
        const Vec4 d = sampledShadow_->drawn * k;
        pass_.shadowRect = d;
        // Over the margin around the slice.
        pass_.shadowFade = {1.0f / std::max(0.05f * (d.z - d.x), 1e-4f), 1.0f / std::max(0.05f * (d.w - d.y), 1e-4f)};
    }
    ++passStamp_;
    current_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, pass_.shadowed ? sampledShadow_->tex : 0);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noiseTex_);
    glActiveTexture(GL_TEXTURE0);

    if (inShown) {
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        const GLint viewport[4] = {x, y, w, h}, scissor[4] = {sx, sy, sx1 - sx, sy1 - sy};
        DrawPass(cam, env, aspect, viewport, scissor, opaqueCount, drawGround, stats);
    }
    if (surround_.fbo) {
        const Vec4 q = cam.pixelRect(surround_.size);
        const GLint qx = static_cast<GLint>(std::lround(q.x)), qy = static_cast<GLint>(std::lround(q.y));
        const GLint viewport[4] = {qx, qy, static_cast<GLint>(std::lround(q.x + q.z)) - qx,
                                   static_cast<GLint>(std::lround(q.y + q.w)) - qy};
        if (viewport[2] > 0 && viewport[3] > 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, surround_.fbo);
            DrawPass(cam, env, aspect, viewport, viewport, opaqueCount, drawGround, stats);
        }
    }
    SubmitShadowMap(stats);
}

void SceneRenderer::DrawPass(const Camera& cam, const RenderEnvironment& env, float aspect, const GLint view[4], const GLint scissor[4],
                             size_t opaqueCount, bool drawGround, SceneStats& stats) {
    glViewport(view[0], view[1], view[2], view[3]);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox:
            // The sky is drawn over every pixel left at the far plane: only depth needs clearing.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }
    const Vec3 camPos = cam.transform()->position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    current_ = nullptr;
    DrawRuns(order_, 0, opaqueCount, stats);
    size_t next = opaqueCount;
    if (drawGround) {
        // Just behind the environment's own ground meshes, at any distance.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.0f, 8.0f);
        DrawRuns(order_, next, 1, stats);
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++next;
    }

    if (cam.clearFlags == CameraClearFlags::Skybox) {
        // How far below the horizon the ground leaves the sky showing (its far edge), if it is drawn.
        float uncovered = -1.0f;
        if (drawGround) {
            const float height = camPos.y - (items_[static_cast<size_t>(groundItem_)].centre.y - 0.03f);
            if (height > 0.0f) uncovered = height / (cam.farClipPlane * 0.9f) * 1.1f + 0.002f;
        }
        DrawSky(cam, env, aspect, uncovered);
    }
    if (world_ && water_.Draw(*world_, cam, pass_.viewProj, env) > 0) ++stats.drawCalls;
    current_ = nullptr;  // the water uses a program of its own

    if (next < order_.size()) {
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        size_t k = next;
        while (k < order_.size()) {
            const bool additive = items_[order_[k]].additive;
            size_t end = k + 1;
            while (end < order_.size() && items_[order_[end]].additive == additive) ++end;
            if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawRuns(order_, k, end - k, stats);
            k = end;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawRuns(const std::vector<uint32_t>& order, size_t first, size_t count, SceneStats& stats) {
    size_t k = first;
    const size_t end = first + count;
    while (k < end) {
        const Item& head = items_[order[k]];
        const GpuMesh& g = MeshOf(head);
        size_t runEnd = k + 1;
        while (runEnd < end) {
            const Item& it = items_[order[runEnd]];
            if (&MeshOf(it) != &g || it.mirrored != head.mirrored || it.textured != head.textured ||
                it.features != head.features)
                break;
            ++runEnd;
        }
        MeshPrograms::Variant* program = UseMeshProgram(head.features);
        if (!program) {
            k = runEnd;
            continue;
        }
        if (head.textured) {
            const Material& m = *head.textured;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture, m.texture->width, m.texture->height,
                                                       m.texture->pixels.data(), TextureCache::Use::World));
            glUniform4f(program->u.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
        }
        // The view matrix mirrors Z (left-handed world to GL eye space), so outward faces wind
        // clockwise on screen; mirrored objects the other way.
        glFrontFace(head.mirrored ? GL_CCW : GL_CW);
        BindInstanceAttributes(g.vao, k);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(runEnd - k));
        ++stats.drawCalls;
        stats.instancesDrawn += static_cast<int>(runEnd - k);
        stats.triangles += g.indexCount / 3 * static_cast<int>(runEnd - k);
        // Software GL starts rasterizing only what was flushed: handing it the pass in parts lets its
        // threads draw while the rest is still being set up.
        unflushed_ += g.indexCount / 3 * static_cast<int>(runEnd - k);
        if (unflushed_ >= kFlushTriangles) {
            glFlush();
            unflushed_ = 0;
        }
        k = runEnd;
    }
}

uint8_t SceneRenderer::PassFeatures(uint8_t itemFeatures) const {
    uint8_t f = itemFeatures;
    if (!pass_.shadowed) f &= static_cast<uint8_t>(~kMeshShadowed);
    if (pass_.fog) f |= kMeshFog;
    if (pass_.tone && !(f & (kMeshUnlit | kMeshAdditive))) f |= kMeshTone;
    return f;
}

MeshPrograms::Variant* SceneRenderer::UseMeshProgram(uint8_t itemFeatures) {
    MeshPrograms::Variant* v = meshPrograms_.Get(PassFeatures(itemFeatures));
    if (!v) return nullptr;
    if (v != current_) {
        v->program.Use();
        current_ = v;
    }
    if (v->stamp != passStamp_) {
        v->stamp = passStamp_;
        const MeshUniforms& u = v->u;
        const PassValues& p = pass_;
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
        glUniform1i(u.noise, 2);
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, &p.viewProj[0][0]);
        glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, &p.lightViewProj[0][0]);
        glUniform3f(u.cameraPos, p.cameraPos.x, p.cameraPos.y, p.cameraPos.z);
        glUniform3f(u.ambient, p.ambient.x, p.ambient.y, p.ambient.z);
        glUniform1i(u.lightCount, p.lightCount);
        glUniform3fv(u.lightDir, 3, p.lightDir);
        glUniform3fv(u.lightColor, 3, p.lightColor);
        glUniform1f(u.shadowOffset, p.shadowOffset);
        glUniform4f(u.shadowRect, p.shadowRect.x, p.shadowRect.y, p.shadowRect.z, p.shadowRect.w);
        glUniform2f(u.shadowFade, p.shadowFade.x, p.shadowFade.y);
        glUniform1f(u.exposure, p.exposure);
        glUniform3f(u.fogColor, p.fogColor.x, p.fogColor.y, p.fogColor.z);
        glUniform2f(u.fogRange, p.fogRange.x, p.fogRange.y);
    }
    return v;
}

void SceneRenderer::DrawSky(const Camera& cam, const RenderEnvironment& env, float aspect, float uncovered) {
    const Transform* t = cam.transform();
    float tanHalf = std::tan(std::clamp(cam.fieldOfView, 1e-3f, 179.0f) * 0.5f * math::kDeg2Rad);
    Vec3 right = t->right() * (tanHalf * aspect), up = t->up() * tanHalf, fwd = t->forward();
    Color top = env.SkyTop(), bottom = env.SkyBottom();
    skyProgram_.Use();
    glUniform3f(su_.right, right.x, right.y, right.z);
    glUniform3f(su_.up, up.x, up.y, up.z);
    glUniform3f(su_.forward, fwd.x, fwd.y, fwd.z);
    glUniform3f(su_.top, top.r, top.g, top.b);
    glUniform3f(su_.bottom, bottom.r, bottom.g, bottom.b);
    glUniform1i(su_.fogOn, env.fog ? 1 : 0);
    glUniform3f(su_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
    Vec3 sunDir(0, -1, 0), sunColor(0);
    if (sun_) {
        sunDir = glm::normalize(sun_->transform()->forward());
        sunColor = Rgb(sun_->color) * std::min(sun_->intensity, 1.5f);
    }
    glUniform3f(su_.sunDir, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(su_.sunColor, sunColor.x, sunColor.y, sunColor.z);
    // The clip distance is linear in the unnormalised direction, whose length is at most the
    // corner's: scaling by it keeps every direction that reaches `uncovered`.
    const float corner = std::sqrt(1.0f + glm::dot(right, right) + glm::dot(up, up));
    const bool clip = uncovered > 0.0f && epoxy_is_desktop_gl();
    glUniform1f(su_.keepBelow, clip ? uncovered * corner : 1e6f);
    if (clip) glEnable(GL_CLIP_DISTANCE0);
    // Multisampled like the rest: single-sampled, the samples an edge of the scene leaves
    // uncovered would keep the colour of the frame before (software GL tests them as one).
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    if (clip) glDisable(GL_CLIP_DISTANCE0);  // an unknown capability on OpenGL ES
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine::render
