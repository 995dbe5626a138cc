#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HorizonGround.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderSettings.h"

namespace engine::render {
namespace {

// Lighting is per vertex: directional lights on flat faces are exact that way, and software GL
// spends its time per fragment. The sun's share is kept apart so the fragment shader can shadow
// it. Fog, shadows and the ground's patches are per fragment, since large triangles (the ground)
// span the whole fog range.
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
layout(location = 9) in vec4 iParams;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uCameraPos;
uniform vec4 uUvTransform;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[3];
uniform vec3 uLightColor[3];
uniform int uSunShadowed;
uniform float uShadowOffset;
out vec3 vLight;
out vec3 vSun;
out vec3 vEmission;
out vec2 vUv;
out vec4 vColor;
out float vDepth;
out vec4 vShadowPos;
out vec3 vWorld;
out vec3 vParams;
out float vUnlit;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = vec3(0.0, 1.0, 0.0);
    vSun = vec3(0.0);
    if (iEmission.w > 0.5) {
        vLight = vec3(1.0);
        vEmission = vec3(0.0);
    } else {
        // Inverse-transpose of a rotation-and-scale matrix without computing an inverse.
        vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
        n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12))));
        vec3 light = uAmbient;
        int first = 0;
        if (uSunShadowed != 0 && uLightCount > 0) {
            vSun = uLightColor[0] * max(dot(n, -uLightDir[0]), 0.0);
            first = 1;
        }
        for (int i = first; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        if (iParams.x > 0.0) {
            // A rim of light where the surface turns away from the eye: figures read against the ground.
            float r = 1.0 - max(dot(n, normalize(uCameraPos - world.xyz)), 0.0);
            light += vec3(1.0, 0.96, 0.88) * (iParams.x * r * r * 1.6);
        }
        vLight = light;
        vEmission = iEmission.rgb;
    }
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = iColor * aColor;
    vWorld = world.xyz;
    // Offset along the normal against shadow acne on faces turned from the sun.
    vShadowPos = uLightViewProj * vec4(world.xyz + n * uShadowOffset, 1.0);
    vParams = iParams.yzw;
    vUnlit = iEmission.w;
    gl_Position = uViewProj * world;
    vDepth = gl_Position.w;  // a perspective projection puts the view depth in w
}
)";

const char* kMeshFs = R"(
in vec3 vLight;
in vec3 vSun;
in vec3 vEmission;
in vec2 vUv;
in vec4 vColor;
in float vDepth;
in vec4 vShadowPos;
in vec3 vWorld;
in vec3 vParams;
in float vUnlit;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform int uTextured;
uniform int uShadowOn;
uniform float uShadowTexel;
uniform float uExposure;
uniform int uAdditive;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
float Shadow() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Two filtered taps (each a 2x2 compare) across the diagonal soften the edge; software GL
    // pays for every tap on every pixel, and four cost a tenth of the frame more for little.
    float t = uShadowTexel * 0.75;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-t, -t), p.z)) + texture(uShadowMap, vec3(p.xy + vec2(t, t), p.z));
    // Fade out towards the border of the map, so its end is not a line on the ground.
    vec2 e = min(p.xy, 1.0 - p.xy);
    return mix(1.0, s * 0.5, clamp(min(e.x, e.y) * 20.0, 0.0, 1.0));
}
vec3 Filmic(vec3 x) {
    // A fitted ACES curve: keeps midtones, rolls highlights off instead of clipping them.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec4 base = vColor;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    float fog = 1.0;
    if (uFogOn != 0) fog = clamp((uFogRange.y - vDepth) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    if (uAdditive != 0) {
        fragColor = vec4(base.rgb * fog, base.a);
        return;
    }
    float sun = (uShadowOn != 0 && vParams.x > 0.5) ? Shadow() : 1.0;
    vec3 rgb = base.rgb * (vLight + vSun * sun) + vEmission;
    if (vParams.y > 0.0) {
        // Ground patches at two sizes, fading out with distance.
        vec2 q = vWorld.xz / max(vParams.z, 0.01);
        float n = Noise(q) * 0.6 + Noise(q * 0.23 + 17.0) * 0.4;
        rgb *= 1.0 + vParams.y * (n * 2.0 - 1.0) * clamp(1.0 - vDepth / 120.0, 0.0, 1.0);
    }
    // Lit surfaces go through the tone curve; unlit ones show their authored colour.
    if (uExposure > 0.0 && vUnlit < 0.5) rgb = Filmic(rgb * uExposure * 1.15);
    if (uFogOn != 0) rgb = mix(uFogColor, rgb, fog);
    fragColor = vec4(rgb, base.a);
}
)";

