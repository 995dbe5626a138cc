#include "engine/render/WaterPass.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WaterSurface.h"

namespace engine::render {
namespace {

constexpr int kGrid = 96;  // quads per side: waves need vertices to move

// The same two waves as WaterSurface::HeightAt.
const char* kWaterVs = R"(
layout(location = 0) in vec2 aGrid;  // -0.5..0.5
uniform mat4 uViewProj;
uniform mat4 uModel;   // translation and the size in x and z
uniform float uTime;
uniform vec3 uWave;    // height, length, speed
out vec3 vWorld;
out vec3 vNormal;
out float vDepth;
float Height(vec2 p) {
    float k = 6.28318530718 / max(uWave.y, 0.01);
    float phase = k * uWave.z * uTime;
    return uWave.x * (0.6 * sin(k * (p.x * 0.8 + p.y * 0.6) - phase) +
                      0.4 * sin(k * 1.7 * (p.x * -0.3 + p.y * 0.95) - phase * 1.3));
}
void main() {
    vec4 world = uModel * vec4(aGrid.x, 0.0, aGrid.y, 1.0);
    float e = 0.25;
    float h = Height(world.xz);
    float hx = Height(world.xz + vec2(e, 0.0));
    float hz = Height(world.xz + vec2(0.0, e));
    world.y += h;
    vNormal = normalize(vec3(h - hx, e, h - hz));
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
    vDepth = gl_Position.w;
}
)";

const char* kWaterFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in float vDepth;
uniform vec3 uCamPos;
uniform vec4 uShallow;
uniform vec4 uDeep;
uniform vec2 uDepth;     // floor depth, clarity
uniform int uDepthTint;  // the camera has its depth textures
uniform vec3 uSun;       // direction the key light travels
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 view = normalize(vWorld - uCamPos);
    vec4 c = uShallow;
    if (uDepthTint == 1) {
        float through = uDepth.x / max(abs(view.y), 0.02);
        float t = 1.0 - exp(-through / max(uDepth.y, 0.01));
        c = mix(uShallow, uDeep, t);
    }
    vec3 n = normalize(vNormal);
    float fresnel = pow(1.0 - max(dot(-view, n), 0.0), 4.0);
    vec3 sky = vec3(0.75, 0.85, 0.95);
    vec3 rgb = mix(c.rgb, sky, fresnel * 0.5);
    vec3 halfway = normalize(-uSun - view);
    rgb += vec3(1.0) * pow(max(dot(n, halfway), 0.0), 90.0) * 0.6;
    float a = max(c.a, fresnel * 0.8);
    if (uFogOn == 1) {
        float f = clamp((vDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, a);
}
)";

}  // namespace

WaterPass::~WaterPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool WaterPass::Init(std::string* error) {
    if (!program_.Build(kWaterVs, kWaterFs, error)) return false;
    uViewProj_ = program_.Uniform("uViewProj");
    uModel_ = program_.Uniform("uModel");
    uTime_ = program_.Uniform("uTime");
    uWave_ = program_.Uniform("uWave");
    uCamPos_ = program_.Uniform("uCamPos");
    uShallow_ = program_.Uniform("uShallow");
    uDeep_ = program_.Uniform("uDeep");
    uDepth_ = program_.Uniform("uDepth");
    uDepthTint_ = program_.Uniform("uDepthTint");
    uSun_ = program_.Uniform("uSun");
    uFog_ = program_.Uniform("uFogOn");
    uFogColor_ = program_.Uniform("uFogColor");
    uFogRange_ = program_.Uniform("uFogRange");

    std::vector<float> verts;
    verts.reserve((kGrid + 1) * (kGrid + 1) * 2);
    for (int z = 0; z <= kGrid; ++z)
        for (int x = 0; x <= kGrid; ++x) {
            verts.push_back(static_cast<float>(x) / kGrid - 0.5f);
            verts.push_back(static_cast<float>(z) / kGrid - 0.5f);
        }
    std::vector<GLuint> idx;
    idx.reserve(kGrid * kGrid * 6);
    for (int z = 0; z < kGrid; ++z)
        for (int x = 0; x < kGrid; ++x) {
            GLuint a = static_cast<GLuint>(z * (kGrid + 1) + x), b = a + 1, c = a + kGrid + 1, d = c + 1;
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    indexCount_ = static_cast<GLsizei>(idx.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLuint)), idx.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

int WaterPass::Draw(const World& world, const Camera& cam, const Mat4& viewProj, const RenderEnvironment& env) {
    std::vector<WaterSurface*> surfaces = world.FindObjectsOfType<WaterSurface>();
    int drawn = 0;
    const WaterCamera* depth = cam.gameObject()->GetComponent<WaterCamera>();
    const bool tint = depth && depth->enabled() && depth->depthTexture;
    Vec3 sun{0.3f, -0.8f, 0.5f};
    std::vector<Light*> lights = Light::DrawnLights(world);
    if (!lights.empty()) sun = glm::normalize(lights.front()->transform()->forward());
    const Vec3 camPos = cam.transform()->position();
    for (WaterSurface* s : surfaces) {
        if (!s->enabled() || !(cam.cullingMask & Layers::Bit(s->gameObject()->layer()))) continue;
        if (drawn == 0) {
            program_.Use();
            glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
            glUniform1f(uTime_, static_cast<float>(world.time().time));
            glUniform3f(uCamPos_, camPos.x, camPos.y, camPos.z);
            glUniform1i(uDepthTint_, tint ? 1 : 0);
            glUniform3f(uSun_, sun.x, sun.y, sun.z);
            glUniform1i(uFog_, env.fog ? 1 : 0);
            glUniform3f(uFogColor_, env.fogColor.r, env.fogColor.g, env.fogColor.b);
            glUniform2f(uFogRange_, env.fogStartDistance, env.fogEndDistance);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glBindVertexArray(vao_);
        }
        const Vec3 p = s->transform()->position();
        Mat4 model(1.0f);
        model[0][0] = s->size.x;
        model[2][2] = s->size.y;
        model[3] = Vec4(p, 1.0f);
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, &model[0][0]);
        glUniform3f(uWave_, s->waveHeight, s->waveLength, s->waveSpeed);
        glUniform4f(uShallow_, s->shallowColor.r, s->shallowColor.g, s->shallowColor.b, s->shallowColor.a);
        glUniform4f(uDeep_, s->deepColor.r, s->deepColor.g, s->deepColor.b, s->deepColor.a);
        glUniform2f(uDepth_, s->floorDepth, s->clarity);
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        ++drawn;
    }
    if (drawn > 0) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }
    return drawn;
}

}  // namespace engine::render
