#pragma once
// Splits a label with colour markers into runs of one colour, without the tags.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
};

// Supported tags: <color=NAME|#rrggbb|#rrggbbaa> ... </color>, <b> ... </b>, <i> ... </i>, nested.
// Anything else that looks like a tag is kept as text. Colour names: red, green, blue, yellow,
// white, black, grey/gray, orange, cyan, magenta.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