const char* kDepthVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle at the far plane; the direction through each pixel picks the colour.
// With fog the sky thickens into the fog colour at the horizon, which is where the fogged
// ground ends, so the two meet without a seam.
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

bool Inside(const Plane planes[6], Vec3 centre, float radius) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(planes[i].n, centre) + planes[i].d < -radius) return false;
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
    for (auto& [key, gpu] : models_)
        for (auto& m : gpu.parts) drop(m);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

SceneRenderer::GpuMesh SceneRenderer::MakeMesh(const void* vertices, size_t vertexCount, bool withColor,
                                               const std::vector<uint32_t>& indices, float radius) {
    GpuMesh g;
    g.indexCount = static_cast<GLsizei>(indices.size());
    g.radius = radius;
    const GLsizei stride = withColor ? sizeof(ModelVertex) : sizeof(MeshVertex);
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
    if (!meshProgram_.Build(kMeshVs, kMeshFs, error)) return false;
    if (!skyProgram_.Build(kSkyVs, kSkyFs, error)) return false;
    if (!water_.Init(error)) return false;
    if (!depthProgram_.Build(kDepthVs, kDepthFs, error)) return false;
    const GLuint mp = meshProgram_.id();
    auto u = [mp](const char* n) { return glGetUniformLocation(mp, n); };
    mu_ = {u("uViewProj"),   u("uLightViewProj"), u("uCameraPos"),  u("uUvTransform"), u("uTextured"),
           u("uTexture"),    u("uAmbient"),       u("uLightCount"), u("uLightDir"),    u("uLightColor"),
           u("uSunShadowed"), u("uShadowOffset"), u("uShadowMap"),    u("uShadowOn"),   u("uShadowTexel"), u("uExposure"),
           u("uAdditive"),   u("uFogOn"),         u("uFogColor"),   u("uFogRange")};
    const GLuint sp = skyProgram_.id();
    auto s = [sp](const char* n) { return glGetUniformLocation(sp, n); };
    su_ = {s("uRight"), s("uUp"), s("uForward"), s("uTop"), s("uBottom"), s("uFogOn"), s("uFogColor"), s("uSunDir"), s("uSunColor")};
    depthViewProj_ = glGetUniformLocation(depthProgram_.id(), "uLightViewProj");

    glGenBuffers(1, &instanceVbo_);
    for (int i = 0; i < kPrimitiveMeshCount * kLodCount; ++i) {
        MeshData data = BuildPrimitive(static_cast<PrimitiveMesh>(i / kLodCount), i % kLodCount);
        meshes_[i / kLodCount][i % kLodCount] =
            MakeMesh(data.vertices.data(), data.vertices.size(), false, data.indices, data.boundingRadius);
    }
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);

    // The sun's depth map, compared in the shader with filtering (2x2 per tap).
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;  // no shadows on this GL; everything else works
    }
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
    for (const ModelPart& p : model->parts) {
        float r = 0;
        for (const ModelVertex& v : p.vertices) r = std::max(r, glm::length(v.position));
        gpu.parts.push_back(MakeMesh(p.vertices.data(), p.vertices.size(), true, p.indices, r));
    }
    return models_.emplace(model.get(), std::move(gpu)).first->second.parts;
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
        it.params = {unlit ? 0.0f : std::clamp(r->rimLight, 0.0f, 1.0f), r->receiveShadows && !unlit ? 1.0f : 0.0f, 0, 0};
        it.textured = m && m->texture && !m->texture->pixels.empty() ? m : nullptr;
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
                items_.push_back(part);
            }
            continue;
        }
        it.radius = meshes_[it.mesh][0].radius * scale;
        items_.push_back(it);
    }
}

