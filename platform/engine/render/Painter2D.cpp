/*
 * Turns shapes and text into triangles in one vertex list and draws them in batches, in the order
 * they were queued. Init builds the programs and the vertex layout and has to succeed first; then
 * each frame runs Begin, the drawing calls and End. The drawing calls build vertices whose uv and
 * parameters tell the fragment shader where a smooth edge lies, and Push groups them by texture
 * and shader mode. End uploads the atlas if it changed, then the vertices, and issues one draw
 * call per batch.
 */
#include "engine/render/Painter2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/TextureCache.h"

namespace engine::render {
namespace {

// Maps pixels with y down to clip space with y up: on a 1280x720 target (0, 0) becomes (-1, 1) and
// (1280, 720) becomes (1, -1).
const char* kVs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uTarget;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPosition.x / uTarget.x * 2.0 - 1.0, 1.0 - aPosition.y / uTarget.y * 2.0, 0.0, 1.0);
}
)";

// One program per mode (MODE is defined before this source): software GL runs every branch of a
// shader for every pixel, so one shader with all the modes made each plain pixel pay for text,
// textures and shapes.
const char* kFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uTexture;
uniform float uSdfEdge;
out vec4 fragColor;
float Disc(float r) {
    float w = max(fwidth(r), 1e-5);
    return clamp((1.0 - r) / w + 0.5, 0.0, 1.0);
}
void main() {
    vec4 c = vColor;
#if MODE == 0
    c *= texture(uTexture, vUv);
#elif MODE == 1
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d), 1e-4);
    c.a *= clamp((d - uSdfEdge) / w + 0.5, 0.0, 1.0);
#elif MODE == 2
    float r = length(vUv);
    float a = Disc(r);
    if (vParams.y > 0.0) a *= 1.0 - Disc(r / vParams.y);
    c.a *= a;
#elif MODE == 3
    c.a *= 1.0 - Disc(length(vUv));
#elif MODE == 4
    vec2 q = abs(vUv) - vParams.yz + vec2(vParams.w);
    float sd = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.w;
    c.a *= clamp(0.5 - sd, 0.0, 1.0);
#endif
    fragColor = c;
}
)";

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Handles still at zero were never created and are skipped. Otherwise the GL context that owns
// them must be current here.
Painter2D::~Painter2D() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
}

