/*
 * Draws interface items in list order, images as filled shapes or textures and texts as fitted
 * glyph blocks. DrawInterface hands each item to an InterfaceDrawer, which turns the item's screen
 * corners into an origin and two unit axes, works out sizes in the widget's own space, and sends
 * the result to the Painter2D along those axes, so rotated widgets need no special case. Without
 * SNIPER_RENDER_UI the same entry point exists and draws nothing.
 */
#include "engine/render/UiDraw.h"

#ifdef SNIPER_RENDER_UI

#include <algorithm>
#include <cmath>

#include "engine/render/ImageFill.h"
#include "engine/render/Painter2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIService.h"

namespace engine::render {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A widget's frame on screen: bottom-left corner and unit axes along its width and up its height.
struct Frame {
    Vec2 origin, xAxis, yAxis;
    float w = 0, h = 0;
    Vec2 At(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    Vec2 AtUnit(Vec2 u) const { return At({u.x * w, u.y * h}); }
};

// Corners run bottom-left, top-left, top-right, bottom-right, so q[3] - q[0] spans the width and
// q[1] - q[0] the height. A side of zero length gets a default axis, which avoids dividing by
// zero.
Frame MakeFrame(const ScreenQuad& q) {
    Frame f;
    f.origin = q[0];
    Vec2 x = q[3] - q[0], y = q[1] - q[0];
    f.w = glm::length(x);
    f.h = glm::length(y);
    f.xAxis = f.w > 0 ? x / f.w : Vec2(1, 0);
    f.yAxis = f.h > 0 ? y / f.h : Vec2(0, -1);
    return f;
}

class InterfaceDrawer {
public:
    InterfaceDrawer(Painter2D& p, TextureCache& t) : p_(p), textures_(t) {}

    void DrawImage(const Image& img, const UIDrawItem& item) {
        Frame fr = MakeFrame(item.corners);
        if (fr.w <= 0 || fr.h <= 0) return;
        const Sprite* s = img.sprite.get();
        Color c = s ? Mul(item.color, s->color) : item.color;
        if (c.a <= 0) return;
        // Without pixels the cache is not asked and `tex` stays 0; aspect fitting and slicing are
        // then skipped too.
        const bool picture = s && s->shape == SpriteShape::Image && s->width > 0 && !s->pixels.empty();
        GLuint tex = picture ? textures_.Get(img.sprite, s->width, s->height, s->pixels.data(), TextureCache::Use::Interface) : 0;

        if (picture && img.preserveAspect && s->height > 0) {
            // Centre the largest box of the picture's aspect inside the widget.
            float aspect = static_cast<float>(s->width) / static_cast<float>(s->height);
            float w = fr.w, h = fr.h;
            if (w / h > aspect) w = h * aspect;
            else h = w / aspect;
            // Must precede the new w and h, since the offset uses the widget's full size. A square
            // picture in a 200 x 100 widget gets w = 100 and moves 50 along the width.
            fr.origin = fr.At({(fr.w - w) * 0.5f, (fr.h - h) * 0.5f});
            fr.w = w;
            fr.h = h;
        }

        if (img.type == ImageType::Sliced && picture && s->border != Vec4(0)) {
            DrawSliced(*s, fr, c, item.pixelsPerUnit, tex);
            return;
        }
        std::vector<Vec2> unit;
        if (img.type == ImageType::Filled) {
            unit = FillPolygon(img.fillMethod, img.fillOrigin, img.fillClockwise, img.clampedFill());
            if (unit.empty()) return;
        } else {
            unit = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        }
        std::vector<Vec2> pts, uv;
        for (Vec2 u : unit) pts.push_back(fr.AtUnit(u));
        const SpriteShape shape = s ? s->shape : SpriteShape::Rect;
        if (shape == SpriteShape::Circle) {
            // Maps 0..1 to -1..1 over the whole widget, so a partial fill cuts a piece out of the
            // full ellipse instead of drawing a smaller one.
            for (Vec2 u : unit) uv.push_back(u * 2.0f - Vec2(1));
            p_.ShapeFan(Painter2D::Shape::Ellipse, pts, uv, c);
        } else if (shape == SpriteShape::RoundedRect) {
            Vec2 half{fr.w * 0.5f, fr.h * 0.5f};
            // Pixel offsets from the centre, in the same unit as `half` and `r`, keep the corners
            // round on a stretched widget.
            for (Vec2 u : unit) uv.push_back(Vec2(u.x * fr.w, u.y * fr.h) - half);
            // The radius is a fraction of the shorter side, at most half: 0.25 on 200 x 80 gives
            // 20 pixels.
            float r = std::clamp(s->cornerRadius, 0.0f, 0.5f) * std::min(fr.w, fr.h);
            p_.ShapeFan(Painter2D::Shape::Rounded, pts, uv, c, Vec3(half.x, half.y, r));
        } else {
            uv = unit;  // textures are stored bottom row first: unit coordinates are texture ones
            p_.ShapeFan(Painter2D::Shape::Solid, pts, uv, c, Vec3(0), tex);
        }
    }

