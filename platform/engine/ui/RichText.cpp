/*
 * Splits marked-up text into runs of one colour and style. ParseRichText looks for tags, passes
 * the text before each to Emit and the tag to Tag, which sets the style for what follows. A tag
 * that is not accepted stays in the output as text. StripRichText uses the same scan, so both
 * agree on what a tag is.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

std::optional<Color> NamedColor(std::string_view n) {
    struct Entry { const char* name; Color c; };
    static const Entry table[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},    {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.647f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
    };
    // Names match exactly: "Red" is unknown, so its tag stays as text.
    for (const Entry& e : table)
        if (n == e.name) return e.c;
    return std::nullopt;
}

std::optional<Color> HexColor(std::string_view h) {
    // Six digits leave alpha at 1, eight set it. "#ff8000" gives 1, 128/255 (about 0.5) and 0.
    if (h.empty() || h[0] != '#' || (h.size() != 7 && h.size() != 9)) return std::nullopt;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < h.size(); i += 2, ++k) {
        int byte = 0;
        for (size_t j = i; j < i + 2; ++j) {
            int c = std::tolower(static_cast<unsigned char>(h[j]));
            int d = std::isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
            if (d < 0) return std::nullopt;
            byte = byte * 16 + d;
        }
        v[k] = byte / 255.0f;
    }
    return Color{v[0], v[1], v[2], v[3]};
}

struct Parser {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom and is not popped, so Emit can rely on back().
    std::vector<Color> colors;
    // Depths, not flags: after two b tags and one /b the text is still bold.
    int bold = 0, italic = 0;

    void Emit(std::string_view s) {
        if (s.empty()) return;
        Color c = colors.back();
        bool b = bold > 0, i = italic > 0;
        // Neighbouring pieces of equal style are joined, so tags that change nothing do not split
        // a run.
        if (!runs.empty() && runs.back().color == c && runs.back().bold == b && runs.back().italic == i)
            runs.back().text += s;
        else
            runs.push_back({std::string(s), c, b, i});
    }
    // Applies a tag; false when it is not one we know (it then stays as text).
    bool Tag(std::string_view tag) {
        if (tag == "b") return ++bold, true;
        if (tag == "/b") return bold = bold > 0 ? bold - 1 : 0, true;
        if (tag == "i") return ++italic, true;
        if (tag == "/i") return italic = italic > 0 ? italic - 1 : 0, true;
        if (tag == "/color") {
            if (colors.size() > 1) colors.pop_back();
            return true;
        }
        if (tag.substr(0, 6) == "color=") {
            std::string_view v = tag.substr(6);
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            std::optional<Color> c = v.starts_with("#") ? HexColor(v) : NamedColor(v);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        return false;
    }
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    Parser p;
    p.colors.push_back(base);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        size_t close = text.find('>', i);
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i + 1, close - i - 1);
        // The text before a tag must be emitted in the old style, before it is known whether the
        // tag is valid. The copy undoes that, and with start unmoved the text is emitted later,
        // together with the rejected tag.
        Parser saved = p;
        p.Emit(text.substr(start, i - start));
        if (p.Tag(tag)) {
            start = close + 1;
            i = close;
        } else {
            p = std::move(saved);  // not a tag: keep scanning, the text stays
        }
    }
    p.Emit(text.substr(start));
    return p.runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, Color{})) out += r.text;
    return out;
}

}  // namespace engine
