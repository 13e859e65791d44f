// The UI's atlas at start-up: the build's file when it reads, the font baked with one warning when not.
#include "device/text/UiFontAtlas.h"
#include "device/text/CharacterSet.h"
#include "platform/core/Log.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

using device::FontAtlas;
using device::UiFontAtlas;
using testing::HasSubstr;

namespace {

// The font path does not exist, so success shows that the atlas file alone was enough and the font
// was not needed.
TEST(UiFontAtlasTest, TheBuildsAtlasIsReadWithoutAWord) {
    // Created before Load, so that it catches what Load logs.
    platform::LogCapture log;
    std::string error;
    const std::optional<FontAtlas> atlas = UiFontAtlas::Load("/no/such/font.ttf", HEMLINE_UI_ATLAS, error);
    ASSERT_TRUE(atlas.has_value()) << error;
    EXPECT_NE(atlas->Find(U'A'), nullptr);
    EXPECT_EQ(log.Lines().size(), 0U);
}

TEST(UiFontAtlasTest, AnUnreadableAtlasIsNamedOnceAndTheFontBaked) {
    const testing_support::TempFolder folder("hemline-atlas");
    // These eight bytes are accepted as the file's opening, and the error comes from the version
    // that should follow.
    const std::string damaged = folder.Write("ui.atlas", "HMLATLAS");
    struct Case {
        const char* name = "";
        std::string atlasPath;
        const char* warning = "";
    };
    const std::vector<Case> cases = {
        {.name = "missing", .atlasPath = folder / "none.atlas", .warning = "none.atlas: cannot be read"},
        {.name = "damaged", .atlasPath = damaged, .warning = "ui.atlas: the file ends inside the version"},
    };
    std::string error;
    // The atlas from the build is the reference. A bake that differs between the build and the
    // fallback shows up as an inequality below.
    const std::optional<FontAtlas> built = FontAtlas::Read(HEMLINE_UI_ATLAS, error);
    ASSERT_TRUE(built.has_value()) << error;
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one warning belongs to this load alone.
        platform::LogCapture log;
        const std::optional<FontAtlas> atlas = UiFontAtlas::Load(HEMLINE_UI_FONT, c.atlasPath, error);
        ASSERT_TRUE(atlas.has_value()) << c.name << ": " << error;
        EXPECT_TRUE(*atlas == *built) << c.name << ": the fallback bakes what the build bakes";
        ASSERT_EQ(log.Count(platform::LogLevel::Warning), 1) << c.name;
        // The one message must tell both why the atlas was refused and which font was baked
        // instead.
        EXPECT_THAT(log.Lines().front().message, HasSubstr(c.warning)) << c.name;
        EXPECT_THAT(log.Lines().front().message, HasSubstr(HEMLINE_UI_FONT)) << c.name;
    }
}

// With no atlas to return, the failure goes to the caller through the error string alone, so the
// caller can report it without a duplicate in the log.
TEST(UiFontAtlasTest, WithNeitherFileTheErrorNamesBothAndNothingIsLogged) {
    platform::LogCapture log;
    std::string error;
    EXPECT_FALSE(UiFontAtlas::Load("/no/such/font.ttf", "/no/such/font.atlas", error).has_value());
    EXPECT_THAT(error, HasSubstr("/no/such/font.atlas"));
    EXPECT_THAT(error, HasSubstr("/no/such/font.ttf"));
    EXPECT_EQ(log.Lines().size(), 0U);
}

} // namespace