void SceneRenderer::Draw(const World& world, Vec2 target, SceneStats& stats) {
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
    }
    if (cams.empty()) return;
    Gather(world);
    const RenderEnvironment& env = RenderSettings::Active(world);

    // The ground to the horizon: one item, placed per camera.
    groundItem_ = -1;
    if (const HorizonGround* g = HorizonGround::Active(world)) {
        Item it{};
        it.color = {g->color.r, g->color.g, g->color.b, 1.0f};
        it.params = {0, 1, std::clamp(g->detail, 0.0f, 1.0f), g->detailScale};
        it.mesh = static_cast<uint8_t>(PrimitiveMesh::Plane);
        it.layerBit = Layers::Bit(g->gameObject()->layer());
        it.centre = g->transform()->position();
        groundItem_ = static_cast<int>(items_.size());
        items_.push_back(it);
    }

    std::vector<Light*> lights = Light::DrawnLights(world);
    sun_ = nullptr;
    if (env.shadows && shadowFbo_)
        for (Light* l : lights)
            if (l->shadows) {
                sun_ = l;
                break;
            }
    // The shadowed sun goes first: the shader keeps its share apart.
    if (sun_) std::stable_partition(lights.begin(), lights.end(), [&](const Light* l) { return l == sun_; });

    meshProgram_.Use();
    glUniform1i(mu_.texture, 0);
    glUniform1i(mu_.shadowMap, 1);
    Vec3 ambient = Rgb(env.ambientLight) * env.ambientIntensity;
    glUniform3f(mu_.ambient, ambient.x, ambient.y, ambient.z);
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
    glUniform1i(mu_.sunShadowed, sun_ ? 1 : 0);
    glUniform1f(mu_.exposure, env.toneMapping ? (env.exposure > 0 ? env.exposure : 1.0f) : 0.0f);
    glUniform1f(mu_.shadowTexel, 1.0f / kShadowMapSize);
    glUniform1i(mu_.fogOn, env.fog ? 1 : 0);
    glUniform3f(mu_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
    glUniform2f(mu_.fogRange, env.fogStartDistance, env.fogEndDistance);
    // Primitive meshes carry no vertex colour: the attribute's constant value stands in.
    glVertexAttrib4f(kVertexColor, 1, 1, 1, 1);

    world_ = &world;
    shadow_ = {};
    for (size_t i = 0; i < cams.size(); ++i)
        if (!CoveredLater(cams, i, target)) DrawCamera(*cams[i], env, target, targetFbo, stats);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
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

void SceneRenderer::DrawShadowMap(const Camera& cam, const RenderEnvironment& env, float aspect, SceneStats& stats) {
    // Fitted to the slice of the view the shadows cover: a sphere around it, so the map keeps its
    // size as the view turns, its centre snapped to whole texels so edges do not crawl.
    const Transform* t = cam.transform();
    const float fov = std::clamp(cam.fieldOfView, 1.0f, 179.0f);
    // A zoomed view looks further: cover more of it.
    const float reach = env.shadowDistance * std::clamp(std::sqrt(60.0f / fov), 1.0f, 3.0f);
    const float nearD = cam.nearClipPlane, farD = std::min(reach, cam.farClipPlane);
    const float ty = std::tan(fov * 0.5f * math::kDeg2Rad), tx = ty * aspect;
    const Vec3 pos = t->position(), fwd = t->forward(), right = t->right(), up = t->up();
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const float d = i < 4 ? nearD : farD;
        corners[i] = pos + fwd * d + right * (d * tx * ((i & 1) ? 1.0f : -1.0f)) + up * (d * ty * ((i & 2) ? 1.0f : -1.0f));
    }
    Vec3 centre(0);
    for (const Vec3& c : corners) centre += c * 0.125f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    radius = std::ceil(radius);
    const Vec3 dir = glm::normalize(sun_->transform()->forward());
    const Vec3 lightUp = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float back = radius + 150.0f;  // casters up to this far towards the sun still cast
    Mat4 view = glm::lookAt(centre - dir * back, centre, lightUp);
    // Snap the centre to the texel grid in light space.
    const float texel = 2.0f * radius / kShadowMapSize;
    Vec4 origin = view * Vec4(centre, 1.0f);
    Vec2 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
    view = glm::translate(Mat4(1.0f), Vec3(-snap, 0.0f)) * view;
    const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
    shadow_.on = true;
    shadow_.viewProj = proj * view;
    shadow_.texel = texel;

    Plane planes[6];
    FrustumPlanes(shadow_.viewProj, planes);
    casters_.clear();
    for (uint32_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (!it.castsShadow || static_cast<int>(i) == groundItem_ || !(cam.cullingMask & it.layerBit)) continue;
        if (Inside(planes, it.centre, it.radius)) casters_.push_back(i);
    }
    std::sort(casters_.begin(), casters_.end(), [&](uint32_t a, uint32_t b) {
        const GpuMesh* x = &MeshOf(items_[a]);
        const GpuMesh* y = &MeshOf(items_[b]);
        return std::less<const GpuMesh*>()(x, y);
    });
    UploadInstances(casters_);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depthProgram_.Use();
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, &shadow_.viewProj[0][0]);
    size_t k = 0;
    while (k < casters_.size()) {
        const GpuMesh& g = MeshOf(items_[casters_[k]]);
        size_t end = k + 1;
        while (end < casters_.size() && &MeshOf(items_[casters_[end]]) == &g) ++end;
        BindInstanceAttributes(g.vao, k);
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - k));
        ++stats.drawCalls;
        k = end;
    }
    stats.shadowCasters += static_cast<int>(casters_.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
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
    if (ownsShadow) DrawShadowMap(cam, env, aspect, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);

    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clearFlags) {
        case CameraClearFlags::Skybox: {
            Color b = env.fog ? env.fogColor : env.SkyBottom();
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

    const Mat4 view = cam.worldToCameraMatrix();
    const Mat4 viewProj = cam.projectionMatrix(aspect) * view;
    Plane planes[6];
    FrustumPlanes(viewProj, planes);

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
        it.lod = px > 48 ? 0 : px > 12 ? 1 : 2;
    }
    auto firstBlended = std::stable_partition(order_.begin(), order_.end(), [&](uint32_t i) { return !items_[i].transparent; });
    std::sort(order_.begin(), firstBlended, [&](uint32_t a, uint32_t b) {
        const Item& p = items_[a];
        const Item& q = items_[b];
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

    meshProgram_.Use();
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3f(mu_.cameraPos, camPos.x, camPos.y, camPos.z);
    const bool shadowed = sun_ && shadow_.on;
    glUniform1i(mu_.shadowOn, shadowed ? 1 : 0);
    glUniformMatrix4fv(mu_.lightViewProj, 1, GL_FALSE, &shadow_.viewProj[0][0]);
    glUniform1f(mu_.shadowOffset, shadow_.texel * 2.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(mu_.additive, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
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

    if (cam.clearFlags == CameraClearFlags::Skybox) DrawSky(cam, env, aspect);
    if (world_ && water_.Draw(*world_, cam, viewProj, env) > 0) ++stats.drawCalls;

    if (next < order_.size()) {
        meshProgram_.Use();
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        size_t k = next;
        while (k < order_.size()) {
            const bool additive = items_[order_[k]].additive;
            size_t end = k + 1;
            while (end < order_.size() && items_[order_[end]].additive == additive) ++end;
            glUniform1i(mu_.additive, additive ? 1 : 0);
            if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            DrawRuns(order_, k, end - k, stats);
            k = end;
        }
        glUniform1i(mu_.additive, 0);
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
            if (&MeshOf(it) != &g || it.mirrored != head.mirrored || it.textured != head.textured) break;
            ++runEnd;
        }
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
    glUniform1i(su_.fogOn, env.fog ? 1 : 0);
    glUniform3f(su_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
    Vec3 sunDir(0, -1, 0), sunColor(0);
    if (sun_) {
        sunDir = glm::normalize(sun_->transform()->forward());
        sunColor = Rgb(sun_->color) * std::min(sun_->intensity, 1.5f);
    }
    glUniform3f(su_.sunDir, sunDir.x, sunDir.y, sunDir.z);
    glUniform3f(su_.sunColor, sunColor.x, sunColor.y, sunColor.z);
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
