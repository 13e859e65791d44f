/*
 * Checks a baked font atlas from the outside: glyph boxes, ink, metrics, kerning, fallback and the
 * rounding of its distance values. The fixture bakes the shipped font once into a static atlas
 * that its tests read through Atlas(), so a test that wants to change the atlas must work on a
 * copy. Ink is judged by comparing texels with OnEdge(), the value at a glyph's outline. The last
 * test stands outside the fixture and feeds Bake inputs it must refuse.
 */
#include "device/text/FontAtlas.h"
#include "device/text/CharacterSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

using device::AtlasGlyph;
using device::CharacterSet;
using device::FontAtlas;
using device::FontAtlasSettings;
using testing::HasSubstr;

namespace {

class FontAtlasTest : public testing::Test {
protected:
    // One bake for the suite: the distance fields take a while under the sanitizers.
    static void SetUpTestSuite() {
        // Runs before the first test. A failed bake leaves the optional empty and its reason in
        // error_, which SetUp reports.
        atlas_ = FontAtlas::Bake(HEMLINE_UI_FONT, CharacterSet::Ui(), FontAtlasSettings{}, error_);
    }
    static void TearDownTestSuite() { atlas_.reset(); }

    // A fatal failure here skips the test body, so Atlas() does not dereference an empty optional.
    void SetUp() override { ASSERT_TRUE(atlas_.has_value()) << error_; }

    static const FontAtlas& Atlas() { return *atlas_; }

    // Counts the texels in the glyph's box strictly above the edge value, those inside the
    // outline. A texel exactly on the edge is not ink.
    static int InkOf(const AtlasGlyph& glyph) {
        int ink = 0;
        for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
            for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
                ink += Atlas().PixelAt(x, y) > Atlas().OnEdge() ? 1 : 0;
            }
        }
        return ink;
    }

    // Row-major position in Pixels(). Both factors are widened before the multiplication, so it is
    // not done in int.
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Atlas().Width()) +
               static_cast<std::size_t>(x);
    }

    // The space and the no-break space advance the pen but have nothing to draw, so the ink check
    // leaves them out.
    static bool IsBlank(char32_t character) { return character == U' ' || character == U'\u00A0'; }

private:
    static inline std::optional<FontAtlas> atlas_;
    static inline std::string error_;
};

TEST_F(FontAtlasTest, EveryCharacterOfTheSetIsBakedWithInkAndAnAdvance) {
    for (const char32_t character : CharacterSet::Ui()) {
        const AtlasGlyph* glyph = Atlas().Find(character);
        // Fatal, because the lines below dereference the pointer.
        ASSERT_NE(glyph, nullptr) << "U+" << std::hex << static_cast<unsigned>(character);
        EXPECT_GT(glyph->advance, 0.0f) << "U+" << std::hex << static_cast<unsigned>(character);
        if (!IsBlank(character)) {
            EXPECT_GT(InkOf(*glyph), 0) << "U+" << std::hex << static_cast<unsigned>(character);
        }
    }
    EXPECT_EQ(Atlas().Find(U'\u20AC'), nullptr) << "the font has no euro sign, so it is not baked";
}

TEST_F(FontAtlasTest, BoxesLieInsideTheAtlasAndNeverOverlap) {
    std::vector<const AtlasGlyph*> boxes;
    for (const char32_t character : CharacterSet::Ui()) {
        const AtlasGlyph& glyph = *Atlas().Find(character);
        // A glyph without a box takes up no texels, so it has no place to check.
        if (glyph.width == 0) {
            continue;
        }
        EXPECT_GE(glyph.x, 0);
        EXPECT_GE(glyph.y, 0);
        EXPECT_LE(glyph.x + glyph.width, Atlas().Width());
        EXPECT_LE(glyph.y + glyph.height, Atlas().Height());
        for (const AtlasGlyph* other : boxes) {
            // Boxes are half-open, so touching is allowed: one at x 0 with width 10 and one at x
            // 10 are apart. One separating side is enough.
            const bool apart = glyph.x + glyph.width <= other->x || other->x + other->width <= glyph.x ||
                               glyph.y + glyph.height <= other->y || other->y + other->height <= glyph.y;
            EXPECT_TRUE(apart) << "U+" << std::hex << static_cast<unsigned>(character);
        }
        boxes.push_back(&glyph);
    }
    // One byte per texel, with no padding at the ends of rows.
    EXPECT_EQ(Atlas().Pixels().size(), static_cast<std::size_t>(Atlas().Width() * Atlas().Height()));
}

