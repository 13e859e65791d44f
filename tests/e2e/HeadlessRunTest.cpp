// Runs the real hemline program headless and reads what it observably did.
#include "device/SqliteKeyValueStore.h"
#include "game/core/GameKeys.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using testing_support::RunResult;

// Plays short runs without a window and judges them by exit status, printed output and the trace,
// whose lines are JSON objects. Hemline starts the program and hands back all three, while HasLog
// searches the trace for one exact log line. Store is left for each test to add, because the
// corrupt-store test needs the program to find its own default place. Tests that need altered
// assets edit a copy in the temporary folder and point HEMLINE_ASSETS at it.
class HeadlessRunTest : public ::testing::Test {
protected:
    // Must stay declared before folder, which is initialised from it; members are initialised in
    // declaration order.
    testing_support::TempFolder temp{"hemline-e2e"};
    const fs::path folder = temp.Path();

    // Runs hemline with `arguments`, and with `environment` ("NAME='value'") set for it when given.
    RunResult Hemline(const std::string& arguments, const std::string& environment = "") {
        return testing_support::RunHemline(folder / "trace.jsonl", arguments, environment);
    }
    std::string Store() const { return "--store '" + (folder / "progress.db").string() + "'"; }

    static bool HasLog(const RunResult& run, const std::string& level, const std::string& message) {
        // The kind is compared first so that level and msg are looked up only on log lines: on a
        // const json, operator[] with an absent key is undefined behaviour.
        return std::any_of(run.trace.begin(), run.trace.end(), [&](const json& l) {
            return l["kind"] == "log" && l["level"] == level && l["msg"] == message;
        });
    }
};

TEST_F(HeadlessRunTest, AFreshStartLoadsTheShopAndReportsLevelOne) {
    const RunResult run = Hemline(Store() + " --seconds 1");
    ASSERT_EQ(run.status, 0) << run.output;
    // front() on an empty trace is undefined, so this must stop the test rather than only record a
    // failure.
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.front()["kind"], "scene");
    EXPECT_EQ(run.trace.front()["event"], "load");
    EXPECT_EQ(run.trace.front()["name"], "shop");
    // The event carries the level with a minus sign: level 1 on a fresh store gives -1, as a
    // stored level 7 gives -7 in a later test.
    EXPECT_TRUE(HasLog(run, "info", "LevelStartEvent:-1")) << run.output;
    for (const json& line : run.trace) {
        // contains guards the lookup, so a line without the key fails the check instead of reading
        // a missing value.
        EXPECT_TRUE(line.contains("t") && line["t"].is_number()) << line;
        EXPECT_TRUE(line.contains("frame") && line["frame"].is_number_integer()) << line;
        EXPECT_TRUE(line.contains("kind") && line["kind"].is_string()) << line;
    }
    EXPECT_TRUE(fs::exists(folder / "progress.db"));
}

TEST_F(HeadlessRunTest, TheMusicStartsWithOneOfTheShopsThemeTracks) {
    // The tracks the shop's audio manager may pick for "Theme", as the scene file gives them.
    std::ifstream in(fs::path(HEMLINE_ASSETS_DIR) / "scenes" / "shop.json");
    const json shop = json::parse(in);
    std::set<std::string> tracks;
    for (const json& object : shop["objects"]) {
        // Objects without components fall back to an empty array and are passed over.
        for (const json& component : object.value("components", json::array())) {
            if (component["type"] == "AudioManager") {
                for (const json& track : component["fields"]["themes"]) {
                    tracks.insert(track.get<std::string>());
                }
            }
        }
    }
    // With no tracks collected nothing in the trace could match, and the count below would fail
    // for a misleading reason.
    ASSERT_FALSE(tracks.empty()) << "the shop has music";

    const RunResult run = Hemline(Store() + " --frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<json> music;
    // Keeps the sound lines whose name is a theme track. Other sounds are ignored, and a line
    // without a name counts as an empty one.
    std::copy_if(run.trace.begin(), run.trace.end(), std::back_inserter(music), [&](const json& line) {
        return line["kind"] == "sound" && tracks.contains(line.value("name", ""));
    });
    // Fails both when no music plays and when a track is started twice, and protects the music[0]
    // lookups below.
    ASSERT_EQ(music.size(), 1u) << "one track, started once: " << run.output;
    EXPECT_EQ(music[0]["action"], "play");
    EXPECT_EQ(music[0]["frame"], 1) << "the music starts with the first frame";
}

TEST_F(HeadlessRunTest, TheStoredPlaceIsWhereTheGameStarts) {
    {
        // The inner block ends the test's own use of the store before the program opens the same
        // file.
        std::string error;
        auto store = device::SqliteKeyValueStore::Open((folder / "progress.db").string(), error);
        ASSERT_TRUE(store) << error;
        GameKeys::kLevelCounter.Write(*store, 7);
        GameKeys::kSewingState.Write(*store, 2);
    }
    const RunResult run = Hemline(Store() + " --frames 3");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(HasLog(run, "info", "LevelStartEvent:-7"));
}

// A count the frame counter could not hold is refused, not wrapped into a short run.
TEST_F(HeadlessRunTest, ACountPastTheMostARunCanPlayIsRefusedWithStatusTwo) {
    // 4294967299 is 2^32 + 3 and 4294967297 is 2^32 + 1, so cut to 32 bits they would pass as 3
    // frames and 1 order. Every ordered comparison with nan is false, so a plain "not above zero"
    // check would let it through.
    for (const std::string arguments : {"--frames 4294967299", "--autoplay perfect --orders 4294967297",
                                        "--seconds nan", "--seconds -inf"}) {
        const RunResult run = Hemline(Store() + " " + arguments);
        EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
        EXPECT_TRUE(run.trace.empty()) << arguments << ": nothing played";
    }
}

TEST_F(HeadlessRunTest, ABrokenSceneIsOneMessageAndStatusThree) {
    const fs::path scene = folder / "broken.json";
    // The line break inside the raw string is ordinary JSON whitespace. The fault is the number 5
    // where levels needs an object path.
    std::ofstream(scene) << R"({"objects": [{"name": "A", "components": [{"type": "GameManager",
        "fields": {"levels": 5}}]}]})";
    const RunResult run = Hemline(Store() + " --scene '" + scene.string() + "'");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output,
              "hemline: " + scene.string() +
                  ": object /A, component GameManager, field levels: expected a path to an object, "
                  "found the number 5\n");
}