bool Painter2D::Init(std::string* error) {
    for (int mode = 0; mode < kModes; ++mode) {
        Program& p = programs_[mode];
        // The mode number picks the branch compiled in, so these numbers must match the Mode enum.
        // Mode 5 (kPlain) matches no branch and outputs the vertex colour unchanged.
        const std::string fs = "#define MODE " + std::to_string(mode) + "\n" + kFs;
        if (!p.gl.Build(kVs, fs.c_str(), error)) return false;
        p.target = p.gl.Uniform("uTarget");
        p.texture = p.gl.Uniform("uTexture");
        p.edge = p.gl.Uniform("uSdfEdge");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized: the bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    // Reads four floats in a row starting at mode, so mode, p1, p2 and p3 must stay adjacent in
    // Vertex. In the shader p1 is vParams.y, p2 is vParams.z and p3 is vParams.w.
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
    return true;
}

void Painter2D::Begin(Vec2 target) {
    // At least one pixel each way, because the vertex shader divides by this size.
    target_ = {std::max(target.x, 1.0f), std::max(target.y, 1.0f)};
    vertices_.clear();
    commands_.clear();
    drawCalls_ = 0;
}

GLuint Painter2D::AtlasTexture() {
    // Created on the first text drawn, with the atlas as it is then; glyphs added later are sent
    // by End.
    if (!atlasTexture_) {
        glGenTextures(1, &atlasTexture_);
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Atlas rows are one byte per pixel with no padding, while GL by default expects rows to
        // start on 4-byte boundaries.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas_.pixels());
        atlas_.ClearDirty();
    }
    return atlasTexture_;
}

void Painter2D::End() {
    // Returns before touching any GL state. A changed atlas stays marked dirty and is uploaded by
    // a later End that has something to draw.
    if (commands_.empty()) return;
    if (atlasTexture_ && atlas_.dirty()) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels());
        atlas_.ClearDirty();
    }
    glViewport(0, 0, static_cast<GLsizei>(target_.x), static_cast<GLsizei>(target_.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage: half-transparent
    // paint over an opaque pixel gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 +
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The target size may differ from the last End, so each program gets its uniforms again on its
    // first use here.
    for (Program& p : programs_) p.ready = false;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int used = -1;
    for (const Command& c : commands_) {
        if (c.mode != used) {
            Program& p = programs_[c.mode];
            p.gl.Use();
            if (!p.ready) {
                glUniform2f(p.target, target_.x, target_.y);
                glUniform1i(p.texture, 0);
                // Scaled to 0..1 because the shader reads the atlas byte as a normalized red
                // value.
                glUniform1f(p.edge, static_cast<float>(FontAtlas::kOnEdge) / 255.0f);
                p.ready = true;
            }
            used = c.mode;
        }
        glBindTexture(GL_TEXTURE_2D, c.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // Only blending is turned back off. Depth testing and culling stay disabled, so later 3D
    // drawing has to enable what it needs.
    glDisable(GL_BLEND);
    // A second End without new shapes draws nothing, while drawCalls_ keeps its count until the
    // next Begin.
    vertices_.clear();
    commands_.clear();
}

Painter2D::Vertex Painter2D::MakeVertex(Vec2 p, Vec2 uv, Color c, float mode, float p1, float p2, float p3) const {
    return {p.x, p.y, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), mode, p1, p2, p3};
}

void Painter2D::Push(GLuint texture, const Vertex* v, size_t n) {
    // Shapes that sample nothing join whatever batch is open; a batch draws one mode.
    if (texture == 0) texture = commands_.empty() ? textures_.White() : commands_.back().texture;
    // Takes whole triangles only; one or two leftover vertices are dropped. Batches are extended
    // only at the end of the list, never reordered, so later shapes still cover earlier ones.
    for (size_t i = 0; i + 3 <= n; i += 3) {
        // The clamp keeps the mode a valid index into programs_ when End looks it up.
        const int mode = std::clamp(static_cast<int>(std::lround(v[i].mode)), 0, kModes - 1);
        if (commands_.empty() || commands_.back().texture != texture || commands_.back().mode != mode)
            commands_.push_back({texture, mode, vertices_.size(), 0});
        vertices_.insert(vertices_.end(), v + i, v + i + 3);
        commands_.back().count += 3;
    }
}

void Painter2D::Rect(const Box& b, Color c) {
    Quad(b.corners(), {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}}, c, 0);
}

void Painter2D::Quad(const Corners& p, const Corners& uv, Color c, GLuint texture) {
    if (c.a <= 0) return;
    const float mode = texture ? kTextured : kPlain;
    // Two triangles sharing the diagonal from corner 0 (bottom-left) to corner 2 (top-right).
    Vertex v[6] = {MakeVertex(p[0], uv[0], c, mode), MakeVertex(p[1], uv[1], c, mode), MakeVertex(p[2], uv[2], c, mode),
                   MakeVertex(p[0], uv[0], c, mode), MakeVertex(p[2], uv[2], c, mode), MakeVertex(p[3], uv[3], c, mode)};
    Push(texture, v, 6);
}

void Painter2D::ShapeFan(Shape shape, const std::vector<Vec2>& p, const std::vector<Vec2>& uv, Color c, Vec3 params,
                         GLuint texture) {
    // Needs one uv for each point; a mismatch or fewer than three points draws nothing.
    if (c.a <= 0 || p.size() < 3 || uv.size() != p.size()) return;
    float mode = shape == Shape::Solid ? (texture ? kTextured : kPlain) : shape == Shape::Ellipse ? kEllipse : kRounded;
    GLuint tex = shape == Shape::Solid ? texture : 0;
    std::vector<Vertex> v;
    v.reserve((p.size() - 2) * 3);
    // Triangles (0, i, i + 1): five points give three triangles, nine vertices.
    for (size_t i = 1; i + 1 < p.size(); ++i)
        for (size_t k : {size_t{0}, i, i + 1}) v.push_back(MakeVertex(p[k], uv[k], c, mode, params.x, params.y, params.z));
    Push(tex, v.data(), v.size());
}

void Painter2D::RoundedRect(const Corners& p, Vec2 size, float radius, Color c) {
    if (c.a <= 0) return;
    Vec2 h = size * 0.5f;
    // At most half the shorter side, so opposite corners can't overlap: a 100x40 box with radius
    // 30 gets 20.
    float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    // uv: pixels from the centre, y up (bottom-left corner first).
    Corners uv = {Vec2{-h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}, Vec2{h.x, -h.y}};
    Vertex v[6];
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    // The shader works out a signed distance in pixels from uv and the half size. In that 100x40
    // box the middle of the right edge, uv (50, 0), gives q = (20, 0) and distance 20 - 20 = 0,
    // which is half coverage. This holds only if `size` matches the real pixel size of the
    // corners, rotated or not.
    for (int i = 0; i < 6; ++i) v[i] = MakeVertex(p[idx[i]], uv[idx[i]], c, kRounded, h.x, h.y, r);
    Push(0, v, 6);
}

void Painter2D::Ellipse(const Corners& p, Color c, float innerFraction) {
    if (c.a <= 0) return;
    // Puts the rim at uv length 1 whatever the quad's shape. The shader fades over about one pixel
    // there, using how fast that length changes between pixels.
    Corners uv = {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}};
    Vertex v[6];
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) v[i] = MakeVertex(p[idx[i]], uv[idx[i]], c, kEllipse, innerFraction);
    Push(0, v, 6);
}

