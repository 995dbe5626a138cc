/*
 * Holds the GLSL for drawing meshes and builds it in variants, one for each combination of feature
 * bits in use. A mask of bits becomes a block of #define lines put before both shader sources, so
 * an unneeded feature costs nothing per vertex or fragment. Init compiles a few representative
 * variants up front; Get returns a variant by its mask and compiles it on first request. Both go
 * through Build, which links the program, looks up its uniforms and stores it in the table under
 * the mask. Compiling needs a current GL context, so Init and Get do too.
 */
#include "engine/render/MeshShader.h"

#include "engine/core/Log.h"

namespace engine::render {
namespace {

// Lighting is per vertex: directional lights on flat faces are exact that way, and software GL
// spends its time per fragment. The sun's share is kept apart when it is shadowed, so the
// fragment shader can take it away. Fog and the patches' fade are affine in view depth, so the
// vertex shader computes them and the fragment shader only clamps.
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
layout(location = 9) in vec4 iParams;  // x rim light, z ground detail, w detail scale
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;  // world to shadow-map texture space
uniform vec3 uCameraPos;
uniform vec4 uUvTransform;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[3];
uniform vec3 uLightColor[3];
uniform float uShadowOffset;
uniform vec2 uFogRange;  // start, end
out vec4 vLit;  // colour times light (plus emission when untextured), alpha
#ifdef SHADOWED
out vec3 vSunLit;  // colour times the sun's light
out vec3 vShadowPos;
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vEmission;
#endif
#ifdef FOG
out float vFog;
#endif
#ifdef DETAIL
out vec4 vGround;  // patch coordinates, fade, strength
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 color = iColor * aColor;
#if defined(UNLIT) || defined(ADDITIVE)
    vLit = color;
#ifdef TEXTURED
    vEmission = vec3(0.0);
#endif
#else
    // Inverse-transpose of a rotation-and-scale matrix without computing an inverse.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vec3 n = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-12))));
    vec3 light = uAmbient;
    int first = 0;
#ifdef SHADOWED
    vSunLit = color.rgb * uLightColor[0] * max(dot(n, -uLightDir[0]), 0.0);
    first = 1;
    // Offset along the normal against shadow acne on faces turned from the sun.
    vShadowPos = (uLightViewProj * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
#endif
    for (int i = first; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    if (iParams.x > 0.0) {
        // A rim of light where the surface turns away from the eye: figures read against the ground.
        float r = 1.0 - max(dot(n, normalize(uCameraPos - world.xyz)), 0.0);
        light += vec3(1.0, 0.96, 0.88) * (iParams.x * r * r * 1.6);
    }
#ifdef TEXTURED
    vLit = vec4(color.rgb * light, color.a);
    vEmission = iEmission.rgb;
#else
    vLit = vec4(color.rgb * light + iEmission.rgb, color.a);
#endif
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    gl_Position = uViewProj * world;
    // A perspective projection puts the view depth in w.
#ifdef FOG
    vFog = (uFogRange.y - gl_Position.w) / max(uFogRange.y - uFogRange.x, 1e-4);
#endif
#ifdef DETAIL
    vGround = vec4(world.xz / max(iParams.w, 0.01), 1.0 - gl_Position.w / 120.0, iParams.z);
#endif
}
)";

// Combines the interpolated light with texture, shadow, ground patches, tone curve and fog, in
// that order. Fog comes after the tone curve, so uFogColor reaches the screen exactly as set. The
// factor is 1 where fog starts and 0 where it ends: with a range of 50 to 150, a fragment at depth
// 100 gets 0.5, half its own colour and half fog. Additive fragments are scaled towards black
// instead, because mixing in the fog colour would add it to what is behind them. Inputs here must
// match the vertex outputs under the same defines, or linking fails.
const char* kMeshFs = R"(
in vec4 vLit;
#ifdef SHADOWED
in vec3 vSunLit;
in vec3 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadowRect;  // the part of the map drawn: x0, y0, x1, y1
uniform vec2 uShadowFade;  // per unit of map: 1 / the width of the fade at its sides
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vEmission;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
#ifdef DETAIL
in vec4 vGround;
uniform sampler2D uNoise;
#endif
uniform float uExposure;
out vec4 fragColor;
#ifdef SHADOWED
float Shadow() {
    vec3 p = vShadowPos;
    // One filtered tap (a 2x2 compare): software GL pays for every tap on every pixel.
    float s = texture(uShadowMap, p);
    // Fade out towards the border of the part drawn, so its end is not a line on the ground;
    // beyond its far side nothing is shadowed.
    vec2 e = min(p.xy - uShadowRect.xy, uShadowRect.zw - p.xy) * uShadowFade;
    float inside = clamp(min(e.x, e.y), 0.0, 1.0) * step(p.z, 1.0);
    return 1.0 - inside * (1.0 - s);
}
#endif
vec3 Filmic(vec3 x) {
    // A fitted ACES curve: keeps midtones, rolls highlights off instead of clipping them.
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
#ifdef TEXTURED
    vec4 tex = texture(uTexture, vUv);
#else
    vec4 tex = vec4(1.0);
#endif
#ifdef FOG
    float fog = clamp(vFog, 0.0, 1.0);
#else
    float fog = 1.0;
#endif
#ifdef ADDITIVE
    fragColor = vec4(vLit.rgb * tex.rgb * fog, vLit.a * tex.a);
#else
#ifdef SHADOWED
    vec3 rgb = tex.rgb * (vLit.rgb + vSunLit * Shadow());
#else
    vec3 rgb = tex.rgb * vLit.rgb;
#endif
#ifdef TEXTURED
    rgb += vEmission;
#endif
#ifdef DETAIL
    // Ground patches at two sizes (a tiling noise texture), fading out with distance.
    float n = texture(uNoise, vGround.xy * (1.0 / 64.0)).r * 0.6 + texture(uNoise, vGround.xy * (0.23 / 64.0) + 0.27).r * 0.4;
    rgb *= 1.0 + vGround.w * (n * 2.0 - 1.0) * clamp(vGround.z, 0.0, 1.0);
#endif
#ifdef TONE
    rgb = Filmic(rgb * uExposure);
#endif
#ifdef FOG
    rgb = mix(uFogColor, rgb, fog);
#endif
    fragColor = vec4(rgb, vLit.a * tex.a);
#endif
}
)";

// The names must match the #ifdef tests in both shaders: a misspelt one still compiles and just
// leaves the feature out. Mask 0 gives an empty string, the plain lit mesh with fog and tone curve
// off.
std::string Defines(uint8_t f) {
    std::string d;
    if (f & kMeshShadowed) d += "#define SHADOWED\n";
    if (f & kMeshTextured) d += "#define TEXTURED\n";
    if (f & kMeshDetail) d += "#define DETAIL\n";
    if (f & kMeshAdditive) d += "#define ADDITIVE\n";
    if (f & kMeshUnlit) d += "#define UNLIT\n";
    if (f & kMeshFog) d += "#define FOG\n";
    if (f & kMeshTone) d += "#define TONE\n";
    return d;
}

}  // namespace

