/*
 * Places a UTF-8 text inside a box as one quad per visible glyph, along with the rectangles of its
 * lines and of the whole block. Lay decodes and splits the text, wraps it, then walks a pen along
 * each line from the top down. Wrapping measures in bake pixels, with the box's width converted to
 * match, while placing works in screen units with y up. The width measured for a line and the
 * pen's run over it must add up the same advances and kerning, or alignment would not match what
 * is drawn.
 */
#include "device/text/TextLayout.h"

#include "device/text/FontAtlas.h"
#include "device/text/Utf8.h"

#include <algorithm>
#include <string>

namespace device {
namespace {

using platform::TextAlignment;

enum class Horizontal { Left, Center, Right };
enum class Vertical { Upper, Middle, Lower };

Horizontal HorizontalOf(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return Horizontal::Left;
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        return Horizontal::Center;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return Horizontal::Right;
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new enumerator has no case.
    return Horizontal::Left;
}

Vertical VerticalOf(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return Vertical::Upper;
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
        return Vertical::Middle;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return Vertical::Lower;
    }
    return Vertical::Upper;
}

// Starts with one line, so empty text gives one empty line and a trailing newline adds another.
// Lay subtracts 1 from the line count and relies on it never being 0.
std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (const char32_t character : text) {
        if (character == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(character);
        }
    }
    return lines;
}

// The pen's run along a line in bake pixels: advances plus kerning between neighbours.
float LineWidth(const FontAtlas& atlas, const std::u32string& line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        width += atlas.GlyphFor(line[i]).advance;
        if (i + 1 < line.size()) {
            width += atlas.Kerning(line[i], line[i + 1]);
        }
    }
    return width;
}

// Breaks a line wider than `maxWidth` (bake pixels) at spaces, as many times as it needs; the space at
// a break goes. A word wider than the box keeps a line of its own and runs over it.
void WrapInto(const FontAtlas& atlas, const std::u32string& line, float maxWidth,
              std::vector<std::u32string>& out) {
    std::u32string current;
    bool started = false;
    std::size_t begin = 0;
    // Runs once more when `begin` equals the size, so a space at the end yields a last empty word.
    // With words 20 wide, spaces 5 and a limit of 50, "aa bb cc" grows to "aa bb" (45), finds "aa
    // bb cc" (70) too wide, puts out "aa bb" and goes on with "cc".
    while (begin <= line.size()) {
        const std::size_t end = std::min(line.find(U' ', begin), line.size());
        const std::u32string word = line.substr(begin, end - begin);
        std::u32string candidate = started ? current + U' ' + word : word;
        // `started` is false only for the first word, which therefore is accepted at any width and
        // never leaves an empty line before it. It also tells a leading space's empty word from no
        // word at all.
        if (started && LineWidth(atlas, candidate) > maxWidth) {
            out.push_back(current);
            candidate = word;
        }
        current = std::move(candidate);
        started = true;
        begin = end + 1;
    }
    out.push_back(current);
}

// Gives at least one line for each line it gets, in the same order, so blank lines survive.
std::vector<std::u32string> WrapLines(const FontAtlas& atlas, const std::vector<std::u32string>& lines,
                                      float maxWidth) {
    std::vector<std::u32string> wrapped;
    for (const std::u32string& line : lines) {
        // A box of no width is one the label has not been given: nothing to wrap to.
        if (maxWidth <= 0.0f || LineWidth(atlas, line) <= maxWidth) {
            wrapped.push_back(line);
        } else {
            WrapInto(atlas, line, maxWidth, wrapped);
        }
    }
    return wrapped;
}

float LineLeft(Horizontal horizontal, const platform::Rect& box, float width) {
    switch (horizontal) {
    case Horizontal::Left:
        return box.min.x;
    case Horizontal::Center:
        return box.Center().x - width * 0.5f;
    case Horizontal::Right:
        return box.Max().x - width;
    }
    return box.min.x;
}

