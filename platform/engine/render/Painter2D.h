#pragma once
// Internal: batched 2D drawing in screen pixels (top-left origin, y down) for the interface, the
// scope and the platform overlays: rectangles and quads (solid or textured), rounded rectangles,
// ellipses and rings with smooth edges, the outside of a circle, and text from the font atlas.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextLayout.h"

namespace engine::render {

class TextureCache;

// Corners in order bottom-left, top-left, top-right, bottom-right (as the interface gives them).
using Corners = std::array<Vec2, 4>;

struct Box {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, pixels
    Corners corners() const { return {Vec2{x, y + h}, Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class Painter2D {
public:
    Painter2D(TextureCache& textures, FontAtlas& atlas) : textures_(textures), atlas_(atlas) {}
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    bool Init(std::string* error);
    void Begin(Vec2 target);
    void End();  // draws everything queued since Begin
    Vec2 target() const { return target_; }

    void Rect(const Box& b, Color c);
    // uv per corner; texture 0 draws solid.
    void Quad(const Corners& p, const Corners& uv, Color c, GLuint texture = 0);
    // A polygon drawn as a fan around its first point (any polygon star-shaped about it).
    //   Solid: uv are texture coordinates (texture 0: plain colour).
    //   Ellipse: uv in the ellipse's -1..1 space.   Rounded: uv in pixels from the rectangle's
    //   centre, params = half width, half height, corner radius.
    enum class Shape { Solid, Ellipse, Rounded };
    void ShapeFan(Shape shape, const std::vector<Vec2>& p, const std::vector<Vec2>& uv, Color c, Vec3 params = Vec3(0),
                  GLuint texture = 0);
    void RoundedRect(const Corners& p, Vec2 size, float radius, Color c);
    void RoundedRect(const Box& b, float radius, Color c) { RoundedRect(b.corners(), {b.w, b.h}, radius, c); }
    // Ellipse filling the quad; ring: innerFraction of the radius left open.
    void Ellipse(const Corners& p, Color c, float innerFraction = 0);
    // Everything outside the circle, over the whole target.
    void OutsideCircle(Vec2 centre, float radius, Color c);
    // The band between two circles, smooth on both edges.
    void Ring(Vec2 centre, float innerRadius, float outerRadius, Color c);

    // Text in a box (pixels, top-left origin), possibly rotated: `origin` is the box's top-left
    // corner, `xAxis`/`yAxis` unit vectors along its top edge and down its left edge.
    void Text(const TextBlock& block, Vec2 origin, Vec2 xAxis, Vec2 yAxis);
    void Text(const TextBlock& block, const Box& b) { Text(block, {b.x, b.y}, {1, 0}, {0, 1}); }
    TextBlock Layout(const std::string& text, float px, Color c, Vec2 box, HAlign h = HAlign::Left,
                     VAlign v = VAlign::Top, bool bold = false, bool wrap = true);
    FontAtlas& atlas() { return atlas_; }
    int regularFont() const { return regularFont_; }
    int boldFont() const { return boldFont_; }
    bool hasFont() const { return regularFont_ >= 0; }
    void SetFonts(int regular, int bold) { regularFont_ = regular; boldFont_ = bold; }

    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float mode, p1, p2, p3;
    };
    struct Command {
        GLuint texture;
        int mode;  // Mode
        size_t first, count;
    };
    enum Mode { kTextured = 0, kSdf = 1, kEllipse = 2, kOutside = 3, kRounded = 4, kPlain = 5 };
    static constexpr int kModes = 6;
    struct Program {
        GlProgram gl;
        GLint target = -1, texture = -1, edge = -1;
        bool ready = false;  // its uniforms set in this End
    };
    // A band between two circles as triangles; uv = (point - centre) / uvRadius.
    void Band(Vec2 centre, float inner, float outer, float uvRadius, Color c, float mode, float p1);
    void Push(GLuint texture, const Vertex* v, size_t n);
    Vertex MakeVertex(Vec2 p, Vec2 uv, Color c, float mode, float p1 = 0, float p2 = 0, float p3 = 0) const;
    GLuint AtlasTexture();

    TextureCache& textures_;
    FontAtlas& atlas_;
    Program programs_[kModes];
    GLuint vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    Vec2 target_{1, 1};
    int regularFont_ = -1, boldFont_ = -1;
    int drawCalls_ = 0;
};

}  // namespace engine::render
