#include "engine/render/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Where a ray from `p` (inside or on the unit square) along angle `deg` leaves the square.
Vec2 Exit(Vec2 p, float deg) {
    Vec2 d{std::cos(deg * math::kDeg2Rad), std::sin(deg * math::kDeg2Rad)};
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -p.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -p.y / d.y);
    return p + d * std::max(t, 0.0f);
}

// The sector of the square seen from `pivot` between angles `from` and `to` (degrees, either
// order), including the square's corners inside it.
std::vector<Vec2> Sector(Vec2 pivot, float from, float to) {
    float lo = std::min(from, to), hi = std::max(from, to);
    std::vector<float> angles{lo, hi};
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 c : corners) {
        Vec2 d = c - pivot;
        if (glm::dot(d, d) < 1e-10f) continue;
        float a = std::atan2(d.y, d.x) * math::kRad2Deg;
        for (float k = -720; k <= 720; k += 360)
            if (a + k > lo && a + k < hi) angles.push_back(a + k);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> out{pivot};
    for (float a : angles) out.push_back(Exit(pivot, a));
    return out;
}

}  // namespace

std::vector<Vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    const float f = std::clamp(amount, 0.0f, 1.0f);
    if (f <= 0) return {};
    origin = std::clamp(origin, 0, 3);
    switch (method) {
        case FillMethod::Horizontal: {
            float x0 = origin == 1 ? 1 - f : 0, x1 = origin == 1 ? 1 : f;
            return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
        }
        case FillMethod::Vertical: {
            float y0 = origin == 1 ? 1 - f : 0, y1 = origin == 1 ? 1 : f;
            return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
        }
        case FillMethod::Radial90: {
            // Corner pivot; the quarter inside the square starts at `a0` counter-clockwise.
            const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            const float a0[4] = {0, -90, 180, 90};
            float start = clockwise ? a0[origin] + 90 : a0[origin];
            return Sector(pivots[origin], start, start + (clockwise ? -90 : 90) * f);
        }
        case FillMethod::Radial180: {
            const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            const float a0[4] = {0, -90, 180, 90};
            float start = clockwise ? a0[origin] + 180 : a0[origin];
            return Sector(pivots[origin], start, start + (clockwise ? -180 : 180) * f);
        }
        case FillMethod::Radial360: {
            const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            float start = starts[origin];
            return Sector({0.5f, 0.5f}, start, start + (clockwise ? -360 : 360) * f);
        }
    }
    return {};
}

}  // namespace engine::render
