#pragma once
// Internal: places the glyphs of a label in its box: word wrap at the box width, explicit line
// breaks, alignment of each line and of the block. Positions are pixels from the box's top-left
// corner, y down; lines that do not fit below the box still draw (overflow). FitText shrinks a
// label until it fits.
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/FontAtlas.h"

namespace engine::render {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct StyledRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct PlacedGlyph {
    uint32_t codepoint = 0;
    int font = 0;
    Vec2 pen{0, 0};  // on the baseline
    float px = 0;    // em size
    Color color;
    bool italic = false;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    float lineHeight = 0;
    float height = 0;  // of all lines
    float px = 0;      // the em size the block was laid out at
    bool brokeWord = false;  // a word (a number) had to be split across lines
};

struct TextStyle {
    float px = 14;
    float lineSpacing = 1;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
    bool wrap = true;
    int regularFont = 0;
    int boldFont = 0;
};

TextBlock LayoutText(FontAtlas& atlas, const std::vector<StyledRun>& runs, const TextStyle& style, Vec2 box);

// True when `block` sits inside `box`: no line wider, no more lines than fit, no word split.
bool FitsBox(const TextBlock& block, Vec2 box);

// Labels fit their boxes: laid out at the style's size when that fits, else at the largest
// smaller size (down to `minScale` of it) at which it does, so a caption never spills into its
// neighbour and a number is never split across lines.
TextBlock FitText(FontAtlas& atlas, const std::vector<StyledRun>& runs, const TextStyle& style, Vec2 box,
                  float minScale = 0.4f);

}  // namespace engine::render
