// Runs the real hemline program offscreen and reads back the pictures it wrote.
#include "support/HemlineRun.h"
#include "support/PngReader.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::ReadPng;
using testing_support::RunResult;

namespace {

// Has the program write pictures and decodes them again to check size, content and number. Hemline
// puts the temporary store into each command, which lets the failing runs prove that nothing was
// played: progress.db must not exist afterwards. In quotes a path inside the temporary folder for
// the command line. The refusal tests also count line breaks, so each must print exactly one line.
class PictureRunTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-pictures"};
    const fs::path folder = temp.Path();

    RunResult Hemline(const std::string& arguments, const std::string& environment = "") {
        return testing_support::RunHemline(folder / "trace.jsonl", Store() + " " + arguments, environment);
    }
    std::string Store() const { return "--store '" + (folder / "progress.db").string() + "'"; }
    std::string In(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
};

TEST_F(PictureRunTest, AScreenshotIsAPngOfTheAskedSize) {
    struct Case {
        std::string size;
        int width, height;
    };
    // An empty size passes no option, so the first case checks the default of 540 by 960.
    const Case cases[] = {
        {.size = "", .width = 540, .height = 960},
        {.size = "--size 270x480", .width = 270, .height = 480},
        {.size = "--size 800x600", .width = 800, .height = 600},
    };
    for (const Case& c : cases) {
        // Removes the previous case's picture, so a run that wrote none cannot pass on the old
        // one.
        fs::remove(folder / "shot.png");
        const RunResult run =
            Hemline("--screenshot " + In("shot.png") + " --at 1.5 --autoplay perfect " + c.size);
        ASSERT_EQ(run.status, 0) << run.output;
        const device::RgbaImage image = ReadPng(folder / "shot.png");
        EXPECT_EQ(image.width, c.width) << c.size;
        EXPECT_EQ(image.height, c.height) << c.size;
        // back() needs a line to return, so an empty trace has to stop the test here.
        ASSERT_FALSE(run.trace.empty());
        // The run played until the picture's time and no further.
        EXPECT_NEAR(run.trace.back()["t"].get<double>(), 1.5, 0.02) << run.trace.back();
    }
}

TEST_F(PictureRunTest, AScreenshotShowsTheDrawnShopNotAClearedFrame) {
    // Twelve seconds of automatic play come before the picture is taken.
    const RunResult run = Hemline("--screenshot " + In("shot.png") + " --at 12 --autoplay perfect");
    ASSERT_EQ(run.status, 0) << run.output;
    const device::RgbaImage image = ReadPng(folder / "shot.png");
    ASSERT_EQ(image.width, 540);
    // Shaded shapes, a floor and walls: far more than the one colour a cleared frame has.
    EXPECT_GE(testing_support::CountColours(image), 64u);
}

TEST_F(PictureRunTest, ASeriesNumbersAPictureForEveryIntervalOfTheRun) {
    // Two seconds at 0.5 apart give 2 / 0.5 = 4 pictures, numbered from 0001; one at both the
    // start and the end would make five. The test does not create the series folder, so the
    // program has to.
    const RunResult run = Hemline("--screenshot-every 0.5 " + In("series") + " --seconds 2");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string name : {"0001.png", "0002.png", "0003.png", "0004.png"}) {
        EXPECT_EQ(ReadPng(folder / "series" / name).width, 540) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "series" / "0005.png")) << "four intervals in two seconds";
}

