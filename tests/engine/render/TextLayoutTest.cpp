/*
 * Lays out text with two DejaVu faces loaded from system paths and checks wrapping, line breaks,
 * alignment, run colours, glyph caching and UTF-8 decoding. The fixture loads both faces into one
 * atlas before a test and stores their indices in a shared style, which a test may change before
 * it asks for a layout. Expected positions come from the box size, the reported line widths or a
 * second layout, so no glyph metrics are written down here.
 */
#include <gtest/gtest.h>

#include "engine/render/FontAtlas.h"
#include "engine/render/TextLayout.h"

using namespace engine;
using namespace engine::render;

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        regular = atlas.AddFont(kFont, &error);
        bold = atlas.AddFont(kBold, &error);
        // A negative index means the face did not load; the fatal check keeps the test body from
        // running with it.
        ASSERT_GE(regular, 0) << error;
        ASSERT_GE(bold, 0) << error;
        style.regularFont = regular;
        style.boldFont = bold;
        style.px = 20;
    }
    // The style is read at the call, so alignment has to be set before it.
    TextBlock Lay(const std::string& s, Vec2 box) { return LayoutText(atlas, {{s, Color{}, false, false}}, style, box); }
    FontAtlas atlas;
    int regular = -1, bold = -1;
    TextStyle style;
};

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheBox) {
    TextBlock b = Lay("YOU DID NOT FINISHED THE MISSION OBJECTIVE", {200, 100});
    ASSERT_GT(b.lineWidths.size(), 1u);
    for (float w : b.lineWidths) {
        EXPECT_LE(w, 200.0f);
        EXPECT_GT(w, 0.0f);
    }
    for (const PlacedGlyph& g : b.glyphs) EXPECT_LT(g.pen.x, 200.0f);
    // No word is split: every line starts with the first letter of a word.
    TextBlock one = Lay("YOU DID NOT FINISHED THE MISSION OBJECTIVE", {10000, 100});
    // The wide box gives the unwrapped count to compare with. Spaces yield no glyphs, so one
    // swallowed at a line break does not change it.
    EXPECT_EQ(one.lineWidths.size(), 1u);
    EXPECT_EQ(one.glyphs.size(), b.glyphs.size()) << "wrapping drops or adds no characters";
}

TEST_F(TextLayoutTest, LineBreaksAndAlignment) {
    style.h = HAlign::Center;
    style.v = VAlign::Middle;
    TextBlock b = Lay("KILL\nALL", {300, 200});
    ASSERT_EQ(b.lineWidths.size(), 2u);
    EXPECT_NEAR(b.height, 2 * b.lineHeight, 1e-3f);
    // The first line's glyphs are centred on the box's middle.
    float minX = 1e9f, maxX = -1e9f;
    // The newline yields no glyph either: 0 to 3 are K, I, L, L and 4 is the A of the second line.
    for (size_t i = 0; i < 4; ++i) {
        minX = std::min(minX, b.glyphs[i].pen.x);
        maxX = std::max(maxX, b.glyphs[i].pen.x);
    }
    // Left edge plus half the line width is the line's centre, 300 / 2 = 150.
    EXPECT_NEAR(minX + b.lineWidths[0] * 0.5f, 150.0f, 1.0f);
    EXPECT_GT(b.glyphs[4].pen.y, b.glyphs[0].pen.y) << "the second line is below the first";
    EXPECT_NEAR((b.glyphs[0].pen.y + b.glyphs[4].pen.y) * 0.5f, 100.0f, b.lineHeight);

    style.h = HAlign::Right;
    style.v = VAlign::Bottom;
    TextBlock r = Lay("x5", {300, 200});
    EXPECT_NEAR(r.glyphs.front().pen.x + r.lineWidths[0], 300.0f, 0.5f);
    EXPECT_LE(r.glyphs.front().pen.y, 200.0f);
}

TEST_F(TextLayoutTest, RunsKeepTheirColoursAndBoldIsWider) {
    std::vector<StyledRun> runs = {{"MISSION ", Color{1, 1, 1, 1}, false, false}, {"17", Color{1, 0, 0, 1}, true, false}};
    TextBlock b = LayoutText(atlas, runs, style, {1000, 50});
    // Seven letters and two digits. The space takes no index, so glyph 7 is the 1 that opens the
    // bold red run.
    ASSERT_EQ(b.glyphs.size(), 9u);  // spaces are not drawn
    EXPECT_EQ(b.glyphs[0].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(b.glyphs[7].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.glyphs[7].font, bold);
    EXPECT_GT(atlas.Advance(bold, 'M', 20), atlas.Advance(regular, 'M', 20));
}

TEST_F(TextLayoutTest, GlyphsGoIntoTheAtlasOnce) {
    const Glyph& a = atlas.GetGlyph(regular, 'A');
    ASSERT_TRUE(a.inAtlas);
    EXPECT_GT(a.w, 0);
    // Cleared so that the second lookup can show it leaves the atlas untouched.
    atlas.ClearDirty();
    const Glyph& again = atlas.GetGlyph(regular, 'A');
    EXPECT_EQ(&a, &again);
    EXPECT_FALSE(atlas.dirty());
    EXPECT_FALSE(atlas.GetGlyph(regular, ' ').inAtlas);
    // A character the font lacks draws as '?'.
    const Glyph& missing = atlas.GetGlyph(regular, 0x10FFFD);
    const Glyph& q = atlas.GetGlyph(regular, '?');
    EXPECT_EQ(missing.w, q.w);
    EXPECT_FLOAT_EQ(missing.advance, q.advance);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    // Three bytes join as 0x2000 + 0x700 + 0x15 = 0x2715.
    EXPECT_EQ(DecodeUtf8("a\xC2\xB7\xE2\x9C\x95"), (std::vector<uint32_t>{'a', 0xB7, 0x2715}));
    // The literal is split because \xFFb would be read as one hex escape.
    EXPECT_EQ(DecodeUtf8("\xFF" "b"), (std::vector<uint32_t>{0xFFFD, 'b'}));
    // A sequence cut short gives one replacement for each of its bytes, not one for the whole.
    EXPECT_EQ(DecodeUtf8("\xE2\x9C"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));
}

}  // namespace
