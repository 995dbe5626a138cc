/*
 * Turns font outlines into signed-distance bitmaps on first use and packs them into a single atlas
 * shared by all fonts. GetGlyph is the centre: it looks in the font's cache, picks a substitute
 * for a missing character, renders the bitmap, has Place find room and marks the atlas dirty.
 * Metrics are kept at the base em size and rescaled to the requested size on each call. Fonts are
 * addressed by the index AddFont returns, and any other index throws from at().
 */
#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"

namespace engine::render {

// info points into data, so the bytes must stay put and unchanged for as long as the font is used.
// Holding each Face by unique_ptr keeps it at one address while fonts_ grows.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float baseScale = 1;  // font units to base pixels
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {}
FontAtlas::~FontAtlas() = default;

int FontAtlas::AddFont(const std::filesystem::path& ttf, std::string* error) {
    auto face = std::make_unique<Face>();
    std::ifstream in(ttf, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the font " + ttf.string();
        return -1;
    }
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        if (error) *error = "not a TrueType font: " + ttf.string();
        return -1;
    }
    face->baseScale = stbtt_ScaleForMappingEmToPixels(&face->info, kBasePixels);
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    fonts_.push_back(std::move(face));
    return static_cast<int>(fonts_.size()) - 1;
}

uint32_t FontAtlas::Resolve(const Face& f, uint32_t cp) const {
    // Newline and space pass even when the font has no glyph for them, so they never show as '?'.
    if (cp == '\n' || cp == ' ' || stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp)) != 0) return cp;
    return '?';
}

// Shelf packing: glyphs go left to right, and a row is as tall as its tallest glyph. At shelfX_ =
// 2030 a glyph 30 wide would end at 2060, past 2048, so a new row opens below. The one-pixel gaps
// keep filtered sampling from picking up a neighbour.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    if (shelfX_ + w > kAtlasSize) {
        shelfY_ += shelfH_ + 1;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const Glyph& FontAtlas::GetGlyph(int font, uint32_t codepoint) {
    Face& f = *fonts_.at(static_cast<size_t>(font));
    auto it = f.glyphs.find(codepoint);
    // The reference stays valid as more glyphs are added, because unordered_map does not move its
    // elements on a rehash.
    if (it != f.glyphs.end()) return it->second;
    uint32_t cp = Resolve(f, codepoint);
    if (cp != codepoint) {
        // Recurses once at most, since Resolve returns '?' for '?' even if the font lacks it. Both
        // code points then share the same atlas pixels.
        Glyph fallback = GetGlyph(font, cp);
        return f.glyphs[codepoint] = fallback;
    }

    Glyph g;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(cp), &adv, &lsb);
    g.advance = static_cast<float>(adv) * f.baseScale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The value changes by 128 / 5 = 25.6 per pixel, so it falls from 128 on the outline to 0 at 5
    // pixels outside, just where the padding ends. A character without an outline gives null and
    // keeps only its advance.
    unsigned char* sdf = stbtt_GetCodepointSDF(&f.info, f.baseScale, static_cast<int>(cp), kPadding, kOnEdge,
                                               static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
    if (sdf) {
        int x = 0, y = 0;
        if (Place(w, h, x, y)) {
            // Bitmap rows are w bytes apart, atlas rows kAtlasSize bytes, so each row is copied
            // separately.
            for (int row = 0; row < h; ++row)
                std::copy(sdf + row * w, sdf + (row + 1) * w, pixels_.begin() + (static_cast<size_t>(y + row) * kAtlasSize + x));
            g.inAtlas = true;
            g.x = x;
            g.y = y;
            g.w = w;
            g.h = h;
            g.xoff = static_cast<float>(xoff);
            g.yoff = static_cast<float>(yoff);
            dirty_ = true;
        } else if (!full_) {
            // Warns once for the atlas's lifetime. The glyph is still cached, without a bitmap, so
            // its advance works and it is not rendered again.
            full_ = true;
            Log::Warning("font atlas full: some characters are not drawn");
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    return f.glyphs[codepoint] = g;
}

float FontAtlas::Ascent(int font, float px) const {
    const Face& f = *fonts_.at(static_cast<size_t>(font));
    return static_cast<float>(f.ascent) * f.baseScale * px / kBasePixels;
}

float FontAtlas::LineHeight(int font, float px) const {
    const Face& f = *fonts_.at(static_cast<size_t>(font));
    // Descent is normally negative in font units, so subtracting it adds the part below the
    // baseline: 800 - (-200) + 90 = 1090 units.
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.baseScale * px / kBasePixels;
}

// Not const: measuring a new character also renders it and can mark the atlas dirty.
float FontAtlas::Advance(int font, uint32_t codepoint, float px) {
    return GetGlyph(font, codepoint).advance * px / kBasePixels;
}

float FontAtlas::Kerning(int font, uint32_t a, uint32_t b, float px) const {
    const Face& f = *fonts_.at(static_cast<size_t>(font));
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b))) *
           f.baseScale * px / kBasePixels;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an impossible lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips only the lead byte, so valid text after a broken sequence survives: E2 41 42
            // gives U+FFFD, 'A', 'B'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace engine::render