void Painter2D::Band(Vec2 centre, float inner, float outer, float uvRadius, Color c, float mode, float p1) {
    if (c.a <= 0 || outer <= inner || uvRadius <= 0) return;
    // Enough segments that the polygon stays within a tenth of a pixel of the circle.
    const int n = std::clamp(static_cast<int>(outer * 0.4f), 24, 192);
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>(n) * 6);
    auto point = [&](int i, float r) {
        float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 p = centre + Vec2(std::cos(a), std::sin(a)) * r;
        // Dividing by uvRadius puts length 1 on the true circle even when the band reaches past
        // it, which leaves room for the fade.
        return MakeVertex(p, (p - centre) / uvRadius, c, mode, p1);
    };
    for (int i = 0; i < n; ++i) {
        Vertex a0 = point(i, inner), a1 = point(i + 1, inner), b0 = point(i, outer), b1 = point(i + 1, outer);
        for (const Vertex& x : {a0, b0, b1, a0, b1, a1}) v.push_back(x);
    }
    Push(0, v.data(), v.size());
}

void Painter2D::OutsideCircle(Vec2 centre, float radius, Color c) {
    if (c.a <= 0 || radius <= 0) return;
    // A smooth edge in a thin band; plain colour from there to the circle's bounding square
    // (short triangles: software GL bins long thin ones into many tiles), then rectangles.
    const float edge = 1.5f;
    const float outer = radius + edge;
    // In kOutside mode alpha goes from 0 inside the radius to full beyond it, so by the band's
    // outer rim it meets the plain colour.
    Band(centre, std::max(0.0f, radius - edge), outer, radius, c, kOutside, 0);
    // A multiple of 8 puts a segment end on each diagonal: 100 segments become 96, and segment 12
    // ends at 45 degrees. Otherwise a triangle would cut across the square's corner.
    const int n = std::clamp(static_cast<int>(outer * 0.4f), 24, 192) / 8 * 8;  // square corners on segment ends
    std::vector<Vertex> v;
    v.reserve(static_cast<size_t>(n) * 6 + 24);
    // Stretches a unit direction until its larger component reaches `outer`, which lands on the
    // square: (0.6, 0.8) with outer 100 becomes (75, 100).
    auto exitPoint = [&](Vec2 d) { return centre + d * (outer / std::max(std::abs(d.x), std::abs(d.y))); };
    for (int i = 0; i < n; ++i) {
        float a0 = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(n);
        float a1 = 2.0f * math::kPi * static_cast<float>(i + 1) / static_cast<float>(n);
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        Vertex p0 = MakeVertex(centre + d0 * outer, {0, 0}, c, kPlain), p1 = MakeVertex(centre + d1 * outer, {0, 0}, c, kPlain);
        Vertex q0 = MakeVertex(exitPoint(d0), {0, 0}, c, kPlain), q1 = MakeVertex(exitPoint(d1), {0, 0}, c, kPlain);
        for (const Vertex& x : {p0, q0, q1, p0, q1, p1}) v.push_back(x);
    }
    Push(0, v.data(), v.size());
    const float x0 = centre.x - outer, x1 = centre.x + outer, y0 = centre.y - outer, y1 = centre.y + outer;
    const float W = target_.x, H = target_.y;
    // Top and bottom strips take the full width, and the side strips only the height between them.
    // They don't overlap, so a translucent colour isn't blended twice.
    if (y0 > 0) Rect({0, 0, W, y0}, c);
    if (y1 < H) Rect({0, y1, W, H - y1}, c);
    if (x0 > 0) Rect({0, std::max(0.0f, y0), x0, std::min(H, y1) - std::max(0.0f, y0)}, c);
    if (x1 < W) Rect({x1, std::max(0.0f, y0), W - x1, std::min(H, y1) - std::max(0.0f, y0)}, c);
}

