// Runs the real hemline program on data files a hostile or careless hand wrote: each is one message naming
// the file and status 3, never a crash.
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testing_support::RunResult;

// Feeds the program broken, oversized or memory-starved input and compares its exit status and
// whole output, so an extra line fails too. SetUp copies the shipped assets into a temporary
// folder, Write overwrites files there, and Hemline points the program at that copy. RunWithin
// instead starts the program directly under an address-space limit, without the copied assets and
// with no trace read back. Repeated builds the long inputs and the long object paths the messages
// must show.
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
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the program reads it.
        std::ofstream(file, std::ios::trunc) << text;
    }
};

// Runs hemline with `arguments` in a child whose address space is at most `bytes`, and gives back its
// status (-1 when a signal ended it) and output.
RunResult RunWithin(rlim_t bytes, const std::vector<std::string>& arguments) {
    std::array<int, 2> pipeEnds{};
    EXPECT_EQ(pipe(pipeEnds.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        // A resource limit survives execv, so setting it in the child binds the program and leaves
        // the test process alone.
        const rlimit limit{.rlim_cur = bytes, .rlim_max = bytes};
        setrlimit(RLIMIT_AS, &limit);
        std::vector<char*> argv{const_cast<char*>(HEMLINE_EXE)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(HEMLINE_EXE, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // While the parent holds a write end open, read never reports the end of the output and the
    // loop below would hang.
    close(pipeEnds[1]);
    RunResult run;
    std::array<char, 4096> buffer{};
    // Drained before waitpid: a child with more output than the pipe holds would block while the
    // parent waited for it to exit.
    for (ssize_t n = 0; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        run.output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Puts `between` in front of each item but the first: "x" three times with "," gives "x,x,x", and
// zero times gives an empty string.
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
        // Called from the loop, not while the table is built, because the assets folder is wiped
        // before each case.
        std::function<void()> write;
        std::string message; // after "hemline: "
    };
    // Columns count from 1. In the first case 13 characters open the objects array, 14 give the
    // name, 13 open the position and 3 are "0, ", so 1e400 starts at 43 + 1 = 44.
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
                 // The opening is 13 characters and two levels, and each item adds 27 characters
                 // and two levels. After 49 items that is 100 levels and 13 + 49 * 27 = 1336
                 // characters, so the brace at column 1337 opens level 101.
                 Write(scene, R"({"objects": [)" + Repeated(R"({"name": "A", "children": [)", 20'000, "") +
                                  std::string(20'000, ']') + "]}");
             },
         .message = scene.string() +
                    ": line 1, column 1337: nested deeper than 100 levels of arrays and objects, the most a "
                    "data file may nest"},
        {.name = "a chain of 1,000 includes",
         .write =
             [&] {
                 // File i includes file i + 1. The scene's own include brings in 1.json, so
                 // 16.json is the sixteenth file and its include of 17.json is the one refused.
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
                 // The scene writes a.json and b.json writes ./a.json, so the cycle shows only
                 // when both spellings count as one file. The message keeps the path as written,
                 // hence scenes/./b.json.
                 Write(scene, R"({"objects": [{"include": "a.json"}]})");
             },
         .message = (assets / "scenes" / "./b.json").string() +
                    ": object /A/B/...: key include: './a.json' includes itself"},
        {.name = "eight small files, each including the next ten times",
         .write =
             [&] {
                 // Nine files deep stays within the chain limit of 16, but the includes multiply
                 // tenfold at each file. Taken depth first, include 1025 is a leaf asked for by an
                 // 8.json, which is the file the message names.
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
        // Earlier cases leave broken settings or sounds behind, which could be reported in place
        // of the fault under test.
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
    // The file grows with zero bytes to 200 * 1,048,576 = 209,715,200 bytes, 25 times the 8 MiB
    // limit.
    fs::resize_file(scene, std::uintmax_t{200} << 20);
    const RunResult run = Hemline("--frames 2 --scene '" + scene.string() + "'");
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_EQ(run.output,
              "hemline: " + scene.string() + ": too large to read (a data file holds at most 8 MiB)\n");
}

// However little memory there is, running out of it is one line and a status of its own, never an abort.
// Each run has less room than the last, so the scene's 100,000 objects run out of it at every stage of
// the load: reading, parsing, building, starting.
TEST_F(BadDataRunTest, RunningOutOfMemoryIsOneMessageAndANonZeroStatus) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here leaves";
#endif
#endif
    const fs::path scene = folder / "many.json";
    // About 1.4 million bytes, well under the 8 MiB limit, so the size check cannot answer before
    // memory runs out.
    std::ofstream(scene) << R"({"objects": [)" + Repeated(R"({"name": "A"})", 100'000, ",") + "]}";
    const std::vector<std::string> arguments = {"--headless",
                                                "--frames",
                                                "2",
                                                "--trace",
                                                (folder / "trace.jsonl").string(),
                                                "--store",
                                                (folder / "progress.db").string(),
                                                "--scene",
                                                scene.string()};
    const rlim_t mib = rlim_t{1} << 20;
    int outOfMemory = 0;
    // From 400 down to 40 MiB in steps of 10, 37 runs in all. The last value compared is 30 MiB,
    // so the unsigned limit never wraps.
    for (rlim_t limit = 400 * mib; limit >= 40 * mib; limit -= 10 * mib) {
        const RunResult run = RunWithin(limit, arguments);
        const std::string at = std::to_string(limit / mib) + " MiB: ";
        // The roomiest run is the control: it shows the scene itself can be played, so later
        // failures come from the limit.
        if (limit == 400 * mib) {
            EXPECT_EQ(run.status, 0) << at << "room enough to play\n" << run.output;
            continue;
        }
        if (run.status == 0) {
            continue;
        }
        ++outOfMemory;
        const std::vector<std::string> messages = {
            "hemline: out of memory\n", "hemline: " + scene.string() + ": too large to hold in memory\n",
            "hemline: " + scene.string() + ": too large to build in the memory there is\n"};
        EXPECT_TRUE(std::find(messages.begin(), messages.end(), run.output) != messages.end())
            << at << run.output;
        // The general message goes with status 6, the two that name the scene with status 3.
        EXPECT_EQ(run.status, run.output == messages[0] ? 6 : 3) << at << run.output;
    }
    // Without this the test would also pass if every run had succeeded and no message had been
    // checked.
    EXPECT_GT(outOfMemory, 0) << "no limit was tight enough to run out of memory";
}

} // namespace
