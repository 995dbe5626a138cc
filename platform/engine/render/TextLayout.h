#pragma once
// Internal: places the glyphs of a label in its box: word wrap at the box width, explicit line
// breaks, alignment of each line and of the block. Positions are pixels from the box's top-left
// corner, y down; lines that do not fit below the box still draw (overflow).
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

}  // namespace engine::render