// Returns the block's top edge, with y up. For a box from y 0 to 100 and a block 40 high: upper
// gives 100, middle 70, lower 40.
float BlockTop(Vertical vertical, const platform::Rect& box, float height) {
    switch (vertical) {
    case Vertical::Upper:
        return box.Max().y;
    case Vertical::Middle:
        return box.Center().y + height * 0.5f;
    case Vertical::Lower:
        return box.min.y + height;
    }
    return box.Max().y;
}

// With a bearing of -30 and a height of 40 at scale 0.5, the quad's top is 15 above the baseline
// and its bottom 5 below. `uvMin` belongs to the glyph's top-left corner, as the image runs down,
// whereas `screen.min` is the quad's bottom-left.
GlyphQuad QuadAt(const FontAtlas& atlas, const AtlasGlyph& glyph, glm::vec2 pen, float scale) {
    const glm::vec2 size =
        glm::vec2(static_cast<float>(glyph.width), static_cast<float>(glyph.height)) * scale;
    // The bearing runs down to the box's top; on screen y runs up.
    const glm::vec2 topLeft = pen + glm::vec2(glyph.bearing.x, -glyph.bearing.y) * scale;
    const glm::vec2 atlasSize(static_cast<float>(atlas.Width()), static_cast<float>(atlas.Height()));
    const glm::vec2 uvMin = glm::vec2(static_cast<float>(glyph.x), static_cast<float>(glyph.y)) / atlasSize;
    return GlyphQuad{
        .screen = {.min = {topLeft.x, topLeft.y - size.y}, .size = size},
        .uvMin = uvMin,
        .uvMax =
            uvMin + glm::vec2(static_cast<float>(glyph.width), static_cast<float>(glyph.height)) / atlasSize};
}

} // namespace

LaidText TextLayout::Lay(const FontAtlas& atlas, std::string_view utf8, float fontSize,
                         TextAlignment alignment, const platform::Rect& box) {
    // Screen units per bake pixel. Text of size 24 from a bake at 48 has scale 0.5, so a box 200
    // wide allows lines of about 400 bake pixels.
    const float scale = fontSize / atlas.BakeSize();
    // A hair of slack, so a line that fits its box exactly is not broken by rounding.
    const float maxWidth = box.size.x > 0.0f ? box.size.x / scale + 0.01f : 0.0f;
    const std::vector<std::u32string> lines = WrapLines(atlas, SplitLines(Utf8::Decode(utf8)), maxWidth);
    const float lineHeight = atlas.LineHeight() * scale;
    // The line gap counts between lines only, not after the last. With ascent 40, descent -10, gap
    // 4 and scale 1, three lines take 50 + 2 * 54 = 158.
    const float blockHeight =
        (atlas.Ascent() - atlas.Descent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    const float top = BlockTop(VerticalOf(alignment), box, blockHeight);

    LaidText laid;
    // Both start at the opposite edge of the box, so that the lines set the block's extent;
    // starting at 0 could stretch it to the origin.
    float left = box.Max().x;
    float right = box.min.x;
    float baseline = top - atlas.Ascent() * scale;
    for (const std::u32string& line : lines) {
        const float width = LineWidth(atlas, line) * scale;
        glm::vec2 pen(LineLeft(HorizontalOf(alignment), box, width), baseline);
        laid.lines.push_back({.min = {pen.x, baseline + atlas.Descent() * scale},
                              .size = {width, (atlas.Ascent() - atlas.Descent()) * scale}});
        left = std::min(left, pen.x);
        right = std::max(right, pen.x + width);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const AtlasGlyph& glyph = atlas.GlyphFor(line[i]);
            // A glyph without ink, such as a space, gets no quad but still moves the pen below.
            if (glyph.width > 0) {
                laid.quads.push_back(QuadAt(atlas, glyph, pen, scale));
            }
            pen.x += glyph.advance * scale;
            if (i + 1 < line.size()) {
                pen.x += atlas.Kerning(line[i], line[i + 1]) * scale;
            }
        }
        baseline -= lineHeight;
    }
    // The bottom equals the last baseline plus the scaled descent, so the block encloses the line
    // rectangles exactly from top to bottom.
    laid.block = {.min = {left, top - blockHeight}, .size = {right - left, blockHeight}};
    return laid;
}

} // namespace device
