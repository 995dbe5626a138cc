#pragma once
// Internal: signed-distance glyphs of TrueType fonts (stb_truetype) packed into one 8-bit atlas
// on demand, and the font metrics text layout needs. CPU only: the painter uploads the atlas
// when it changed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

struct Glyph {
    bool inAtlas = false;   // false: nothing to draw (a space, or the atlas is full)
    int x = 0, y = 0, w = 0, h = 0;  // atlas pixels
    float xoff = 0, yoff = 0;        // bitmap corner relative to the pen on the baseline, base pixels
    float advance = 0;               // base pixels
};

class FontAtlas {
public:
    static constexpr int kAtlasSize = 2048;
    static constexpr float kBasePixels = 40.0f;  // em size the distance fields are made at
    static constexpr int kPadding = 5;
    static constexpr uint8_t kOnEdge = 128;      // distance value on the outline

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The index of the loaded font, or -1 (with `error`) when the file cannot be used.
    int AddFont(const std::filesystem::path& ttf, std::string* error);
    int fontCount() const { return static_cast<int>(fonts_.size()); }

    // Glyphs fall back to '?' when the font lacks them.
    const Glyph& GetGlyph(int font, uint32_t codepoint);
    // Metrics in pixels for an em of `px` pixels.
    float Ascent(int font, float px) const;
    float LineHeight(int font, float px) const;  // ascent - descent + line gap
    float Advance(int font, uint32_t codepoint, float px);
    float Kerning(int font, uint32_t a, uint32_t b, float px) const;

    const uint8_t* pixels() const { return pixels_.data(); }
    // True when glyphs were added since the last ClearDirty().
    bool dirty() const { return dirty_; }
    void ClearDirty() { dirty_ = false; }

private:
    struct Face;
    uint32_t Resolve(const Face& f, uint32_t codepoint) const;
    bool Place(int w, int h, int& x, int& y);

    std::vector<std::unique_ptr<Face>> fonts_;
    std::vector<uint8_t> pixels_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    bool full_ = false;
    bool dirty_ = true;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

}  // namespace engine::render
