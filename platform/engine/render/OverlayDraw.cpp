/*
 * Draws the sniper-style lens mask with its reticle, and the layer of banners, ads, dialogs and
 * toasts, as flat shapes and text through a Painter2D. DrawOverlays only reads the layer: the
 * layer supplies boxes, remaining ad time and the clock, and this code turns them into pixels.
 * Later shapes cover earlier ones, so the order of the blocks is the stacking order: banners, ad,
 * dialog, toast. Sizes are worked out from the target's size at each call, and no state is kept
 * between calls.
 */
#include "engine/render/OverlayDraw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Overlays.h"
#include "engine/render/Painter2D.h"
#include "engine/render/ScopeOverlay.h"
#include "engine/render/TextLayout.h"

namespace engine::render {
namespace {

Box ToBox(const OverlayBox& b) { return {b.x, b.y, b.w, b.h}; }

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// A label shrinks to fit its box rather than wrap into its neighbour's.
void Label(Painter2D& p, const std::string& text, float px, Color c, const Box& box, HAlign h = HAlign::Center,
           VAlign v = VAlign::Middle, bool bold = false) {
    // Without a font the words are left out, while the boxes around them are still drawn.
    if (!p.hasFont()) return;
    TextStyle style;
    style.px = px;
    style.h = h;
    style.v = v;
    style.regularFont = p.regularFont();
    // A negative bold font means there is none, and the regular one takes its place.
    style.boldFont = p.boldFont() >= 0 ? p.boldFont() : p.regularFont();
    p.Text(FitText(p.atlas(), {StyledRun{text, c, bold, false}}, style, {box.w, box.h}), box);
}

}  // namespace

float LensRadius(const ScopeOverlay& scope, Vec2 size) { return std::max(1.0f, scope.radius * size.y); }

// Returns x, y, width and height. At 1280 x 720 with radius 0.4, r is 288 + 1 = 289 and the box is
// (351, 71, 578, 578).
Vec4 ScopeLensBox(const ScopeOverlay& scope, Vec2 size) {
    const float r = LensRadius(scope, size) + 1.0f;  // a pixel more for the mask's soft edge
    return {size.x * 0.5f - r, size.y * 0.5f - r, 2 * r, 2 * r};
}

void DrawScope(const ScopeOverlay& scope, Painter2D& p) {
    const Vec2 s = p.target();
    // Sizes are laid out for 720 lines; at 1080 lines k is 1.5.
    const float k = s.y / 720.0f;
    const Vec2 c = s * 0.5f;
    const float r = LensRadius(scope, s);
    p.OutsideCircle(c, r, scope.maskColor);
    // A soft dark rim just inside the edge.
    Color rim = WithAlpha(scope.maskColor, 0.55f);
    p.Ring(c, r - 10 * k, r, rim);

    const Color ret = scope.reticleColor;
    // Kept at one pixel or more, so the lines do not thin out on a small target.
    const float thin = std::max(1.0f, scope.lineWidth * k);
    const float thick = thin * 4;
    const float post = r * 0.55f;  // thick posts from here to the rim
    p.Rect({c.x - r, c.y - thin * 0.5f, 2 * r, thin}, ret);
    p.Rect({c.x - thin * 0.5f, c.y - r, thin, 2 * r}, ret);
    // Posts stand left, right and below; above the centre only the thin line runs. With r = 288
    // they start at 158.4 and are 129.6 long.
    p.Rect({c.x - r, c.y - thick * 0.5f, r - post, thick}, ret);
    p.Rect({c.x + post, c.y - thick * 0.5f, r - post, thick}, ret);
    p.Rect({c.x - thick * 0.5f, c.y + post, thick, r - post}, ret);
    if (scope.rangeMarks) {
        // Four marks at 0.1 to 0.4 of the radius end before the posts begin at 0.55. The second
        // and fourth are longer, to make counting easier.
        const float step = r * 0.1f, tick = 8 * k;
        for (int i = 1; i <= 4; ++i) {
            float d = step * static_cast<float>(i);
            float t = i % 2 == 0 ? tick * 1.6f : tick;
            p.Rect({c.x - t * 0.5f, c.y + d - thin * 0.5f, t, thin}, ret);      // drop marks below
            p.Rect({c.x + d - thin * 0.5f, c.y - t * 0.5f, thin, t}, ret);      // wind marks
            p.Rect({c.x - d - thin * 0.5f, c.y - t * 0.5f, thin, t}, ret);
        }
    }
}

void DrawOverlays(const OverlayLayer& layer, Painter2D& p) {
    const Vec2 s = p.target();
    const float k = OverlayLayer::UiScale(s);
    const Color white{1, 1, 1, 1};

    for (const auto& [id, b] : layer.banners()) {
        Box box = ToBox(OverlayLayer::BannerBox(b, s));
        p.Rect(box, Color{0.18f, 0.18f, 0.2f, 1});
        // Inset by 2 pixels on each side, so the darker box below shows as a border.
        p.Rect({box.x + 2, box.y + 2, box.w - 4, box.h - 4}, Color{0.93f, 0.93f, 0.9f, 1});
        std::string label = "Test Ad  " + b.source + " " + b.format;
        Label(p, label, std::min(22 * k, box.h * 0.4f), Color{0.2f, 0.2f, 0.25f, 1}, box);
    }

    if (const OverlayLayer::Ad* ad = layer.TopAd()) {
        // Opaque, so an ad hides the banners drawn before it.
        p.Rect({0, 0, s.x, s.y}, Color{0.08f, 0.09f, 0.13f, 1});
        p.Rect({0, s.y * 0.3f, s.x, s.y * 0.4f}, Color{0.13f, 0.16f, 0.24f, 1});
        Label(p, ad->content.title.empty() ? std::string("Advertisement") : ad->content.title, 44 * k, white,
              {0, s.y * 0.38f, s.x, 60 * k}, HAlign::Center, VAlign::Middle, true);
        std::string kind = ad->content.rewarded ? "Rewarded video" : "Interstitial";
        if (!ad->content.source.empty()) kind += "  \u00b7  " + ad->content.source;
        Label(p, kind, 24 * k, Color{0.75f, 0.8f, 0.9f, 1}, {0, s.y * 0.38f + 66 * k, s.x, 36 * k});

        double remaining = layer.AdRemaining();
        // Rounded up, so the count still reads 1 with 0.2 seconds left.
        int secs = static_cast<int>(std::ceil(remaining));
        std::string status = remaining > 0 ? (ad->content.rewarded ? "Reward in " : "Close in ") + std::to_string(secs) + " s"
                                           : (ad->content.rewarded ? "Reward earned" : "");
        // The status is empty for an interstitial whose time is up, and nothing is drawn then.
        if (!status.empty()) Label(p, status, 22 * k, white, {0, s.y - 90 * k, s.x, 32 * k});
        // Progress along the bottom edge.
        float f = ad->content.duration > 0 ? static_cast<float>(1.0 - remaining / ad->content.duration) : 1.0f;
        // With 7.5 of 30 seconds left, f is 0.75 and the bar covers three quarters of the width. A
        // duration of zero counts as finished, which avoids dividing by it.
        p.Rect({0, s.y - 8 * k, s.x * std::clamp(f, 0.0f, 1.0f), 8 * k}, Color{0.98f, 0.75f, 0.18f, 1});

        Box close = ToBox(OverlayLayer::AdCloseButton(s));
        // Until the layer shows the close button, the same spot holds a fainter shape with the
        // seconds left.
        if (layer.AdCloseShown()) {
            p.Ellipse(close.corners(), Color{1, 1, 1, 0.9f});
            Label(p, "\u2715", close.h * 0.5f, Color{0.1f, 0.1f, 0.12f, 1}, close);
        } else {
            p.Ellipse(close.corners(), Color{1, 1, 1, 0.35f}, 0.86f);
            Label(p, std::to_string(secs), close.h * 0.45f, white, close);
        }
    }

    if (const OverlayLayer::Dialog* d = layer.TopDialog()) {
        // Half transparent, so what lies below is dimmed but stays visible.
        p.Rect({0, 0, s.x, s.y}, Color{0, 0, 0, 0.5f});
        Box panel = ToBox(OverlayLayer::DialogPanel(s));
        p.RoundedRect(panel, 10 * k, Color{0.98f, 0.98f, 0.98f, 1});
        float pad = 24 * k;
        Label(p, d->content.title, 28 * k, Color{0.1f, 0.1f, 0.1f, 1}, {panel.x + pad, panel.y + pad, panel.w - 2 * pad, 36 * k},
              HAlign::Left, VAlign::Top, true);
        Label(p, d->content.message, 21 * k, Color{0.3f, 0.3f, 0.3f, 1},
              {panel.x + pad, panel.y + pad + 48 * k, panel.w - 2 * pad, panel.h - 140 * k}, HAlign::Left, VAlign::Top);
        Box button = ToBox(OverlayLayer::DialogButton(s));
        p.RoundedRect(button, 6 * k, Color{0.0f, 0.45f, 0.42f, 0.12f});
        Label(p, d->content.button, 22 * k, Color{0.0f, 0.45f, 0.42f, 1}, button, HAlign::Center, VAlign::Middle, true);
    }

    // Toasts show over everything, dialogs included.
    if (const OverlayLayer::Toast* t = layer.VisibleToast()) {
        float px = 22 * k;
        // The text is laid out twice. This pass wraps it at 70 percent of the width to find its
        // widest line, which sizes the box; the second centres the lines within that width.
        TextBlock block = p.Layout(t->text, px, white, {s.x * 0.7f, 0}, HAlign::Left, VAlign::Top, false, true);
        float tw = 0;
        for (float w : block.lineWidths) tw = std::max(tw, w);
        float pad = 18 * k;
        Box box{(s.x - tw) * 0.5f - pad, s.y * 0.8f - pad, tw + 2 * pad, block.height + 2 * pad};
        // Fade out over the last quarter second.
        float fade = static_cast<float>(std::clamp((t->start + t->seconds - layer.now()) / 0.25, 0.0, 1.0));
        // With 0.1 seconds left, fade is 0.1 / 0.25 = 0.4 and the background's alpha 0.88 * 0.4 =
        // 0.352. The text takes the same factor, so both vanish together.
        p.RoundedRect(box, box.h * 0.5f, Color{0.12f, 0.12f, 0.12f, 0.88f * fade});
        TextBlock centred = p.Layout(t->text, px, WithAlpha(white, fade), {tw, block.height}, HAlign::Center,
                                     VAlign::Top, false, true);
        p.Text(centred, Box{box.x + pad, box.y + pad, tw, block.height});
    }
}

}  // namespace engine::render
