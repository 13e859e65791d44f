// The game's own image files: they load, and the textures the stages lean on look as the stages use
// them.
#include "support/ShippedImages.h"
#include "device/images/ImageLibrary.h"
#include "device/images/ImagePainter.h"
#include "device/images/SpriteSheet.h"
#include "platform/physics/PathCurve.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace {

using device::RgbaImage;
using device::images::ImageLibrary;
using device::images::ImagePainter;
using testing_support::ShippedImages;

RgbaImage Painted(const std::string& name) {
    const auto* recipe = ShippedImages().Find(name);
    EXPECT_NE(recipe, nullptr) << name;
    return recipe != nullptr ? ImagePainter::Paint(*recipe) : RgbaImage{};
}

int Alpha(const RgbaImage& image, int x, int y) {
    return image.pixels[image.IndexOf(x, y) + 3];
}

int Red(const RgbaImage& image, int x, int y) {
    return image.pixels[image.IndexOf(x, y)];
}

TEST(ShippedImagesTest, EveryImageFilePaintsItsPicturesAtTheirSize) {
    const ImageLibrary& library = ShippedImages();
    EXPECT_FALSE(library.Textures().empty());
    for (const auto* recipe : library.Textures()) {
        SCOPED_TRACE(recipe->name);
        const RgbaImage image = ImagePainter::Paint(*recipe);
        EXPECT_EQ(image.width, recipe->width);
        EXPECT_EQ(image.pixels.size(), image.IndexOf(0, image.height));
        int drawn = 0;
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
            drawn += image.pixels[i] > 0 ? 1 : 0;
        }
        EXPECT_GT(drawn, 0) << "something is drawn";
    }
}

// The rope's u runs from 0 at the reel to its textureScale.x at the handle, one repeat an inch: the
// long ticks are a whole repeat apart, with shorter ones at each quarter inch between.
TEST(ShippedImagesTest, TheTapesLongTicksAreOneRepeatApartWithQuarterInchTicksBetween) {
    const RgbaImage tape = Painted("tape_inches");
    ASSERT_GT(tape.width, 0);
    const int w = tape.width;
    const auto dark = [&](int x, int y) { return Red(tape, (x % w + w) % w, y) < 128; };
    // The long tick's depth: below the half-inch tick's.
    int longDepth = 0;
    while (longDepth < tape.height && dark(0, longDepth + 6)) {
        ++longDepth;
    }
    ASSERT_GT(longDepth, 10);
    const int deep = longDepth;
    std::vector<int> longTicks;
    for (int x = 0; x < w; ++x) {
        if (dark(x, deep) && !dark(x - 1, deep)) {
            longTicks.push_back(x);
        }
    }
    EXPECT_EQ(longTicks.size(), 1u) << "one long tick in each inch of the rope";
    for (const int quarter : {1, 2, 3}) {
        SCOPED_TRACE(quarter);
        const int x = quarter * w / 4;
        EXPECT_TRUE(dark(x, 8)) << "a tick at the quarter";
        EXPECT_FALSE(dark(x, deep)) << "shorter than the inch's";
        EXPECT_FALSE(dark(x + w / 8, 8)) << "nothing between the quarters";
    }
}

// The dashes follow the cutting stage's path, laid on its 0.5 x 0.6 m plane: walking along the curve
// the path's followers walk, dash and gap alternate all the way round.
TEST(ShippedImagesTest, TheCuttingDashesAlternateAlongTheCuttingPath) {
    const RgbaImage dashes = Painted("cutting_dashes");
    ASSERT_GT(dashes.width, 0);
    const std::vector<glm::vec3> waypoints = {{0.11f, 0, 0.02f},   {0.15f, 0, 0.14f},  {0.14f, 0, 0.26f},
                                              {0.07f, 0, 0.28f},   {0, 0, 0.23f},      {-0.07f, 0, 0.28f},
                                              {-0.14f, 0, 0.26f},  {-0.15f, 0, 0.14f}, {-0.11f, 0, 0.02f},
                                              {-0.24f, 0, -0.28f}, {0, 0, -0.28f},     {0.24f, 0, -0.28f}};
    const platform::PathCurve path(waypoints, true);
    int changes = 0;
    int covered = 0;
    bool last = false;
    constexpr int kSteps = 2000;
    for (int i = 0; i < kSteps; ++i) {
        const glm::vec3 p = path.PointAt(static_cast<float>(i) / kSteps);
        // The plane's uv: x across its 0.5 m, z along its 0.6 m; image rows run with v.
        const int x = static_cast<int>((p.x / 0.5f + 0.5f) * static_cast<float>(dashes.width));
        const int y = static_cast<int>((p.z / 0.6f + 0.5f) * static_cast<float>(dashes.height));
        const bool ink = Alpha(dashes, x, y) > 128;
        covered += ink ? 1 : 0;
        changes += i > 0 && ink != last ? 1 : 0;
        last = ink;
    }
    EXPECT_GT(changes, 60) << "many dashes round the path";
    EXPECT_GT(covered, kSteps / 3) << "the dashes lie on the path";
    EXPECT_LT(covered, kSteps * 5 / 6) << "with gaps between";
    EXPECT_EQ(Alpha(dashes, dashes.width / 2, dashes.height / 2), 0) << "clear off the path";
}

TEST(ShippedImagesTest, TheSpritesPackIntoOneSheetWithoutOverlapping) {
    const auto sprites = ShippedImages().Sprites();
    const auto sheet = device::images::SpriteSheet::Pack(sprites);
    ASSERT_EQ(sheet.Places().size(), sprites.size());
    for (const auto& [name, a] : sheet.Places()) {
        EXPECT_LE(a.x + a.width, sheet.Image().width) << name;
        EXPECT_LE(a.y + a.height, sheet.Image().height) << name;
        for (const auto& [other, b] : sheet.Places()) {
            if (name != other) {
                const bool apart = a.x + a.width + device::images::SpriteSheet::kGap <= b.x ||
                                   b.x + b.width + device::images::SpriteSheet::kGap <= a.x ||
                                   a.y + a.height + device::images::SpriteSheet::kGap <= b.y ||
                                   b.y + b.height + device::images::SpriteSheet::kGap <= a.y;
                EXPECT_TRUE(apart) << name << " and " << other;
            }
        }
    }
}

} // namespace
