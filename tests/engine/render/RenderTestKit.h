#pragma once
// Helpers for tests that draw: a renderer on an offscreen target, pixel reads, and the reason
// to skip when this machine can make no GL context.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/MathTypes.h"
#include "engine/render/RenderService.h"

namespace render_test {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // fx, fy: fractions of the width and height from the top-left corner.
    engine::Vec4 At(float fx, float fy) const {
        int x = std::clamp(static_cast<int>(fx * static_cast<float>(width)), 0, width - 1);
        int y = std::clamp(static_cast<int>(fy * static_cast<float>(height)), 0, height - 1);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

inline bool Near(engine::Vec4 px, engine::Color c, float tol = 2.5f / 255.0f) {
    return std::abs(px.x - c.r) <= tol && std::abs(px.y - c.g) <= tol && std::abs(px.z - c.b) <= tol;
}

inline ::testing::AssertionResult IsColour(engine::Vec4 px, engine::Color c, float tol = 2.5f / 255.0f) {
    if (Near(px, c, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << px.x << ", " << px.y << ", " << px.z << ") is not ("
                                         << c.r << ", " << c.g << ", " << c.b << ")";
}

// Adds a renderer drawing into a width x height offscreen target; null (and `why`) when no GL
// context can be made here.
inline engine::RenderService* AddRenderer(engine::World& world, int width, int height, std::string* why) {
    auto r = engine::RenderService::CreateOffscreen(width, height, why);
    return r ? world.AddService(std::move(r)) : nullptr;
}

inline Pixels Grab(engine::RenderService& r) {
    Pixels p;
    r.ReadPixels(p.rgba, p.width, p.height);
    return p;
}

}  // namespace render_test
