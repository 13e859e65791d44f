// Runs the real hemline program in its window, on an X server of the test's own.
#include "device/SqliteKeyValueStore.h"
#include "game/core/GameKeys.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::RunResult;

namespace {

// A run that hangs is killed after this long. The bot's run is paced to 90 frames a second (13 s), but on
// a software renderer sharing two cores with other tests each frame of the whole shop can take longer.
constexpr int kRunTimeoutSeconds = 240;

class WindowRunTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-window"};
    const fs::path folder = temp.Path();

    RunResult Hemline(const std::string& arguments, const std::string& environment) {
        return testing_support::RunHemlineAs("", folder / "trace.jsonl", Store() + " " + arguments,
                                             environment, kRunTimeoutSeconds);
    }
    std::string Store() const { return "--store '" + (folder / "progress.db").string() + "'"; }
};

TEST_F(WindowRunTest, ClosingTheWindowEndsTheRunWithTheStoreIntact) {
    const testing_support::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    // The bot plays in the window at real speed until the first level is done, then the window closes. A
    // small window keeps the software renderer's frames short on a slow machine, so the run stays paced.
    const RunResult run =
        Hemline("--autoplay perfect --frames 1200 --size 180x320", "DISPLAY=" + display.Name());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("The game window draws with OpenGL ES 3"));
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back()["kind"], "summary") << "the run finished, not killed";
    EXPECT_EQ(run.trace.back()["frame"], 1200);
    std::string error;
    auto store = device::SqliteKeyValueStore::Open((folder / "progress.db").string(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_GE(GameKeys::kLevelCounter.Read(*store), 2) << "what the bot played was kept";
}

// What only a run in the window says: how it draws and whether it found a sound device.
std::vector<nlohmann::json> WithoutDesktopLines(std::vector<nlohmann::json> trace) {
    std::erase_if(trace, [](const nlohmann::json& line) {
        const std::string message = line.value("msg", "");
        return message.starts_with("The game window draws with") || message.starts_with("No sound:");
    });
    return trace;
}

TEST_F(WindowRunTest, ASessionRecordedInTheWindowReplaysTheSameHeadlessAndInTheWindow) {
    const testing_support::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string session = "'" + (folder / "session.jsonl").string() + "'";
    auto run = [&](const std::string& mode, const std::string& name, const std::string& arguments) {
        return testing_support::RunHemlineAs(mode, folder / (name + ".jsonl"),
                                             "--store '" + (folder / (name + ".db")).string() + "' " +
                                                 arguments,
                                             "DISPLAY=" + display.Name(), kRunTimeoutSeconds);
    };
    // The frames last what they really took, so only their recorded durations replay the same.
    const RunResult played =
        run("", "played", "--autoplay perfect --frames 600 --size 180x320 --record " + session);
    ASSERT_EQ(played.status, 0) << played.output;
    const RunResult headless = run("--headless", "headless", "--replay " + session);
    ASSERT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(headless.trace, WithoutDesktopLines(played.trace));
    const RunResult windowed = run("", "windowed", "--size 180x320 --replay " + session);
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    EXPECT_EQ(windowed.trace, played.trace);
}

TEST_F(WindowRunTest, NoDisplayGetsOneLineSayingWhatToRunInstead) {
    const RunResult run = Hemline("", "DISPLAY= WAYLAND_DISPLAY=");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("no display"));
    EXPECT_THAT(run.output, HasSubstr("--headless"));
    EXPECT_FALSE(fs::exists(folder / "progress.db")) << "nothing played";
}

TEST_F(WindowRunTest, NoOpenGlEs3ContextNamesWhatWasAskedAndWhatWasOffered) {
    const testing_support::VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    // Mesa offers at most OpenGL ES 2.0 when told to.
    const RunResult run =
        Hemline("--frames 3", "DISPLAY=" + display.Name() + " MESA_GLES_VERSION_OVERRIDE=2.0");
    EXPECT_EQ(run.status, 5) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("OpenGL ES 3.0 through EGL was asked for"));
    EXPECT_THAT(run.output, HasSubstr("offered OpenGL ES 2.0"));
    EXPECT_FALSE(fs::exists(folder / "progress.db")) << "nothing played";
}

} // namespace