TEST_F(HeadlessRunTest, AShopWithoutWhatTheGameCannotRunWithoutStopsAtTheLoadWithStatusThree) {
    struct Case {
        std::string what;
        // Changes the game manager's fields in the shipped shop.
        std::function<void(json& fields)> edit;
        std::string problem;
    };
    // The second case drops the last CamPos entry, so "found 4" holds only while the shipped shop
    // has exactly five.
    const Case cases[] = {
        {.what = "no stage roots",
         .edit = [](json& fields) { fields.erase("levels"); },
         .problem = "field levels: expected a value the game cannot run without, found none"},
        {.what = "a pose short",
         .edit = [](json& fields) { fields["CamPos"].erase(fields["CamPos"].size() - 1); },
         .problem =
             "field CamPos: expected at least 5 entries set (the game cannot run with fewer), found 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path assets = folder / "assets";
        // A fresh copy for each case keeps the edits from adding up; otherwise the missing levels
        // would still be there when the short CamPos is tested.
        fs::remove_all(assets);
        fs::copy(HEMLINE_ASSETS_DIR, assets, fs::copy_options::recursive);
        const fs::path shop = assets / "scenes" / "shop.json";
        json scene = json::parse(std::ifstream(shop));
        for (json& object : scene["objects"]) {
            if (object.value("name", "") == "GameManager") {
                // Takes the game manager to be the first component of its object; the expected
                // message names that component.
                c.edit(object["components"][0]["fields"]);
            }
        }
        // Closed at the end of the statement, so the edited scene is complete on disk before the
        // program starts.
        std::ofstream(shop, std::ios::trunc) << scene.dump(2);
        const RunResult run = Hemline(Store() + " --frames 3", "HEMLINE_ASSETS='" + assets.string() + "'");
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.output, "hemline: " + shop.string() + ": object /GameManager, component GameManager, " +
                                  c.problem + "\n");
    }
}

// Garbage where the game keeps its own store is set aside; a file the player named is never moved
// (StoreRunTest covers that).
TEST_F(HeadlessRunTest, ACorruptStoreIsSetAsideReportedAndPlayGoesOn) {
    const std::string garbage = "this is not a database, but it is where the game keeps its progress";
    // With XDG_DATA_HOME set to the temporary folder, the game's own store is hemline/progress.db
    // below it. The run therefore gets no --store.
    fs::create_directories(folder / "hemline");
    std::ofstream(folder / "hemline" / "progress.db") << garbage;
    const RunResult run = Hemline("--frames 2", "XDG_DATA_HOME='" + folder.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(folder / "hemline")) {
        // The name goes on after this prefix with a part the test does not know, so the folder is
        // searched.
        if (entry.path().filename().string().starts_with("progress.db.corrupt-")) {
            aside = entry.path();
        }
    }
    ASSERT_FALSE(aside.empty()) << "the damaged file is kept next to the new one";
    std::ifstream in(aside);
    std::stringstream kept;
    kept << in.rdbuf();
    // The damaged file must be kept byte for byte, not merely moved or cut short.
    EXPECT_EQ(kept.str(), garbage);
    EXPECT_NE(run.output.find(aside.string()), std::string::npos) << "the warning names the aside path";
    EXPECT_TRUE(HasLog(run, "info", "LevelStartEvent:-1")) << "play goes on from defaults";
}

TEST_F(HeadlessRunTest, ABrokenSettingsFileIsOneMessageAndStatusThree) {
    const fs::path assets = folder / "assets";
    fs::copy(HEMLINE_ASSETS_DIR, assets, fs::copy_options::recursive);
    // Replaces the whole settings file with a single field holding text where true or false is
    // expected.
    std::ofstream(assets / "resources" / "GameSettings.json", std::ios::trunc)
        << R"({"type": "TARSEL.GameSettings", "fields": {"canShowAds": "yes"}})";
    const RunResult run = Hemline(Store(), "HEMLINE_ASSETS='" + assets.string() + "'");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output,
              "hemline: " + (assets / "resources" / "GameSettings.json").string() +
                  ": TARSEL.GameSettings, field canShowAds: expected true or false, found the text "
                  "'yes'\n");
}

TEST_F(HeadlessRunTest, BadArgumentsAreStatusTwoWithUsage) {
    const RunResult run = Hemline("--seconds soon");
    EXPECT_EQ(run.status, 2);
    // Only parts of the output are compared here, since the usage text follows the message.
    EXPECT_NE(run.output.find("option --seconds expects a positive number of seconds, got 'soon'"),
              std::string::npos);
    EXPECT_NE(run.output.find("usage: hemline"), std::string::npos);
}

TEST_F(HeadlessRunTest, AnUnusableStorePathIsAClearError) {
    // A regular file stands where the store's folder should be, so the path cannot be opened even
    // by a privileged user.
    std::ofstream(folder / "file") << "x";
    const RunResult run = Hemline("--store '" + (folder / "file" / "progress.db").string() + "' --frames 1");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("hemline: Progress store " + (folder / "file" / "progress.db").string()),
              std::string::npos)
        << run.output;
}

} // namespace
