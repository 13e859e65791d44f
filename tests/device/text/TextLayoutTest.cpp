/*
 * Lays out text with a real baked font and checks the resulting quads, lines and block. The
 * fixture bakes printable ASCII once for the suite, and Lay() passes that atlas to TextLayout with
 * a default box of no size at the origin. Expected widths and heights come from the atlas's own
 * metrics, scaled by text size over bake size, so the numbers follow the font. On screen y grows
 * upwards, so a box's top is Max().y and later lines have a smaller y.
 */
#include "device/text/TextLayout.h"
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using device::CharacterSet;
using device::FontAtlas;
using device::FontAtlasSettings;
using device::GlyphQuad;
using device::LaidText;
using device::TextLayout;
using platform::Rect;
using platform::TextAlignment;

namespace {

// Layout adds up scaled floats, so positions are compared within a thousandth of a unit instead of
// exactly.
constexpr float kTolerance = 1e-3f;

class TextLayoutTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<char32_t> characters;
        // The range takes in the space and '?', the glyph that stands in for characters outside
        // it.
        for (char32_t c = 0x20; c <= 0x7E; ++c) {
            characters.push_back(c);
        }
        atlas_ = FontAtlas::Bake(HEMLINE_UI_FONT, characters, FontAtlasSettings{}, error_);
    }
    static void TearDownTestSuite() { atlas_.reset(); }

    // Stops a test before Atlas() would dereference an empty optional, and shows why the bake
    // failed.
    void SetUp() override { ASSERT_TRUE(atlas_.has_value()) << error_; }

    static const FontAtlas& Atlas() { return *atlas_; }
    static float Advance(char32_t c) { return Atlas().Find(c)->advance; }

    // The tests use the default box for text that should stay unwrapped: its zero width is no
    // limit, and lines end only at a newline.
    static LaidText Lay(const std::string& text, float size,
                        TextAlignment alignment = TextAlignment::LowerLeft,
                        const Rect& box = {.min = {0.0f, 0.0f}, .size = {0.0f, 0.0f}}) {
        return TextLayout::Lay(Atlas(), text, size, alignment, box);
    }

private:
    static inline std::optional<FontAtlas> atlas_;
    static inline std::string error_;
};

enum class Across { Left, Center, Right };
enum class Down { Upper, Middle, Lower };

// One alignment split into its two independent parts, so each direction can be checked on its own.
struct Placement {
    TextAlignment alignment = TextAlignment::UpperLeft;
    Across across = Across::Left;
    Down down = Down::Upper;
};

float ExpectedX(Across across, const Rect& box, const Rect& line) {
    switch (across) {
    case Across::Left:
        return box.min.x - line.min.x;
    case Across::Center:
        return box.Center().x - line.Center().x;
    case Across::Right:
        return box.Max().x - line.Max().x;
    }
    // Reached only by a value outside the enum.
    return 0.0f;
}

// The same distance vertically, but for the whole block, since lines are stacked together and not
// placed one by one.
float ExpectedY(Down down, const Rect& box, const Rect& block) {
    switch (down) {
    case Down::Upper:
        return box.Max().y - block.Max().y;
    case Down::Middle:
        return box.Center().y - block.Center().y;
    case Down::Lower:
        return box.min.y - block.min.y;
    }
    return 0.0f;
}