// Ink stays off each box's outer ring (the padding) and nothing lies outside the boxes at all.
TEST_F(FontAtlasTest, InkLiesInsideEachGlyphsBox) {
    // Marks who holds each texel: 0 for no glyph, 1 for the outer ring of a box, 2 for its
    // interior.
    std::vector<int> owner(Atlas().Pixels().size(), 0);
    for (const char32_t character : CharacterSet::Ui()) {
        const AtlasGlyph& glyph = *Atlas().Find(character);
        for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
            for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
                // The last column is x + width - 1: a box at x 10 with width 5 has its ring at
                // columns 10 and 14.
                const bool ring = x == glyph.x || y == glyph.y || x == glyph.x + glyph.width - 1 ||
                                  y == glyph.y + glyph.height - 1;
                owner[Index(x, y)] = ring ? 1 : 2;
            }
        }
    }
    int strayTexels = 0;
    int inkOnRing = 0;
    for (int y = 0; y < Atlas().Height(); ++y) {
        for (int x = 0; x < Atlas().Width(); ++x) {
            const int where = owner[Index(x, y)];
            // Outside the boxes a texel must be exactly 0. On the ring the distance field may
            // still fade out, so there only values above the edge count.
            strayTexels += where == 0 && Atlas().PixelAt(x, y) != 0 ? 1 : 0;
            inkOnRing += where == 1 && Atlas().PixelAt(x, y) > Atlas().OnEdge() ? 1 : 0;
        }
    }
    EXPECT_EQ(strayTexels, 0);
    EXPECT_EQ(inkOnRing, 0);
}

TEST_F(FontAtlasTest, NarrowLettersHaveLessInkThanWideOnes) {
    EXPECT_LT(InkOf(*Atlas().Find(U'I')), InkOf(*Atlas().Find(U'W')));
    EXPECT_LT(InkOf(*Atlas().Find(U'.')), InkOf(*Atlas().Find(U'o')));
    EXPECT_LT(Atlas().Find(U'I')->advance, Atlas().Find(U'W')->advance);
}

TEST_F(FontAtlasTest, GlyphsSitOnTheBaselineWithinTheLine) {
    const AtlasGlyph& x = *Atlas().Find(U'x');
    const AtlasGlyph& p = *Atlas().Find(U'p');
    const AtlasGlyph& cap = *Atlas().Find(U'H');
    // The box reaches beyond the ink by the padding on each side, so the checks below take it off
    // to get from box to ink.
    const float padding = static_cast<float>(FontAtlasSettings{}.padding);
    // An x's ink ends on the baseline; a p's descends below it; a capital rises higher than an x.
    EXPECT_NEAR(x.bearing.y + static_cast<float>(x.height) - padding, 0.0f, 1.5f);
    // Bearings grow downwards from the baseline, so a positive bottom edge lies below it and a
    // smaller bearing.y is higher up.
    EXPECT_GT(p.bearing.y + static_cast<float>(p.height) - padding, 5.0f);
    EXPECT_LT(cap.bearing.y, x.bearing.y);
    // Ascent counts upwards, hence the sign change: a bearing.y of -40 with a padding of 6 would
    // put the ink's top 34 above the baseline.
    EXPECT_GT(Atlas().Ascent(), -cap.bearing.y - padding);
    EXPECT_LT(Atlas().Descent(), 0.0f);
    EXPECT_GE(Atlas().LineHeight(), Atlas().Ascent() - Atlas().Descent());
}