void Painter2D::Ring(Vec2 centre, float innerRadius, float outerRadius, Color c) {
    // Also guards the division by outerRadius below.
    if (outerRadius <= 0) return;
    // Half a pixel of slack on both sides for the smooth edges.
    Band(centre, std::max(0.0f, innerRadius - 1), outerRadius + 1, outerRadius, c, kEllipse, innerRadius / outerRadius);
}

TextBlock Painter2D::Layout(const std::string& text, float px, Color c, Vec2 box, HAlign h, VAlign v, bool bold,
                            bool wrap) {
    // Without a regular font the block is empty, and Text draws nothing for it.
    if (!hasFont()) return {};
    TextStyle style;
    style.px = px;
    style.h = h;
    style.v = v;
    style.wrap = wrap;
    style.regularFont = regularFont_;
    // Bold text falls back to the regular font when no bold one is set.
    style.boldFont = boldFont_ >= 0 ? boldFont_ : regularFont_;
    return LayoutText(atlas_, {StyledRun{text, c, bold, false}}, style, box);
}

void Painter2D::Text(const TextBlock& block, Vec2 origin, Vec2 xAxis, Vec2 yAxis) {
    if (block.glyphs.empty()) return;
    const GLuint tex = AtlasTexture();
    const float inv = 1.0f / FontAtlas::kAtlasSize;
    std::vector<Vertex> v;
    v.reserve(block.glyphs.size() * 6);
    for (const PlacedGlyph& pg : block.glyphs) {
        if (pg.color.a <= 0) continue;
        const Glyph& g = atlas_.GetGlyph(pg.font, pg.codepoint);
        // A glyph without an atlas image gets no quad. The others keep their places, since each
        // carries its own pen position.
        if (!g.inAtlas) continue;
        // Glyph metrics are stored at the atlas's base pixel size, so offsets and sizes are scaled
        // to the size wanted here.
        const float s = pg.px / FontAtlas::kBasePixels;
        float x0 = pg.pen.x + g.xoff * s, y0 = pg.pen.y + g.yoff * s;
        float x1 = x0 + static_cast<float>(g.w) * s, y1 = y0 + static_cast<float>(g.h) * s;
        const float shear = pg.italic ? 0.2f : 0.0f;
        auto at = [&](float x, float y) {
            // Slants around the baseline: a point 20 pixels above it moves 4 pixels right, one on
            // it stays put, and one below moves left. It comes before the axes are applied, so
            // rotated text slants along its own line.
            x += (pg.pen.y - y) * shear;
            return origin + xAxis * x + yAxis * y;
        };
        Vec2 p[4] = {at(x0, y1), at(x0, y0), at(x1, y0), at(x1, y1)};
        Vec2 uv[4] = {{g.x * inv, (g.y + g.h) * inv}, {g.x * inv, g.y * inv}, {(g.x + g.w) * inv, g.y * inv},
                      {(g.x + g.w) * inv, (g.y + g.h) * inv}};
        for (int k : {0, 1, 2, 0, 2, 3}) v.push_back(MakeVertex(p[k], uv[k], pg.color, kSdf));
    }
    Push(tex, v.data(), v.size());
}

}  // namespace engine::render
