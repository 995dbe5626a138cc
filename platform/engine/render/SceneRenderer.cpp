#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"

namespace engine::render {
namespace {

// Lighting is per vertex: directional lights on flat faces are exact that way, and software GL
// spends its time per fragment. Fog is per fragment from the interpolated depth, since large
// triangles (the ground) span the whole fog range.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[3];
uniform vec3 uLightColor[3];
out vec3 vLight;
out vec3 vEmission;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    if (iEmission.w > 0.5) {
        vLight = vec3(1.0);
        vEmission = vec3(0.0);
    } else {
        // Inverse-transpose of a rotation-and-scale matrix without computing an inverse.
        vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
        vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12))));
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        vLight = light;
        vEmission = iEmission.rgb;
    }
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = iColor;
    gl_Position = uViewProj * world;
    vDepth = gl_Position.w;  // a perspective projection puts the view depth in w
}
)";

const char* kMeshFs = R"(
in vec3 vLight;
in vec3 vEmission;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    vec3 rgb = base.rgb * vLight + vEmission;
    if (uFogOn != 0) {
        float f = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// A full-screen triangle at the far plane; the direction through each pixel picks the colour.
const char* kSkyVs = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float h = 1.0 - clamp(dir.y, 0.0, 1.0);
    float t = 1.0 - h * h * h;
    fragColor = vec4(mix(uBottom, uTop, t), 1.0);
}
)";

constexpr GLsizei kInstanceStride = sizeof(float) * 24;

struct Plane {
    Vec3 n;
    float d;
};

void FrustumPlanes(const Mat4& m, Plane out[6]) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(Vec3(p[i]));
        out[i] = {Vec3(p[i]) / len, p[i].w / len};
    }
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