// Each line lines up with the box's side by itself; the block of lines with its top, middle or bottom.
TEST_F(TextLayoutTest, AlignmentsPlaceEachLineAndTheBlockWhereTheySay) {
    const std::vector<Placement> cases = {
        {.alignment = TextAlignment::UpperLeft, .across = Across::Left, .down = Down::Upper},
        {.alignment = TextAlignment::UpperCenter, .across = Across::Center, .down = Down::Upper},
        {.alignment = TextAlignment::UpperRight, .across = Across::Right, .down = Down::Upper},
        {.alignment = TextAlignment::MiddleLeft, .across = Across::Left, .down = Down::Middle},
        {.alignment = TextAlignment::MiddleCenter, .across = Across::Center, .down = Down::Middle},
        {.alignment = TextAlignment::MiddleRight, .across = Across::Right, .down = Down::Middle},
        {.alignment = TextAlignment::LowerLeft, .across = Across::Left, .down = Down::Lower},
        {.alignment = TextAlignment::LowerCenter, .across = Across::Center, .down = Down::Lower},
        {.alignment = TextAlignment::LowerRight, .across = Across::Right, .down = Down::Lower},
    };
    // Neither corner is at the origin, so a layout that forgot to add the box's position would
    // fail. The width must hold "Tailor Shop" on one line, or the count of two lines below breaks.
    const Rect box{.min = {40.0f, 300.0f}, .size = {460.0f, 200.0f}};
    for (const Placement& c : cases) {
        const LaidText laid = Lay("HEMLINE\nTailor Shop", 44.0f, c.alignment, box);
        // The alignment's number labels a failure with the case it came from.
        const int row = static_cast<int>(c.alignment);
        ASSERT_EQ(laid.lines.size(), 2U) << row;
        // The lines differ in width, so centring or right-aligning the block as a whole would
        // leave the short line out of place.
        EXPECT_LT(laid.lines[0].size.x, laid.lines[1].size.x) << row;
        for (const Rect& line : laid.lines) {
            EXPECT_NEAR(ExpectedX(c.across, box, line), 0.0f, kTolerance) << row;
        }
        EXPECT_NEAR(ExpectedY(c.down, box, laid.block), 0.0f, kTolerance) << row;
        // The block is as wide as its widest line, here the second.
        EXPECT_NEAR(laid.block.size.x, laid.lines[1].size.x, kTolerance) << row;
        // The first line is higher by one line height, scaled from bake size to 44.
        EXPECT_NEAR(laid.lines[0].min.y - laid.lines[1].min.y,
                    Atlas().LineHeight() * 44.0f / Atlas().BakeSize(), kTolerance)
            << row;
        // 7 letters in the first line and 10 in the second; neither the space nor the newline
        // makes a quad.
        EXPECT_EQ(laid.quads.size(), 17U) << row << ": every letter but the space";
    }
}

// Quads grow with the size about the pen's start and keep their place in the atlas: one bake serves both.
TEST_F(TextLayoutTest, SizesScaleTheQuadsAndShareTheAtlas) {
    // 60 is three times 20, hence the factor 3 below. Positions scale as well as sizes because the
    // default box puts the text's start at the origin.
    const LaidText small = Lay("Pick her outfit", 20.0f);
    const LaidText large = Lay("Pick her outfit", 60.0f);
    ASSERT_EQ(small.quads.size(), large.quads.size());
    // Without this an empty layout would pass the loop unchecked.
    ASSERT_FALSE(small.quads.empty());
    for (std::size_t i = 0; i < small.quads.size(); ++i) {
        const GlyphQuad& a = small.quads[i];
        const GlyphQuad& b = large.quads[i];
        EXPECT_NEAR(b.screen.min.x, a.screen.min.x * 3.0f, kTolerance) << i;
        EXPECT_NEAR(b.screen.min.y, a.screen.min.y * 3.0f, kTolerance) << i;
        EXPECT_NEAR(b.screen.size.x, a.screen.size.x * 3.0f, kTolerance) << i;
        EXPECT_NEAR(b.screen.size.y, a.screen.size.y * 3.0f, kTolerance) << i;
        // Compared exactly: texture coordinates come from the atlas and do not depend on the
        // text's size.
        EXPECT_EQ(a.uvMin, b.uvMin) << i;
        EXPECT_EQ(a.uvMax, b.uvMax) << i;
        EXPECT_GT(b.uvMax.x, b.uvMin.x) << i;
        EXPECT_GT(b.uvMax.y, b.uvMin.y) << i;
    }
    EXPECT_NEAR(large.block.size.x, small.block.size.x * 3.0f, kTolerance);
}

TEST_F(TextLayoutTest, PenAdvancesByWidthsAndKerning) {
    // At the bake size the scale is 1, so advances and kerning from the atlas can be compared with
    // laid widths directly.
    const float size = Atlas().BakeSize();
    const LaidText pair = Lay("AV", size);
    // Strictly less, because the pair's kerning is negative; a layout that ignored kerning would
    // give the plain sum.
    EXPECT_LT(pair.lines[0].size.x, Advance(U'A') + Advance(U'V'));
    EXPECT_NEAR(pair.lines[0].size.x, Advance(U'A') + Advance(U'V') + Atlas().Kerning(U'A', U'V'),
                kTolerance);

    const LaidText spaced = Lay("A A", size);
    ASSERT_EQ(spaced.quads.size(), 2U);
    // Both quads show the same letter, so their bearings cancel and the difference is purely what
    // the pen moved: two advances and the kerning on either side of the space.
    EXPECT_NEAR(spaced.quads[1].screen.min.x - spaced.quads[0].screen.min.x,
                Advance(U'A') + Advance(U' ') + Atlas().Kerning(U'A', U' ') + Atlas().Kerning(U' ', U'A'),
                kTolerance);
    EXPECT_EQ(spaced.quads[0].screen.size, spaced.quads[1].screen.size);
}

