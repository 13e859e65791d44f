// Runs the real hemline program on data files a hostile or careless hand wrote: each is one message naming
// the file and status 3, never a crash.
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using testing_support::RunResult;

class BadDataRunTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-bad-data"};
    const fs::path folder = temp.Path();
    const fs::path assets = folder / "assets";

    void SetUp() override { fs::copy(HEMLINE_ASSETS_DIR, assets, fs::copy_options::recursive); }

    RunResult Hemline(const std::string& arguments) {
        return testing_support::RunHemline(folder / "trace.jsonl",
                                           "--store '" + (folder / "progress.db").string() + "' " + arguments,
                                           "HEMLINE_ASSETS='" + assets.string() + "'");
    }

    void Write(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::trunc) << text;
    }
};

std::string Repeated(const std::string& item, int times, const std::string& between) {
    std::string list;
    for (int i = 0; i < times; ++i) {
        list += (i == 0 ? "" : between) + item;
    }
    return list;
}

TEST_F(BadDataRunTest, EveryBrokenFileIsOneMessageAndStatusThree) {
    const fs::path scene = assets / "scenes" / "hostile.json";
    const fs::path settings = assets / "resources" / "GameSettings.json";
    const fs::path sounds = assets / "sounds" / "sounds.json";
    const std::string tooLarge = " is too large (numbers go up to about 1.8e308)";
    struct Case {
        std::string name;
        std::function<void()> write;
        std::string message; // after "hemline: "
    };
    const Case cases[] = {
        {.name = "a number past a double in a scene",
         .write = [&] { Write(scene, R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})"); },
         .message = scene.string() + ": line 1, column 44: the number 1e400" + tooLarge},
        {.name = "a number past a double in the settings",
         .write = [&] { Write(settings, R"({"type": "TARSEL.GameSettings", "fields": {"x": -1e999}})"); },
         .message = settings.string() + ": line 1, column 49: the number -1e999" + tooLarge},
        {.name = "a number past a double in the sound recipes",
         .write = [&] { Write(sounds, R"({"clips": [{"name": "Beep", "length": 1e400}]})"); },
         .message = sounds.string() + ": line 1, column 39: the number 1e400" + tooLarge},
        {.name = "objects nested 20,000 deep",
         .write =
             [&] {
                 Write(scene, R"({"objects": [)" + Repeated(R"({"name": "A", "children": [)", 20'000, "") +
                                  std::string(20'000, ']') + "]}");
             },
         .message = scene.string() +
                    ": line 1, column 1337: nested deeper than 100 levels of arrays and objects, the most a "
                    "data file may nest"},
        {.name = "a chain of 1,000 includes",
         .write =
             [&] {
                 for (int i = 1; i <= 1000; ++i) {
                     Write(assets / "scenes" / "chain" / (std::to_string(i) + ".json"),
                           R"({"name": "C", "children": [{"include": ")" + std::to_string(i + 1) +
                               R"(.json"}]})");
                 }
                 Write(scene, R"({"objects": [{"include": "chain/1.json"}]})");
             },
         .message = (assets / "scenes" / "chain" / "16.json").string() + ": object " +
                    Repeated("/C", 16, "") +
                    "/...: key include: '17.json' is included through more than 16 files, the most a scene "
                    "may chain"},
        {.name = "an include cycle written with ./",
         .write =
             [&] {
                 Write(assets / "scenes" / "a.json",
                       R"({"name": "A", "children": [{"include": "./b.json"}]})");
                 Write(assets / "scenes" / "b.json",
                       R"({"name": "B", "children": [{"include": "./a.json"}]})");
                 Write(scene, R"({"objects": [{"include": "a.json"}]})");
             },
         .message = (assets / "scenes" / "./b.json").string() +
                    ": object /A/B/...: key include: './a.json' includes itself"},
        {.name = "eight small files, each including the next ten times",
         .write =
             [&] {
                 for (int i = 1; i <= 8; ++i) {
                     Write(assets / "scenes" / "fan" / (std::to_string(i) + ".json"),
                           R"({"name": "F", "children": [)" +
                               Repeated(R"({"include": ")" + std::to_string(i + 1) + R"(.json"})", 10, ",") +
                               "]}");
                 }
                 Write(assets / "scenes" / "fan" / "9.json", R"({"name": "Leaf"})");
                 Write(scene, R"({"objects": [{"include": "fan/1.json"}]})");
             },
         .message = (assets / "scenes" / "fan" / "8.json").string() + ": object " + Repeated("/F", 8, "") +
                    "/...: key include: more than 1024 includes, the most a scene may have"},
    };
    for (const Case& c : cases) {
        fs::remove_all(assets);
        fs::copy(HEMLINE_ASSETS_DIR, assets, fs::copy_options::recursive);
        c.write();
        const RunResult run = Hemline("--frames 2 --scene '" + scene.string() + "'");
        EXPECT_EQ(run.status, 3) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output, "hemline: " + c.message + "\n") << c.name;
    }
}

// A file far larger than any data file is refused before it is read: the run takes no more memory for it.
TEST_F(BadDataRunTest, AHugeSceneIsRefusedUnread) {
    const fs::path scene = folder / "huge.json";
    std::ofstream(scene) << R"({"objects": [)";
    fs::resize_file(scene, std::uintmax_t{200} << 20);
    const RunResult run = Hemline("--frames 2 --scene '" + scene.string() + "'");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(run.output,
              "hemline: " + scene.string() + ": too large to read (a data file holds at most 8 MiB)\n");
}

} // namespace