SceneRenderer::~SceneRenderer() {
    for (auto& levels : meshes_)
        for (auto& m : levels) {
            if (m.vao) glDeleteVertexArrays(1, &m.vao);
            if (m.vbo) glDeleteBuffers(1, &m.vbo);
            if (m.ebo) glDeleteBuffers(1, &m.ebo);
        }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool SceneRenderer::Init(std::string* error) {
    if (!meshProgram_.Build(kMeshVs, kMeshFs, error)) return false;
    if (!skyProgram_.Build(kSkyVs, kSkyFs, error)) return false;
    if (!water_.Init(error)) return false;
    const GLuint mp = meshProgram_.id();
    mu_ = {glGetUniformLocation(mp, "uViewProj"),
           glGetUniformLocation(mp, "uUvTransform"), glGetUniformLocation(mp, "uTextured"),
           glGetUniformLocation(mp, "uTexture"), glGetUniformLocation(mp, "uAmbient"),
           glGetUniformLocation(mp, "uLightCount"), glGetUniformLocation(mp, "uLightDir"),
           glGetUniformLocation(mp, "uLightColor"), glGetUniformLocation(mp, "uFogOn"),
           glGetUniformLocation(mp, "uFogColor"), glGetUniformLocation(mp, "uFogRange")};
    const GLuint sp = skyProgram_.id();
    su_ = {glGetUniformLocation(sp, "uRight"), glGetUniformLocation(sp, "uUp"), glGetUniformLocation(sp, "uForward"),
           glGetUniformLocation(sp, "uTop"), glGetUniformLocation(sp, "uBottom")};

    glGenBuffers(1, &instanceVbo_);
    for (int i = 0; i < kPrimitiveMeshCount * kLodCount; ++i) {
        MeshData data = BuildPrimitive(static_cast<PrimitiveMesh>(i / kLodCount), i % kLodCount);
        GpuMesh& g = meshes_[i / kLodCount][i % kLodCount];
        g.indexCount = static_cast<GLsizei>(data.indices.size());
        g.radius = data.boundingRadius;
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &g.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (GLuint a = 3; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        BindInstanceAttributes(g.vao, 0);
    }
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::BindInstanceAttributes(GLuint vao, size_t firstInstance) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = firstInstance * kInstanceStride;
    for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
}

void SceneRenderer::Gather(const World& world) {
    items_.clear();
    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        if (&r->world() != &world) continue;
        const GameObject* go = r->gameObject();
        Item it;
        it.model = go->transform()->localToWorld();
        Color c = r->DrawColor();
        if (c.a <= 0.0f) continue;
        it.color = {c.r, c.g, c.b, c.a};
        const Material* m = r->material.get();
        it.emission = m ? Vec4(m->emission.r, m->emission.g, m->emission.b, m->unlit ? 1.0f : 0.0f) : Vec4(0);
        it.textured = m && m->texture && !m->texture->pixels.empty() ? m : nullptr;
        it.mesh = static_cast<uint8_t>(r->mesh);
        it.centre = Vec3(it.model[3]);
        float sx = glm::length(Vec3(it.model[0])), sy = glm::length(Vec3(it.model[1])), sz = glm::length(Vec3(it.model[2]));
        it.radius = meshes_[it.mesh][0].radius * std::max({sx, sy, sz});
        it.lod = 0;
        it.layerBit = Layers::Bit(go->layer());
        it.mirrored = glm::determinant(glm::mat3(it.model)) < 0;
        it.transparent = c.a < 0.999f;
        items_.push_back(it);
    }
}

void SceneRenderer::Draw(const World& world, Vec2 target, SceneStats& stats) {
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
    }
    if (cams.empty()) return;
    Gather(world);
    const RenderEnvironment& env = RenderSettings::Active(world);

    meshProgram_.Use();
    glUniform1i(mu_.texture, 0);
    Vec3 ambient = Rgb(env.ambientLight) * env.ambientIntensity;
    glUniform3f(mu_.ambient, ambient.x, ambient.y, ambient.z);
    std::vector<Light*> lights = Light::DrawnLights(world);
    float dirs[9] = {}, cols[9] = {};
    for (size_t i = 0; i < lights.size(); ++i) {
        Vec3 d = glm::normalize(lights[i]->transform()->forward());
        Vec3 c = Rgb(lights[i]->color) * lights[i]->intensity;
        std::memcpy(dirs + 3 * i, &d[0], sizeof(float) * 3);
        std::memcpy(cols + 3 * i, &c[0], sizeof(float) * 3);
    }
    glUniform1i(mu_.lightCount, static_cast<GLint>(lights.size()));
    glUniform3fv(mu_.lightDir, 3, dirs);
    glUniform3fv(mu_.lightColor, 3, cols);
    glUniform1i(mu_.fogOn, env.fog ? 1 : 0);
    glUniform3f(mu_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
    glUniform2f(mu_.fogRange, env.fogStartDistance, env.fogEndDistance);

    world_ = &world;
    for (Camera* cam : cams) DrawCamera(*cam, env, target, stats);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawCamera(const Camera& cam, const RenderEnvironment& env, Vec2 target, SceneStats& stats) {
    Vec4 r = cam.pixelRect(target);
    GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    GLsizei w = static_cast<GLsizei>(std::lround(r.x + r.z)) - x, h = static_cast<GLsizei>(std::lround(r.y + r.w)) - y;
    if (w <= 0 || h <= 0) return;
    ++stats.cameras;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox: {
            Color b = env.SkyBottom();
            glClearColor(b.r, b.g, b.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 view = cam.worldToCameraMatrix();
    const Mat4 viewProj = cam.projectionMatrix(aspect) * view;
    Plane planes[6];
    FrustumPlanes(viewProj, planes);
    const Vec3 camPos = cam.transform()->position();
    const Vec3 camFwd = cam.transform()->forward();

    // Visible items: opaque ones grouped by mesh and texture, then blended ones far to near.
    order_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!(cam.cullingMask & it.layerBit)) continue;
        bool inside = true;
        for (const Plane& p : planes)
            if (glm::dot(p.n, it.centre) + p.d < -it.radius) {
                inside = false;
                break;
            }
        if (!inside) {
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
        it.lod = px > 48 ? 0 : px > 12 ? 1 : 2;
    }
    auto firstBlended = std::stable_partition(order_.begin(), order_.end(), [&](uint32_t i) { return !items_[i].transparent; });
    std::sort(order_.begin(), firstBlended, [&](uint32_t a, uint32_t b) {
        const Item& x = items_[a];
        const Item& y = items_[b];
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.lod != y.lod) return x.lod < y.lod;
        if (x.mirrored != y.mirrored) return x.mirrored < y.mirrored;
        if (x.textured != y.textured) return std::less<const Material*>()(x.textured, y.textured);
        // Near to far inside a batch, so the depth test rejects hidden fragments early.
        return glm::dot(x.centre - camPos, camFwd) < glm::dot(y.centre - camPos, camFwd);
    });
    std::sort(firstBlended, order_.end(), [&](uint32_t a, uint32_t b) {
        return glm::dot(items_[a].centre - camPos, camFwd) > glm::dot(items_[b].centre - camPos, camFwd);
    });
    const size_t opaqueCount = static_cast<size_t>(firstBlended - order_.begin());

    instances_.resize(order_.size());
    for (size_t k = 0; k < order_.size(); ++k) {
        const Item& it = items_[order_[k]];
        Instance& in = instances_[k];
        std::memcpy(in.model, &it.model[0][0], sizeof(in.model));
        std::memcpy(in.color, &it.color[0], sizeof(in.color));
        std::memcpy(in.emission, &it.emission[0], sizeof(in.emission));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    if (!instances_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data());

    meshProgram_.Use();
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(order_, 0, opaqueCount, stats);

    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam, env, aspect);
    if (world_ && water_.Draw(*world_, cam, viewProj, env) > 0) ++stats.drawCalls;

    if (opaqueCount < order_.size()) {
        meshProgram_.Use();
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawRuns(order_, opaqueCount, order_.size() - opaqueCount, stats);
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
        size_t runEnd = k + 1;
        while (runEnd < end) {
            const Item& it = items_[order[runEnd]];
            if (it.mesh != head.mesh || it.lod != head.lod || it.mirrored != head.mirrored || it.textured != head.textured)
                break;
            ++runEnd;
        }
        const GpuMesh& g = meshes_[head.mesh][head.lod];
        if (head.textured) {
            const Material& m = *head.textured;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture, m.texture->width, m.texture->height,
                                                       m.texture->pixels.data(), TextureCache::Use::World));
            glUniform1i(mu_.textured, 1);
            glUniform4f(mu_.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
        } else {
            glUniform1i(mu_.textured, 0);
            glUniform4f(mu_.uvTransform, 1, 1, 0, 0);
        }
        // The view matrix mirrors Z (left-handed world to GL eye space), so outward faces wind
        // clockwise on screen; mirrored objects the other way.
        glFrontFace(head.mirrored ? GL_CCW : GL_CW);
        BindInstanceAttributes(g.vao, k);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(runEnd - k));
        ++stats.drawCalls;
        stats.instancesDrawn += static_cast<int>(runEnd - k);
        k = runEnd;
    }
}

void SceneRenderer::DrawSky(const Camera& cam, const RenderEnvironment& env, float aspect) {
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
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine::render