TEST_F(PictureRunTest, TheBotsOrderGivesOnePictureOfEveryStageAndALabelledSheet) {
    // No length is given: the run has to end by itself once the stages are pictured.
    const RunResult run = Hemline("--stage-pictures " + In("stages") + " --contact-sheet " + In("sheet.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<device::RgbaImage> stages;
    // This order gives the indices used in the comparison below, so "stages 0 and 1" in a failure
    // means entry and measurement.
    for (const std::string name : {"entry", "measurement", "cutting", "sewing", "occasion"}) {
        stages.push_back(ReadPng(folder / "stages" / (name + ".png")));
        EXPECT_EQ(stages.back().width, 540) << name;
        EXPECT_EQ(stages.back().height, 960) << name;
        // Two colours are enough here; this only rules out a picture of one flat colour.
        EXPECT_GE(testing_support::CountColours(stages.back()), 2u) << name << " is drawn, not one colour";
    }
    // Compares each pair once, 4 + 3 + 2 + 1 = 10 pairs, so a stage pictured twice under two names
    // is caught even when the two are not neighbours.
    for (std::size_t a = 0; a < stages.size(); ++a) {
        for (std::size_t b = a + 1; b < stages.size(); ++b) {
            EXPECT_NE(stages[a].pixels, stages[b].pixels)
                << "stages " << a << " and " << b << " look the same";
        }
    }
    const device::RgbaImage sheet = ReadPng(folder / "sheet.png");
    // The five stages stand in one row at 270 by 480, half their full size. The width is 16 + 5 *
    // 286 = 1446, a gap on the left and one after each picture, and the height is 560.
    EXPECT_EQ(sheet.width, 16 + 5 * (270 + 16));
    EXPECT_EQ(sheet.height, 16 + 480 + 48 + 16);
    EXPECT_THAT(run.output, HasSubstr("Contact sheet of 5 stages written to"));
}

TEST_F(PictureRunTest, APlaceThatCanNotBeWrittenStopsTheRunBeforeItPlays) {
    // A folder already has the picture's name, so no file can be written there.
    fs::create_directories(folder / "taken.png");
    const std::string missing = (folder / "missing" / "shot.png").string();
    const std::string blocked = (folder / "blocked").string();
    { std::ofstream(folder / "blocked") << "a file where the folder would go"; }
    struct Case {
        std::string arguments;
        std::string named;
    };
    // Three ways a place fails: the parent folder is missing, the name belongs to a folder, and a
    // file stands where the series folder would go. The message must name the path concerned.
    const Case cases[] = {
        {.arguments = "--screenshot '" + missing + "' --at 1", .named = missing},
        {.arguments = "--screenshot " + In("taken.png") + " --at 1",
         .named = (folder / "taken.png").string()},
        {.arguments = "--screenshot-every 1 '" + blocked + "'", .named = blocked},
    };
    for (const Case& c : cases) {
        const RunResult run = Hemline(c.arguments);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.named));
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one line: " << run.output;
        // The cases share one folder, so a store created by one of them would fail the later ones
        // as well.
        EXPECT_FALSE(fs::exists(folder / "progress.db")) << "nothing played, the store untouched";
    }
}

TEST_F(PictureRunTest, NoOpenGlEs3ContextIsOneLineAndStatusFive) {
    // Mesa offers at most OpenGL ES 2.0 when told to.
    const RunResult run =
        Hemline("--screenshot " + In("shot.png") + " --at 1", "MESA_GLES_VERSION_OVERRIDE=2.0");
    // A missing graphics context has its own status, apart from 2 for bad arguments and 3 for bad
    // data.
    EXPECT_EQ(run.status, 5) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("OpenGL ES 3"));
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
    EXPECT_FALSE(fs::exists(folder / "progress.db")) << "nothing played";
}

TEST_F(PictureRunTest, ABrokenImageFileIsOneLineNamingItAndStatusThree) {
    // The shipped assets with one picture's radius made negative.
    const fs::path assets = folder / "assets";
    fs::copy(HEMLINE_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path images = assets / "images" / "ui.json";
    std::string text;
    {
        std::ifstream in(images);
        // Stream buffer iterators keep whitespace, so apart from the one edit the file is written
        // back unchanged.
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string good = R"("radius": 48)";
    const auto at = text.find(good);
    // The search needs the shipped file to spell the radius exactly this way; if that changes, the
    // test stops here instead of running on unbroken assets.
    ASSERT_NE(at, std::string::npos);
    // Only the first match is changed. The message below expects it in draw 0 of "panel", so that
    // image must hold the first radius of 48 in the file.
    text.replace(at, good.size(), R"("radius": -48)");
    { std::ofstream(images) << text; }
    const RunResult run =
        Hemline("--screenshot " + In("shot.png") + " --at 1", "HEMLINE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr(images.string() + ": image \"panel\", draw 0, field \"radius\": expected a "
                                            "number of at least 0, found the number -48"));
    EXPECT_FALSE(fs::exists(folder / "shot.png"));
}

} // namespace
