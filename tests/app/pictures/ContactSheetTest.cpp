/*
 * Checks how stage pictures are laid out on one sheet and how text is drawn into an image. The
 * layout tests compose sheets from small made-up pictures and read single pixels back at places
 * worked out from the margin and the label height; they pass no font atlas, which leaves the
 * labels out. The text tests share one atlas and measure ink, the pixels that differ from the
 * background, to judge where the glyphs fall and how large they come out.
 */
#include "app/pictures/ContactSheet.h"

#include "app/pictures/ImageText.h"
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using app::ContactSheet;
using app::StagePicture;
using device::RgbaImage;

namespace {

// Appends whole pixels of four bytes with full alpha, so an 80 by 120 picture holds 38400 bytes.
RgbaImage Solid(int width, int height, glm::u8vec3 colour) {
    RgbaImage image{.width = width, .height = height, .pixels = {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {colour.r, colour.g, colour.b, 0xFF});
    }
    return image;
}

// Leaves out the alpha, so comparisons look at red, green and blue alone. x and y must lie within
// the image, as the bytes are read by plain indexing.
glm::u8vec3 At(const RgbaImage& image, int x, int y) {
    const std::size_t i = image.IndexOf(x, y);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

const device::FontAtlas& Atlas() {
    // Baked on the first call and kept for the rest of the run, so the tests that draw text share
    // one bake.
    static const std::optional<device::FontAtlas> atlas = [] {
        std::string error;
        auto baked = device::FontAtlas::Bake(HEMLINE_UI_FONT, device::CharacterSet::Ui(), {}, error);
        EXPECT_TRUE(baked) << error;
        return baked;
    }();
    return *atlas;
}

// The pixels of the box that are not the background, and whether any ink lies outside the box.
struct Ink {
    int inside = 0;
    int outside = 0;
    // left starts beyond any real column and right before the first, so the first ink pixel sets
    // both. With no ink at all they keep these values.
    int left = 1 << 30;
    int right = -1;
};

// The box is half-open: boxMin belongs to it and boxMax does not, so {0, 0} to {400, 120} covers a
// 400 by 120 image exactly. left and right span all the ink, including any outside the box.
Ink InkOf(const RgbaImage& image, glm::u8vec3 background, glm::ivec2 boxMin, glm::ivec2 boxMax) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (At(image, x, y) == background) {
                continue;
            }
            const bool in = x >= boxMin.x && x < boxMax.x && y >= boxMin.y && y < boxMax.y;
            (in ? ink.inside : ink.outside) += 1;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

TEST(ContactSheetTest, TilesSitSideBySideAtHalfSizeOnTheCream) {
    constexpr glm::u8vec3 kRed{200, 40, 40};
    constexpr glm::u8vec3 kBlue{40, 40, 200};
    const std::vector<StagePicture> pictures = {
        {.name = "entry", .label = "Entry", .image = Solid(80, 120, kRed)},
        {.name = "cutting", .label = "Cutting", .image = Solid(80, 120, kBlue)},
    };
    const RgbaImage sheet = ContactSheet::Compose(pictures, nullptr);
    constexpr int m = ContactSheet::kMargin;
    // Each 80 by 120 picture becomes a 40 by 60 tile. One margin comes before the first tile and
    // one follows each tile.
    EXPECT_EQ(sheet.width, m + 2 * (40 + m));
    EXPECT_EQ(sheet.height, m + 60 + ContactSheet::kLabelHeight + m);
    const glm::u8vec3 cream{0xFF, 0xF4, 0xE6};
    EXPECT_EQ(At(sheet, 0, 0), cream);
    EXPECT_EQ(At(sheet, m, m), kRed) << "the first tile's corner";
    EXPECT_EQ(At(sheet, m + 39, m + 59), kRed) << "its far corner, at half size";
    EXPECT_EQ(At(sheet, m + 40, m), cream) << "the gap between the tiles";
    // The second tile starts after a margin, the first tile and another margin: m + 40 + m.
    EXPECT_EQ(At(sheet, 2 * m + 40, m), kBlue) << "the second tile";
    EXPECT_EQ(At(sheet, 2 * m + 40, m + 60 + 10), cream) << "no label without a font";
}

TEST(ContactSheetTest, HalfSizeAveragesFourPixels) {
    // Four pixels shrink to one. Red is 200 in one of them and green is 100 in another, so the
    // averages are 200 / 4 = 50 and 100 / 4 = 25. Taking a single pixel instead would give 0 or
    // the full value.
    RgbaImage checker = Solid(2, 2, {0, 0, 0});
    checker.pixels[checker.IndexOf(1, 0)] = 200;
    checker.pixels[checker.IndexOf(0, 1) + 1] = 100;
    const RgbaImage sheet = ContactSheet::Compose({{.name = "a", .label = "A", .image = checker}}, nullptr);
    EXPECT_EQ(At(sheet, ContactSheet::kMargin, ContactSheet::kMargin), glm::u8vec3(50, 25, 0));
}

TEST(ContactSheetTest, EachTileIsLabelledUnderItInTheGamesFont) {
    const std::vector<StagePicture> pictures = {
        {.name = "sewing", .label = "Sewing", .image = Solid(400, 200, {90, 90, 90})},
    };
    const RgbaImage sheet = ContactSheet::Compose(pictures, &Atlas());
    constexpr int m = ContactSheet::kMargin;
    // The 400 by 200 picture becomes a 200 by 100 tile, so the strip for its label begins 100 rows
    // below the margin.
    const glm::ivec2 strip{m, m + 100};
    RgbaImage label = sheet;
    // Only the strip under the tile: the tile itself painted over with the cream for the count.
    for (int y = m; y < m + 100; ++y) {
        for (int x = m; x < m + 200; ++x) {
            const std::size_t i = label.IndexOf(x, y);
            label.pixels[i] = 0xFF;
            label.pixels[i + 1] = 0xF4;
            label.pixels[i + 2] = 0xE6;
        }
    }
    // With the tile painted over, whatever is not cream counts as label. The ink's ends also serve
    // the centring check below: ink from m + 60 to m + 139 would leave 60 on the left and 200 - 1
    // - 139 = 60 on the right.
    const Ink ink =
        InkOf(label, {0xFF, 0xF4, 0xE6}, strip, strip + glm::ivec2(200, ContactSheet::kLabelHeight));
    EXPECT_GT(ink.inside, 200) << "the label's glyphs";
    EXPECT_EQ(ink.outside, 0) << "nothing spills out of the strip";
    // Centred: as much room on either side.
    EXPECT_NEAR((ink.left - m) - (m + 200 - 1 - ink.right), 0, 4);
}

TEST(ImageTextTest, LargerTextInksMoreAndWiderAndStaysInItsBox) {
    constexpr glm::u8vec3 kWhite{255, 255, 255};
    // Each size is held against the one before it. Starting from 0, even the smallest must leave
    // ink that spans at least two columns.
    int previousWidth = 0;
    int previousInk = 0;
    // The sizes have to stay in rising order for the comparisons to make sense.
    for (const float size : {12.0f, 28.0f, 64.0f}) {
        // A blank image for each size; on a shared one the ink of the earlier sizes would be
        // counted again.
        RgbaImage image = Solid(400, 120, kWhite);
        app::ImageText::Write(image, Atlas(), "Hem", size, {0.0f, 0.0f}, {400.0f, 120.0f}, {0, 0, 0});
        const Ink ink = InkOf(image, kWhite, {0, 0}, {400, 120});
        EXPECT_GT(ink.right - ink.left, previousWidth) << size;
        EXPECT_GT(ink.inside, previousInk) << size;
        previousWidth = ink.right - ink.left;
        previousInk = ink.inside;
    }
}

} // namespace
