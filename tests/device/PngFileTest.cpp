/*
 * Checks PngFile::Write by writing small generated images and reading them back with a separate
 * PNG reader, so a mistake in the writer is not hidden by the same mistake in reading. Failures
 * must return false, explain themselves in the error text and leave nothing at the path.
 */
#include "device/PngFile.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using device::PngFile;
using device::RgbaImage;
using testing::HasSubstr;
using testing_support::ReadPng;
using testing_support::TempFolder;

namespace {

// Every pixel different, alpha included, so rows or channels out of place show.
RgbaImage Gradient(int width, int height) {
    RgbaImage image{.width = width, .height = height, .pixels = {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With the sizes used here, at most 5 wide and 4 high, no channel wraps around: x = 4
            // gives 160 and y = 3 gives 180.
            image.pixels.push_back(static_cast<std::uint8_t>(x * 40));
            image.pixels.push_back(static_cast<std::uint8_t>(y * 60));
            image.pixels.push_back(static_cast<std::uint8_t>(255 - x * y));
            // Alpha is never 0 or 255 here and tells columns from rows: x = 2, y = 1 gives 62,
            // while x = 1, y = 2 gives 71.
            image.pixels.push_back(static_cast<std::uint8_t>(50 + x + 10 * y));
        }
    }
    return image;
}

TEST(PngFileTest, WrittenPixelsReadBackTheSame) {
    const TempFolder folder;
    const std::string path = folder / "shot.png";
    // A second image over the first replaces it.
    for (const RgbaImage& image : {Gradient(5, 3), Gradient(2, 4)}) {
        std::string error;
        ASSERT_TRUE(PngFile::Write(path, image, error)) << error;
        const RgbaImage read = ReadPng(path);
        EXPECT_EQ(read.width, image.width);
        EXPECT_EQ(read.height, image.height);
        EXPECT_EQ(read.pixels, image.pixels);
    }
}

TEST(PngFileTest, APathThatCanNotBeWrittenIsAnErrorAndLeavesNoFile) {
    const TempFolder folder;
    std::filesystem::create_directory(folder / "taken");
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {.name = "missing folder",
         .path = folder / "missing/shot.png",
         .reason = "No such file or directory"},
        {.name = "a folder in the way", .path = folder / "taken", .reason = "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PngFile::Write(c.path, Gradient(2, 2), error));
        EXPECT_THAT(error, HasSubstr(c.path));
        EXPECT_THAT(error, HasSubstr(c.reason));
    }
    // Writing must not create the folder that was not there.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    // The folder in the way must survive and stay empty, so nothing was put inside it instead.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken"));
}

TEST(PngFileTest, AnImageWhoseBytesDoNotMatchItsSizeIsNotWritten) {
    const TempFolder folder;
    const std::string path = folder / "shot.png";
    // A 3 by 3 image needs 3 * 3 * 4 = 36 bytes; taking one off leaves 35, which must be noticed
    // before a file is made.
    RgbaImage shortImage = Gradient(3, 3);
    shortImage.pixels.pop_back();
    std::string error;
    EXPECT_FALSE(PngFile::Write(path, shortImage, error));
    EXPECT_THAT(error, HasSubstr("3 x 3"));
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
