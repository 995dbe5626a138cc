/*
 * Checks the shape that FillPolygon returns for a fill method, origin, direction and amount by
 * comparing its area and centroid with worked values. Measure reduces the polygon to those two
 * numbers, so the tests depend neither on how many points come back nor on which corner comes
 * first. The parameterised test takes its rows from the table at the end, and a second test covers
 * amounts outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ImageFill.h"

using engine::FillMethod;
using engine::Vec2;
using engine::render::FillPolygon;

namespace {

// Area and centroid of the fan around the first point.
struct FanShape {
    float area = 0;
    Vec2 centroid{0, 0};
};

// Splits the polygon into triangles that share p[0] and weights their centroids by area. The
// absolute value makes the winding irrelevant, but it also means overlapping triangles add up
// instead of cancelling. With fewer than three points the loop does not run and the result is area
// 0 at (0, 0).
FanShape Measure(const std::vector<Vec2>& p) {
    FanShape s;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        Vec2 a = p[0], b = p[i], c = p[i + 1];
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        s.area += area;
        s.centroid += (a + b + c) / 3.0f * area;
    }
    // A polygon without area keeps the zero centroid; dividing here would give NaN.
    if (s.area > 0) s.centroid /= s.area;
    return s;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Area alone cannot tell the left half from the right one, so a row needs both expectations.
    // The eighth from the top is the triangle (0.5, 0.5), (0.5, 1), (1, 1): area 0.125, centroid
    // (2/3, 5/6).
    float area;      // of the unit square
    Vec2 centroid;   // where the shown part sits
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FillCase; without
// it a failure prints raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }


class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShowsTheRightPart) {
    const FillCase& c = GetParam();
    FanShape s = Measure(FillPolygon(c.method, c.origin, c.clockwise, c.amount));
    EXPECT_NEAR(s.area, c.area, 1e-4f);
    EXPECT_NEAR(s.centroid.x, c.centroid.x, 1e-3f);
    EXPECT_NEAR(s.centroid.y, c.centroid.y, 1e-3f);
}

// Centroids: half of the square 0.25/0.75; the triangle (0,0),(0.5,0),(0.5,0.5) has its centroid
// at (1/3, 1/6); the bottom-left quadrant at (0.25, 0.25).
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {0.875f, 0.5f}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.25f}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.75f}},
        FillCase{"Radial360QuarterClockwise", FillMethod::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
        FillCase{"Radial360QuarterCounter", FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}},
        FillCase{"Radial360EighthFromTop", FillMethod::Radial360, 2, true, 0.125f, 0.125f, {0.5f + 1.0f / 6, 1 - 1.0f / 6}},
        FillCase{"Radial360Full", FillMethod::Radial360, 3, true, 1.0f, 1.0f, {0.5f, 0.5f}},
        FillCase{"Radial180HalfFromBottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        FillCase{"Radial180HalfFromLeftCounter", FillMethod::Radial180, 1, false, 0.5f, 0.5f, {0.5f, 0.25f}},
        FillCase{"Radial90HalfBottomLeft", FillMethod::Radial90, 0, true, 0.5f, 0.5f, {1.0f / 3, 2.0f / 3}},
        FillCase{"Radial90FullTopRight", FillMethod::Radial90, 2, false, 1.0f, 1.0f, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageFillLimits, NothingAtZeroAndClampedAboveOne) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                         FillMethod::Radial360}) {
        // Zero and negative amounts must give no points at all, not a polygon that has collapsed
        // to a line.
        EXPECT_TRUE(FillPolygon(m, 0, true, 0.0f).empty());
        EXPECT_TRUE(FillPolygon(m, 0, true, -1.0f).empty());
        EXPECT_NEAR(Measure(FillPolygon(m, 0, true, 3.0f)).area, 1.0f, 1e-4f);
    }
}

}  // namespace
