#pragma once
// A text label. Colour markers "<color=red>...</color>" (a name or #rrggbb[aa]) and <b>, <i>
// stay in `text`; with richText on the renderer colours the runs (RichText.h) and hides the tags.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;            // canvas units (pixels at scale 1)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }
};

}  // namespace engine
