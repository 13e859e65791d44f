#include "app/Assets.h"
#include "device/text/FontFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using app::Assets;

namespace {

// The test program sits one folder below the build's root, as the game's executable sits in it: both
// find the copy the build made.
TEST(AssetsTest, UiFontIsTheBuildsCopyAndLoads) {
    const std::string font = Assets::UiFont();
    EXPECT_TRUE(std::filesystem::equivalent(font, HEMLINE_UI_FONT)) << font;
    std::string error;
    EXPECT_TRUE(device::FontFile::Load(font, error).has_value()) << error;
}

} // namespace
