/*
 * Turns styled runs into glyphs with pen positions, and shrinks the text when it overflows its
 * box. LayoutText flattens the runs into one character list, cuts that into index ranges for
 * lines, then walks the ranges to align and place glyphs. FitsBox judges the result from its line
 * widths, height and split-word flag, and FitText repeats the layout at smaller sizes, down to a
 * lower limit at which the text may still overflow.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine::render {
namespace {

struct Char {
    uint32_t cp;
    int font;
    size_t run;
    float advance = 0;  // including kerning with the previous character of the line
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

TextBlock LayoutText(FontAtlas& atlas, const std::vector<StyledRun>& runs, const TextStyle& style, Vec2 box) {
    TextBlock block;
    std::vector<Char> chars;
    for (size_t r = 0; r < runs.size(); ++r) {
        int font = runs[r].bold ? style.boldFont : style.regularFont;
        for (uint32_t cp : DecodeUtf8(runs[r].text)) {
            if (cp == '\r') continue;
            chars.push_back({cp == '\t' ? ' ' : cp, font, r});
        }
    }
    const float px = style.px;
    block.px = px;
    block.lineHeight = atlas.LineHeight(style.regularFont, px) * style.lineSpacing;
    const float ascent = atlas.Ascent(style.regularFont, px);
    const float maxWidth = style.wrap && box.x > 0 ? box.x : -1;

    // Greedy word wrap into [begin, end) ranges.
    struct Line { size_t begin, end; float width; };
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastBreak = SIZE_MAX;  // index of the last space on the line
    float x = 0;
    auto widthOf = [&](size_t b, size_t e) {
        while (e > b && IsSpace(chars[e - 1].cp)) --e;  // trailing spaces take no room
        float w = 0;
        for (size_t k = b; k < e; ++k) w += chars[k].advance;
        return w;
    };
    auto measure = [&](size_t k) {
        Char& c = chars[k];
        c.advance = atlas.Advance(c.font, c.cp, px);
        // Kerning needs a left neighbour on the same line in the same font, so the result depends
        // on lineStart and goes stale when a break moves it.
        if (k > lineStart && chars[k - 1].font == c.font) c.advance += atlas.Kerning(c.font, chars[k - 1].cp, c.cp, px);
    };
    for (size_t k = 0; k < chars.size(); ++k) {
        if (chars[k].cp == '\n') {
            lines.push_back({lineStart, k, widthOf(lineStart, k)});
            lineStart = k + 1;
            lastBreak = SIZE_MAX;
            x = 0;
            continue;
        }
        measure(k);
        // Spaces may hang past the edge, since widthOf drops them. The k > lineStart test keeps a
        // glyph wider than the box from leaving an empty line before it.
        if (maxWidth > 0 && !IsSpace(chars[k].cp) && x + chars[k].advance > maxWidth && k > lineStart) {
            size_t breakAt = lastBreak != SIZE_MAX ? lastBreak + 1 : k;  // after the space, or mid-word
            if (lastBreak == SIZE_MAX) block.brokeWord = true;
            lines.push_back({lineStart, breakAt, widthOf(lineStart, breakAt)});
            lineStart = breakAt;
            lastBreak = SIZE_MAX;
            x = 0;
            // The characters carried over were measured for the old line, so measure them again
            // from the new start: when "ab cd" overflows at d, this covers c and d.
            for (size_t j = lineStart; j <= k; ++j) {
                measure(j);
                x += chars[j].advance;
            }
            continue;
        }
        if (IsSpace(chars[k].cp)) lastBreak = k;
        x += chars[k].advance;
    }
    // Runs even for empty text or after a final newline, so there is at least one line.
    lines.push_back({lineStart, chars.size(), widthOf(lineStart, chars.size())});

    block.height = block.lineHeight * static_cast<float>(lines.size());
    // A block taller than its box gets a negative top: 60 in 40 gives -10 for Middle and -20 for
    // Bottom.
    float top = style.v == VAlign::Top ? 0 : style.v == VAlign::Middle ? (box.y - block.height) * 0.5f : box.y - block.height;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        block.lineWidths.push_back(line.width);
        float left = style.h == HAlign::Left ? 0 : style.h == HAlign::Center ? (box.x - line.width) * 0.5f : box.x - line.width;
        // Extra line spacing is split above and below: a font line of 20 at spacing 1.5 makes 30,
        // which lowers the baseline by 5.
        float baseline = top + ascent + block.lineHeight * static_cast<float>(li) +
                         (block.lineHeight - atlas.LineHeight(style.regularFont, px)) * 0.5f;
        float pen = left;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            const float plain = atlas.Advance(c.font, c.cp, px);
            // Kerning is recovered from the stored advance and applied before the glyph, because
            // it belongs to the gap on this character's left.
            const float kern = k == line.begin ? 0.0f : c.advance - plain;
            pen += kern;
            if (!IsSpace(c.cp)) {
                const StyledRun& run = runs[c.run];
                block.glyphs.push_back({c.cp, c.font, {pen, baseline}, px, run.color, run.italic});
            }
            pen += plain;
        }
    }
    return block;
}

bool FitsBox(const TextBlock& block, Vec2 box) {
    if (block.brokeWord) return false;
    for (float w : block.lineWidths)
        if (w > box.x + 0.5f) return false;
    // One line always counts as fitting its height: a box shorter than a line is the author's
    // choice of size, not an overflow into the next widget.
    return block.lineWidths.size() <= 1 || block.height <= box.y + 0.5f;
}

TextBlock FitText(FontAtlas& atlas, const std::vector<StyledRun>& runs, const TextStyle& style, Vec2 box, float minScale) {
    TextBlock block = LayoutText(atlas, runs, style, box);
    if (FitsBox(block, box)) return block;
    // Binary search over the size: a handful of layouts, only for labels that overflow.
    float lo = style.px * minScale, hi = style.px;
    TextStyle s = style;
    s.px = lo;
    TextBlock best = LayoutText(atlas, runs, s, box);
    if (!FitsBox(best, box)) return best;
    // Throughout, `lo` fits and `hi` does not. Six halvings cut the range to 1/64: from 8 to 20
    // the first try is 14 and the final gap about 0.19.
    for (int i = 0; i < 6; ++i) {
        s.px = 0.5f * (lo + hi);
        TextBlock b = LayoutText(atlas, runs, s, box);
        if (FitsBox(b, box)) {
            lo = s.px;
            best = std::move(b);
        } else {
            hi = s.px;
        }
    }
    return best;
}

}  // namespace engine::render