// Compiles the plain variant, the opaque one with the most features and a textured additive one,
// so a driver that rejects the shader code is noticed at startup. The chain stops at the first
// failure, and error then holds that variant's log. Other combinations wait for Get, whose first
// call for each includes the compile time.
bool MeshPrograms::Init(std::string* error) {
    const uint8_t fullest = kMeshShadowed | kMeshTextured | kMeshDetail | kMeshFog | kMeshTone;
    return Build(0, error) && Build(fullest, error) && Build(kMeshAdditive | kMeshTextured | kMeshFog, error);
}

// Stores the variant only once it has linked, so a failure leaves the table as it was. The mask is
// used as an index without a check; Get tests the range before calling.
bool MeshPrograms::Build(uint8_t features, std::string* error) {
    auto v = std::make_unique<Variant>();
    const std::string defines = Defines(features);
    if (!v->program.Build((defines + kMeshVs).c_str(), (defines + kMeshFs).c_str(), error)) return false;
    auto u = [&](const char* n) { return v->program.Uniform(n); };
    // Filled by position, so the order has to follow the fields of the uniform struct. A uniform
    // that this variant does not use gets location -1, which glUniform calls silently ignore, so
    // the same setup code can serve all variants. For the light arrays the location is that of
    // element 0.
    v->u = {u("uViewProj"), u("uLightViewProj"), u("uCameraPos"), u("uUvTransform"), u("uTexture"), u("uNoise"),
            u("uAmbient"), u("uLightCount"), u("uLightDir"), u("uLightColor"), u("uShadowOffset"), u("uShadowMap"),
            u("uShadowRect"), u("uShadowFade"),
            u("uExposure"), u("uFogColor"), u("uFogRange")};
    variants_[features] = std::move(v);
    return true;
}

MeshPrograms::Variant* MeshPrograms::Get(uint8_t features) {
    // The range test comes first because failed_ is indexed with the same value. Null means this
    // variant cannot be drawn, so callers have to check for it.
    if (features >= kMeshVariantCount || failed_[features]) return nullptr;
    if (!variants_[features]) {
        std::string why;
        if (!Build(features, &why)) {
            // Remembered so that a broken variant is compiled and logged once, not again on every
            // later request. Failures inside Init are not recorded here.
            failed_[features] = true;
            Log::Error("mesh shader for features " + std::to_string(features) + " does not build: " + why);
            return nullptr;
        }
    }
    // The table keeps ownership; the caller must not delete the pointer.
    return variants_[features].get();
}

}  // namespace engine::render