TEST_F(FontAtlasTest, MissingCharactersFallBackToTheQuestionMark) {
    // Compares addresses: the fallback is the atlas's own '?' glyph, not a copy of it.
    EXPECT_EQ(&Atlas().GlyphFor(U'\u20AC'), Atlas().Find(U'?'));
    EXPECT_EQ(&Atlas().GlyphFor(U'\u00E9'), Atlas().Find(U'\u00E9'));
}

TEST_F(FontAtlasTest, TheShippedFontKernsAV) {
    EXPECT_LT(Atlas().Kerning(U'A', U'V'), 0.0f);
    // A pair with a character that was not baked has no kerning, rather than that of the fallback
    // glyph.
    EXPECT_EQ(Atlas().Kerning(U'A', U'\u20AC'), 0.0f);
}

// With b bits kept the levels lie 2^(8-b) apart, so 6 bits give steps of 4 and 3 bits steps of 32.
TEST_F(FontAtlasTest, KeepingFewerDistanceBitsRoundsEachTexelToTheNearestLevel) {
    struct Case {
        int bits = 8;
        int step = 1;
    };
    const std::vector<Case> cases = {
        {.bits = 8, .step = 1}, // as baked
        {.bits = 6, .step = 4},
        {.bits = 3, .step = 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // A copy, since KeepDistanceBits changes the texels in place and the suite shares the
        // original.
        FontAtlas kept = Atlas();
        kept.KeepDistanceBits(c.bits);
        const std::vector<unsigned char>& before = Atlas().Pixels();
        const std::vector<unsigned char>& after = kept.Pixels();
        ASSERT_EQ(after.size(), before.size());
        int off = 0;
        int moved = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            off += after[i] % c.step != 0 ? 1 : 0;
            // Rounded to the nearest level, or down to the highest when the nearest would pass 255.
            const int nearest = std::min((before[i] + c.step / 2) / c.step * c.step, 256 - c.step);
            moved += after[i] != nearest ? 1 : 0;
            // If the edge value moved, outlines would shift and letters grow thicker or thinner,
            // so it has to be a multiple of every step tried here.
            if (before[i] == Atlas().OnEdge()) {
                EXPECT_EQ(after[i], Atlas().OnEdge()) << "the edge value is a level and stays the edge";
            }
        }
        EXPECT_EQ(off, 0) << "every texel is a level";
        EXPECT_EQ(moved, 0) << "every texel is the nearest level";
        ASSERT_NE(kept.Find(U'A'), nullptr);
        EXPECT_EQ(*kept.Find(U'A'), *Atlas().Find(U'A')) << "the glyphs stay where they are";
    }
}

struct BadBake {
    const char* name = "";
    std::vector<char32_t> characters;
    FontAtlasSettings settings;
    const char* error = "";
};

// Each case spoils one input and leaves the other settings at their defaults. The message must
// name the font file as well as the reason.
TEST(FontAtlasBakeTest, BakesThatCannotWorkGiveAnError) {
    const std::vector<BadBake> cases = {
        {.name = "no fallback", .characters = {U'A', U'B'}, .settings = {}, .error = "no '?' glyph"},
        {.name = "too narrow", .characters = {U'W', U'?'}, .settings = {.width = 16}, .error = "do not fit"},
        {.name = "no size",
         .characters = {U'?'},
         .settings = {.bakeSize = 0.0f},
         .error = "must be positive"},
        {.name = "no padding", .characters = {U'?'}, .settings = {.padding = 0}, .error = "must be positive"},
    };
    for (const BadBake& c : cases) {
        std::string error;
        EXPECT_FALSE(FontAtlas::Bake(HEMLINE_UI_FONT, c.characters, c.settings, error).has_value()) << c.name;
        EXPECT_THAT(error, HasSubstr(HEMLINE_UI_FONT)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.name;
    }
}

} // namespace
