// Pictures painted from shapes: edges smoothed, fills where the shape is, clear where it is not, and
// the patterns where they repeat.
#include "device/images/ImagePainter.h"
#include "device/images/ImageShape.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using device::RgbaImage;
using device::images::ImagePainter;
using device::images::ImageRecipe;
using device::images::ImageShape;
using device::images::ShapeKind;

// Both colours are opaque, so a pixel's alpha shows how much of it a shape covers.
constexpr glm::vec4 kRose{0.91f, 0.46f, 0.54f, 1.0f};
constexpr glm::vec4 kInk{0.23f, 0.19f, 0.29f, 1.0f};

std::array<int, 4> At(const RgbaImage& image, int x, int y) {
    const std::size_t i = image.IndexOf(x, y);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Rounds to the nearest step, as the painter must for the exact comparisons to hold: 0.91 * 255 is
// 232.05 and gives 232.
int Byte(float value) {
    return static_cast<int>(std::lround(value * 255.0f));
}

RgbaImage Paint(int width, int height, std::vector<ImageShape> shapes) {
    ImageRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.shapes = std::move(shapes);
    return ImagePainter::Paint(recipe);
}

// Sets only what every shape needs. The other fields keep ImageShape's defaults, and each test
// fills in those its kind uses.
ImageShape Shape(ShapeKind kind, glm::vec4 colour) {
    ImageShape shape;
    shape.kind = kind;
    shape.colour = colour;
    return shape;
}

TEST(ImagePainterTest, APillsCornersAreClearItsMiddleIsItsColourAndItsEdgeIsSmoothed) {
    ImageShape pill = Shape(ShapeKind::Rect, kRose);
    pill.size = {120, 40};
    // Half the height, which makes each end a half circle centred 20 px in.
    pill.radius = 20;
    const RgbaImage image = Paint(120, 40, {pill});
    // The pixel's centre, (1.5, 1.5), is about 26 px from the round end's centre at (20, 20), well
    // outside the radius of 20.
    const auto corner = At(image, 1, 1);
    EXPECT_EQ(corner[3], 0) << "outside the round end";
    const auto middle = At(image, 60, 20);
    EXPECT_EQ(middle, (std::array<int, 4>{Byte(kRose.r), Byte(kRose.g), Byte(kRose.b), 255}));
    EXPECT_EQ(At(image, 1, 20)[3], 255) << "the round end reaches the left edge at mid height";
    // Along the row through the round end's top, coverage rises through values between clear and full.
    int between = 0;
    // At row 3 the arc crosses near x = 8.7, so a pixel thereabouts is partly covered.
    for (int x = 0; x < 20; ++x) {
        const int alpha = At(image, x, 3)[3];
        between += alpha > 10 && alpha < 245 ? 1 : 0;
    }
    EXPECT_GE(between, 1) << "an anti-aliased edge";
    // Blending with neighbours, as texture filtering does, would otherwise draw another colour
    // into the edge.
    EXPECT_EQ(corner[0], Byte(kRose.r)) << "clear pixels keep the colour next to them";
}

TEST(ImagePainterTest, AShadowDarkensBelowTheShapeAndFadesAway) {
    ImageShape panel = Shape(ShapeKind::Rect, {1, 1, 1, 1});
    panel.at = {20, 20};
    panel.size = {60, 40};
    panel.radius = 8;
    panel.shadow = device::images::ImageShadow{
        .blur = 8.0f, .offset = {0.0f, 6.0f}, .colour = kInk * glm::vec4(1, 1, 1, 0.4f)};
    const RgbaImage image = Paint(100, 100, {panel});
    // The panel ends at y = 60 and its shadow, dropped by 6, at 66 before blurring. So 63 lies
    // within the shadow, 70 is 4 px past it, 16 is 10 px above its top at 26, and 95 is far beyond
    // the blur.
    const int under = At(image, 50, 63)[3];
    const int further = At(image, 50, 70)[3];
    EXPECT_GT(under, 30) << "just below the panel";
    EXPECT_LT(further, under) << "fading";
    EXPECT_LT(At(image, 50, 16)[3], under) << "less above than below: it drops";
    EXPECT_EQ(At(image, 50, 95)[3], 0);
    EXPECT_EQ(At(image, 50, 40)[0], 255) << "the panel covers its own shadow";
}

TEST(ImagePainterTest, ADashedLineAlternatesDashAndGapAlongItsLength) {
    ImageShape line = Shape(ShapeKind::Line, kInk);
    line.points = {{10, 10}, {190, 10}};
    line.dash = {12, 8};
    line.width = 4;
    const RgbaImage image = Paint(200, 20, {line});
    std::string pattern;
    // Steps of 5 over a period of 20 give four samples a dash. Those 0, 5 and 10 px in are ink;
    // the one at 15 falls in the gap, which the round ends narrow to 14 to 18.
    for (int x = 10; x < 190; x += 5) {
        pattern += At(image, x, 10)[3] > 128 ? '#' : '.';
    }
    // 12 on, 8 off from x = 10, with round ends of 2 px either side of each dash, seen every 5 px.
    EXPECT_EQ(pattern, "###.###.###.###.###.###.###.###.###.");
    EXPECT_EQ(At(image, 50, 3)[3], 0) << "nothing beside the line";
}

TEST(ImagePainterTest, TicksRepeatEverySpacingAndWrapRoundTheEdge) {
    ImageShape ticks = Shape(ShapeKind::Ticks, kInk);
    ticks.size = {128, 40};
    ticks.width = 4;
    ticks.spacing = 32;
    ticks.length = 10;
    const RgbaImage image = Paint(128, 40, {ticks});
    // Ticks are centred on multiples of 32 and reach 2 px to each side. Column 127 belongs to the
    // tick at 0, carried over the edge, so the texture repeats without a seam.
    for (const int x : {0, 31, 32, 33, 64, 96, 127}) {
        SCOPED_TRACE(x);
        EXPECT_GT(At(image, x, 5)[3], 200) << "on a tick";
    }
    for (const int x : {16, 48, 80, 112}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(image, x, 5)[3], 0) << "between ticks";
    }
    EXPECT_EQ(At(image, 32, 20)[3], 0) << "below the tick's length";
}

TEST(ImagePainterTest, AClipKeepsWhatIsPaintedOnlyInsideOrOnlyOutsideItsShape) {
    ImageShape fill = Shape(ShapeKind::Rect, kRose);
    fill.size = {100, 100};
    ImageShape square = Shape(ShapeKind::Polygon, kInk);
    // The clip follows the fill in the list, because it cuts what has been painted before it. Its
    // square runs from 20 to 80, with the middle inside and (5, 5) outside.
    square.points = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
    for (const auto clip : {device::images::ShapeClip::Inside, device::images::ShapeClip::Outside}) {
        SCOPED_TRACE(clip == device::images::ShapeClip::Inside ? "inside" : "outside");
        square.clip = clip;
        const RgbaImage image = Paint(100, 100, {fill, square});
        const bool inside = clip == device::images::ShapeClip::Inside;
        EXPECT_EQ(At(image, 50, 50)[3], inside ? 255 : 0) << "the middle";
        EXPECT_EQ(At(image, 5, 5)[3], inside ? 0 : 255) << "a corner";
        // Counts only for the inside clip, where the middle must stay rose and not turn to the
        // square's ink; for the outside clip the middle is clear and the check passes by itself.
        EXPECT_EQ(At(image, 50, 50)[0] == Byte(kRose.r) || !inside, true)
            << "a clip paints no colour of its own";
    }
}

} // namespace