TEST_F(TextLayoutTest, UnknownCharactersShowAsTheFallbackGlyph) {
    const LaidText question = Lay("?", 28.0f);
    // A euro sign (not in the font) and a malformed byte.
    for (const std::string text : {"\xE2\x82\xAC", "\xFF"}) {
        const LaidText laid = Lay(text, 28.0f);
        ASSERT_EQ(laid.quads.size(), 1U);
        EXPECT_EQ(laid.quads[0].screen, question.quads[0].screen);
        EXPECT_EQ(laid.quads[0].uvMin, question.quads[0].uvMin);
        EXPECT_NEAR(laid.block.size.x, question.block.size.x, kTolerance);
    }
    ASSERT_TRUE(Atlas().Find(CharacterSet::kFallback) != nullptr);
}

struct Wrap {
    const char* text;
    // The box's width, in multiples of the width the whole text takes on one line.
    float widthShare;
    std::size_t lines;
};

// A line wider than its box breaks at spaces into lines that fit; letters are all kept, and only the
// spaces at the breaks go.
TEST_F(TextLayoutTest, LinesWiderThanTheBoxBreakAtSpaces) {
    const std::vector<Wrap> cases = {
        {.text = "Hi! I need a dress for my wedding", .widthShare = 1.0f, .lines = 1},
        {.text = "Hi! I need a dress for my wedding", .widthShare = 0.55f, .lines = 2},
        {.text = "Hi! I need a dress for my wedding", .widthShare = 0.3f, .lines = 4},
        {.text = "Hi! I need\na dress", .widthShare = 1.0f, .lines = 2},
        // One word longer than the box keeps a line of its own.
        {.text = "Measurements", .widthShare = 0.2f, .lines = 1},
        {.text = "a Measurements b", .widthShare = 0.2f, .lines = 3},
    };
    constexpr float kSize = 28.0f;
    for (const Wrap& c : cases) {
        const LaidText oneLine = Lay(c.text, kSize);
        // For text with a newline this is the longer of its lines, so a share of 1 means that no
        // line needs to break further.
        float widest = 0.0f;
        for (const Rect& line : oneLine.lines) {
            widest = std::max(widest, line.size.x);
        }
        // At a share of 1 the box is exactly as wide as the line, which must still count as
        // fitting.
        const Rect box{.min = {0.0f, 0.0f}, .size = {widest * c.widthShare, 400.0f}};
        const LaidText laid = Lay(c.text, kSize, TextAlignment::UpperLeft, box);
        ASSERT_EQ(laid.lines.size(), c.lines) << c.text << " at " << c.widthShare;
        // Spaces have no quads, so equal counts mean that wrapping dropped no letter.
        EXPECT_EQ(laid.quads.size(), oneLine.quads.size()) << c.text;
        for (const Rect& line : laid.lines) {
            const bool oneWord = std::string(c.text).find(' ') == std::string::npos;
            if (!oneWord && line.size.x > box.size.x + kTolerance) {
                // Only a word that can not fit may run over: it is alone on its line.
                EXPECT_GT(Lay("Measurements", kSize).block.size.x, box.size.x) << c.text;
            }
        }
        // Lines stack downwards from the top of the box.
        EXPECT_NEAR(laid.block.Max().y, box.Max().y, kTolerance) << c.text;
    }
}

// Empty text still has a line with the font's full height, so it keeps its vertical place in the
// box. Descent is negative, so subtracting it adds the part below the baseline.
TEST_F(TextLayoutTest, EmptyTextIsOneEmptyLine) {
    const Rect box{.min = {10.0f, 20.0f}, .size = {100.0f, 100.0f}};
    const LaidText laid = Lay("", 28.0f, TextAlignment::UpperLeft, box);
    EXPECT_TRUE(laid.quads.empty());
    ASSERT_EQ(laid.lines.size(), 1U);
    EXPECT_EQ(laid.block.size.x, 0.0f);
    EXPECT_NEAR(laid.block.size.y, (Atlas().Ascent() - Atlas().Descent()) * 28.0f / Atlas().BakeSize(),
                kTolerance);
    EXPECT_NEAR(laid.block.Max().y, box.Max().y, kTolerance);
}

} // namespace