    void DrawText(const Text& text, const UIDrawItem& item) {
        if (!p_.hasFont() || text.text.empty() || item.color.a <= 0) return;
        const ScreenQuad& q = item.corners;
        // Text is laid out from the top-left corner with y down, so these axes start at q[1],
        // unlike those of MakeFrame.
        Vec2 x = q[2] - q[1], y = q[0] - q[1];
        float w = glm::length(x), h = glm::length(y);
        if (w <= 0 || h <= 0) return;
        Color base = item.color;
        // The widget's alpha is kept out of the base colour while parsing and multiplied into each
        // run afterwards, so it applies once, whatever colour the parser gave the run.
        const float alpha = base.a;
        base.a = 1;
        std::vector<StyledRun> runs;
        if (text.richText) {
            for (TextRun& r : ParseRichText(text.text, base)) {
                r.color.a *= alpha;
                runs.push_back({std::move(r.text), r.color, r.bold, r.italic});
            }
        } else {
            base.a = alpha;
            runs.push_back({text.text, base, false, false});
        }
        TextStyle style;
        style.px = static_cast<float>(text.fontSize) * item.pixelsPerUnit;
        style.lineSpacing = text.lineSpacing;
        int a = static_cast<int>(text.alignment);
        // Alignment counts along rows of three: 5 gives column 2, Right, and row 1, Middle.
        style.h = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
        style.v = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
        style.regularFont = p_.regularFont();
        style.boldFont = p_.boldFont() >= 0 ? p_.boldFont() : p_.regularFont();
        if (style.px <= 0) return;
        TextBlock block = FitText(p_.atlas(), runs, style, {w, h});
        p_.Text(block, q[1], x / w, y / h);
    }

private:
    void DrawSliced(const Sprite& s, const Frame& fr, Color c, float ppu, GLuint tex) {
        const float l = s.border.x, b = s.border.y, r = s.border.z, t = s.border.w;
        // Borders on screen, shrunk together when the widget is smaller than they are.
        float sl = l * ppu, sr = r * ppu, sb = b * ppu, st = t * ppu;
        // Both borders shrink by one factor so that they meet without overlapping: 30 + 30 in a
        // width of 40 becomes 20 + 20, which leaves no room for the middle column.
        if (sl + sr > fr.w) {
            float k = fr.w / (sl + sr);
            sl *= k;
            sr *= k;
        }
        if (sb + st > fr.h) {
            float k = fr.h / (sb + st);
            sb *= k;
            st *= k;
        }
        const float xs[4] = {0, sl, fr.w - sr, fr.w}, ys[4] = {0, sb, fr.h - st, fr.h};
        const float W = static_cast<float>(std::max(1, s.width)), H = static_cast<float>(std::max(1, s.height));
        // Texture cuts use the unscaled borders, in image pixels, so shrunken borders still show
        // their whole part of the picture.
        const float us[4] = {0, l / W, 1 - r / W, 1}, vs[4] = {0, b / H, 1 - t / H, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                Corners p = {fr.At({xs[i], ys[j]}), fr.At({xs[i], ys[j + 1]}), fr.At({xs[i + 1], ys[j + 1]}),
                             fr.At({xs[i + 1], ys[j]})};
                Corners uv = {Vec2{us[i], vs[j]}, Vec2{us[i], vs[j + 1]}, Vec2{us[i + 1], vs[j + 1]}, Vec2{us[i + 1], vs[j]}};
                p_.Quad(p, uv, c, tex);
            }
    }

    Painter2D& p_;
    TextureCache& textures_;
};

}  // namespace

// An item with both an image and a text draws only its image.
void DrawInterface(const std::vector<UIDrawItem>& items, Painter2D& painter, TextureCache& textures) {
    InterfaceDrawer d(painter, textures);
    for (const UIDrawItem& item : items) {
        if (item.image) d.DrawImage(*item.image, item);
        else if (item.text) d.DrawText(*item.text, item);
    }
}

}  // namespace engine::render

#else

namespace engine::render {
void DrawInterface(const std::vector<UIDrawItem>&, Painter2D&, TextureCache&) {}
}  // namespace engine::render

#endif
