/*
 * Draws water surfaces as flat grids that the vertex shader lifts into moving waves, blended over
 * what is already drawn. Init builds a full and a simple shader program and one vertex buffer with
 * index ranges of falling density; it must succeed before Draw. SetDetail only picks a range and a
 * program, so it can be called between draws without rebuilding anything. Draw sets the state
 * shared by the surfaces once, then each surface's size, waves and colours.
 */
#include "engine/render/WaterPass.h"

#include <cstdint>
#include <string>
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

// The tint follows the length of the sight line through the water. Looking straight down through
// depth 4 with clarity 4 gives t = 1 - exp(-1), about 0.63 of the way to the deep colour; a
// flatter view lengthens the path, up to 50 times the depth because abs(view.y) is held at 0.02 or
// more. Fog is mixed in last so that it also covers the sky reflection and sun glint.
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
#ifdef SIMPLE_WATER
    vec3 rgb = c.rgb;
    float a = c.a;
#else
    vec3 n = normalize(vNormal);
    float fresnel = pow(1.0 - max(dot(-view, n), 0.0), 4.0);
    vec3 sky = vec3(0.75, 0.85, 0.95);
    vec3 rgb = mix(c.rgb, sky, fresnel * 0.5);
    vec3 halfway = normalize(-uSun - view);
    rgb += vec3(1.0) * pow(max(dot(n, halfway), 0.0), 90.0) * 0.6;
    float a = max(c.a, fresnel * 0.8);
#endif
    if (uFogOn == 1) {
        float f = clamp((vDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, a);
}
)";

}  // namespace

WaterPass::~WaterPass() {
    // A zero name means Init never made the object. Deleting needs the GL context to be current.
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
}

bool WaterPass::Program::Build(bool simple, std::string* error) {
    // The define has to come before the source for its #ifdef to see it. The simple variant does
    // not use uSun, so that location can be -1, which glUniform calls ignore.
    const std::string fs = std::string(simple ? "#define SIMPLE_WATER 1\n" : "") + kWaterFs;
    if (!gl.Build(kWaterVs, fs.c_str(), error)) return false;
    uViewProj = gl.Uniform("uViewProj");
    uModel = gl.Uniform("uModel");
    uTime = gl.Uniform("uTime");
    uWave = gl.Uniform("uWave");
    uCamPos = gl.Uniform("uCamPos");
    uShallow = gl.Uniform("uShallow");
    uDeep = gl.Uniform("uDeep");
    uDepth = gl.Uniform("uDepth");
    uDepthTint = gl.Uniform("uDepthTint");
    uSun = gl.Uniform("uSun");
    uFog = gl.Uniform("uFogOn");
    uFogColor = gl.Uniform("uFogColor");
    uFogRange = gl.Uniform("uFogRange");
    return true;
}

void WaterPass::SetDetail(int grid, bool simple) {
    // Level 0 draws the full grid, level 1 half and level 2 a quarter of the cells per side.
    level_ = grid >= kGrid ? 0 : grid >= kGrid / 2 ? 1 : 2;
    simpleShading_ = simple;
}

bool WaterPass::Init(std::string* error) {
    if (!full_.Build(false, error) || !simple_.Build(true, error)) return false;

    std::vector<float> verts;
    verts.reserve((kGrid + 1) * (kGrid + 1) * 2);
    for (int z = 0; z <= kGrid; ++z)
        for (int x = 0; x <= kGrid; ++x) {
            // Centred on zero, so scaling by the surface's size spreads it evenly around its
            // position.
            verts.push_back(static_cast<float>(x) / kGrid - 0.5f);
            verts.push_back(static_cast<float>(z) / kGrid - 0.5f);
        }
    std::vector<GLuint> idx;
    for (int level = 0; level < kGridLevels; ++level) {
        // Levels share the vertices, and the step doubles with each one. kGrid must be a multiple
        // of the largest step, or the last cells would index past the edge.
        const int step = 1 << level;
        levelFirst_[level] = static_cast<GLsizei>(idx.size());
        for (int z = 0; z < kGrid; z += step)
            for (int x = 0; x < kGrid; x += step) {
                // A row holds kGrid + 1 vertices. If kGrid were 4, step 2 would give the first
                // cell a = 0, b = 2, c = 10, d = 12.
                GLuint a = static_cast<GLuint>(z * (kGrid + 1) + x), b = a + static_cast<GLuint>(step),
                       c = a + static_cast<GLuint>(step * (kGrid + 1)), d = c + static_cast<GLuint>(step);
                idx.insert(idx.end(), {a, c, b, b, c, d});
            }
        levelCount_[level] = static_cast<GLsizei>(idx.size()) - levelFirst_[level];
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    // The bound vertex array records this binding, which is why Draw only has to bind vao_.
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
    const Program& prog = simpleShading_ ? simple_ : full_;
    for (WaterSurface* s : surfaces) {
        if (!s->enabled() || !(cam.cullingMask & Layers::Bit(s->gameObject()->layer()))) continue;
        // State is set at the first visible surface, so a view without water changes none. Use
        // comes first because uniforms go to the current program.
        if (drawn == 0) {
            prog.gl.Use();
            glUniformMatrix4fv(prog.uViewProj, 1, GL_FALSE, &viewProj[0][0]);
            glUniform1f(prog.uTime, static_cast<float>(world.time().time));
            glUniform3f(prog.uCamPos, camPos.x, camPos.y, camPos.z);
            glUniform1i(prog.uDepthTint, tint ? 1 : 0);
            glUniform3f(prog.uSun, sun.x, sun.y, sun.z);
            glUniform1i(prog.uFog, env.fog ? 1 : 0);
            glUniform3f(prog.uFogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
            glUniform2f(prog.uFogRange, env.fogStartDistance, env.fogEndDistance);
            glEnable(GL_BLEND);
            // A source factor of GL_ONE for alpha keeps an opaque target opaque: 0.5 over 1 gives
            // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            // Nearer geometry still hides the water, but the water writes no depth and so does not
            // hide what is drawn later.
            glDepthMask(GL_FALSE);
            glBindVertexArray(vao_);
        }
        // Only position and size are used: rotation has no effect, and size.y runs along z.
        const Vec3 p = s->transform()->position();
        Mat4 model(1.0f);
        model[0][0] = s->size.x;
        model[2][2] = s->size.y;
        model[3] = Vec4(p, 1.0f);
        glUniformMatrix4fv(prog.uModel, 1, GL_FALSE, &model[0][0]);
        glUniform3f(prog.uWave, s->waveHeight, s->waveLength, s->waveSpeed);
        glUniform4f(prog.uShallow, s->shallowColor.r, s->shallowColor.g, s->shallowColor.b, s->shallowColor.a);
        glUniform4f(prog.uDeep, s->deepColor.r, s->deepColor.g, s->deepColor.b, s->deepColor.a);
        glUniform2f(prog.uDepth, s->floorDepth, s->clarity);
        // levelFirst_ counts indices, while GL wants a byte offset into the element buffer.
        glDrawElements(GL_TRIANGLES, levelCount_[level_], GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(levelFirst_[level_]) * sizeof(GLuint)));
        ++drawn;
    }
    // What follows gets depth writes on, blending off and culling on; the depth test stays enabled
    // and vao_ stays bound.
    if (drawn > 0) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }
    return drawn;
}

}  // namespace engine::render
