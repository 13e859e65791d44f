// TextLayout: a Text label's string placed in its rectangle as glyph quads that sample a FontAtlas.
//
// Screen space as the engine has it: pixels, y up. Lines break at "\n", and a line wider than the box
// breaks at its last space that fits (a single word wider than the box runs over it); each line is aligned on
// its own (left, centre, right) and the block of lines as a whole (upper, middle, lower). Baselines are
// the font's line height apart; the block reaches from the first line's ascent to the last one's descent.
// Characters the atlas lacks are drawn as its fallback glyph, so missing text shows.
#pragma once

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace device {

class FontAtlas;

struct GlyphQuad {
    // Where the glyph's box lands on screen, its padding included.
    platform::Rect screen;
    // The box in the atlas as texture coordinates: uvMin at the box's top-left, uvMax at its bottom-right.
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

struct LaidText {
    std::vector<GlyphQuad> quads;
    // Each line from its first pen position to its last advance and from its descent to its ascent, top
    // first.
    std::vector<platform::Rect> lines;
    // All lines together: the widest line's width, ascent of the first to descent of the last.
    platform::Rect block;
};

class TextLayout {
public:
    static LaidText Lay(const FontAtlas& atlas, std::string_view utf8, float fontSize,
                        platform::TextAlignment alignment, const platform::Rect& box);
};

} // namespace device
