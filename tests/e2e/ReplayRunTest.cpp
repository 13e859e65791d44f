// Records sessions of the real hemline program and replays them, read through their traces.
#include "app/Version.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunResult;

namespace {

// Each test gets a temporary folder of its own, so a session, store or trace is named by its short
// file name. The helpers turn those names into shell arguments, write and read the files, and
// search the trace a run left.
class ReplayRunTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-replay"};
    // Has to stay below temp: members are initialised in declaration order, and this one reads
    // temp.Path().
    const fs::path folder = temp.Path();

    RunResult Hemline(const std::string& trace, const std::string& arguments) {
        return testing_support::RunHemline(folder / trace, arguments);
    }
    // The single quotes keep the path one shell word even if it holds spaces, so the name itself
    // must hold no single quote.
    std::string Quoted(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
    std::string Store(const std::string& name) const { return "--store " + Quoted(name); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a run can read it. Text already in the file is replaced.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string Read(const std::string& name) const {
        std::ifstream in(folder / name);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string Header() {
        return R"({"kind":"session","version":")" + std::string(app::kVersion) +
               R"(","seed":7,"width":1080,"height":1920})" + "\n";
    }
    // True if a single trace line holds all the given fields with equal values; its other fields
    // are ignored. A field the line lacks reads as null, so it does not match a number or a
    // string.
    static bool Has(const RunResult& run, const json& fields) {
        return std::any_of(run.trace.begin(), run.trace.end(), [&](const json& line) {
            return std::all_of(fields.items().begin(), fields.items().end(), [&](const auto& field) {
                return line.value(field.key(), json()) == field.value();
            });
        });
    }
};

TEST_F(ReplayRunTest, ABotsOrderReplaysToTheSameTrace) {
    const RunResult played =
        Hemline("played.jsonl", "--autoplay perfect --orders 1 --seed 7 " + Store("a.db") + " --record " +
                                    Quoted("session.jsonl"));
    ASSERT_EQ(played.status, 0) << played.output;
    // Stops the test here on an empty trace, because back() below needs at least one line.
    ASSERT_FALSE(played.trace.empty());
    ASSERT_EQ(played.trace.back()["kind"], "summary");
    EXPECT_EQ(played.trace.back()["levels"], 5) << "a whole order";
    std::istringstream session(Read("session.jsonl"));
    std::string header;
    std::getline(session, header);
    // Compared as parsed JSON, so the order of the fields and the spacing do not matter.
    EXPECT_EQ(json::parse(header), json::parse(Header())) << "the seed, the version and the screen";

    // On a fresh store of its own, with no bot; recorded again on the way.
    const RunResult replayed =
        Hemline("replayed.jsonl", Store("b.db") + " --replay " + Quoted("session.jsonl") + " --record " +
                                      Quoted("again.jsonl"));
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(replayed.trace, played.trace);
    // Here the raw text is compared, so the second recording must match the first byte for byte.
    EXPECT_EQ(Read("again.jsonl"), Read("session.jsonl")) << "the replay took in what the bot gave";
}

TEST_F(ReplayRunTest, AWrittenSessionTapsStartAndPicksAnOutfit) {
    // Tap to start, then (once the customer has come in) the outfit on the left, the right one for the
    // first order on seed 7.
    const std::string start = R"({"frame":1,"kind":"press","x":540,"y":422}
{"frame":2,"kind":"release","x":540,"y":422}
)";
    const std::string pick = R"({"frame":533,"kind":"press","x":300,"y":580}
{"frame":534,"kind":"release","x":300,"y":580}
)";
    // The pick is released on frame 534, which leaves 466 frames for its sound and reward to reach
    // the trace before the session ends.
    const std::string end = R"({"frame":1000,"kind":"end"})";
    Write("picked.jsonl", Header() + start + pick + end);
    // Differs from the other session only in lacking the pick, so a sound or reward found in one
    // run and not in the other comes from the pick.
    Write("waited.jsonl", Header() + start + end);

    const RunResult picked =
        Hemline("picked-trace.jsonl", Store("a.db") + " --replay " + Quoted("picked.jsonl"));
    ASSERT_EQ(picked.status, 0) << picked.output;
    EXPECT_EQ(picked.trace.back()["frame"], 1000) << "the session's end ends the run";
    EXPECT_TRUE(Has(picked, {{"kind", "sound"}, {"name", "Confetti"}})) << "the right outfit";
    EXPECT_TRUE(Has(picked, {{"kind", "store"}, {"key", "moneyCounter"}, {"value", 300}}))
        << "and its reward";

    const RunResult waited =
        Hemline("waited-trace.jsonl", Store("b.db") + " --replay " + Quoted("waited.jsonl"));
    ASSERT_EQ(waited.status, 0) << waited.output;
    EXPECT_FALSE(Has(waited, {{"kind", "sound"}, {"name", "Confetti"}})) << "no pick, no outfit";
    EXPECT_FALSE(Has(waited, {{"kind", "store"}, {"key", "moneyCounter"}}));
}

TEST_F(ReplayRunTest, ABadSessionIsRefusedBeforeAnythingPlays) {
    struct Case {
        std::string text;
        // What must follow the session's path at the start of the output; the rest of the message
        // is left open.
        std::string message;
    };
    const std::string press = R"({"frame":5,"kind":"press","x":1,"y":1})";
    const Case cases[] = {
        {.text = R"({"kind":"session","version":"0.0.0-other","seed":7,"width":1080,"height":1920})",
         .message = " line 1: recorded by hemline 0.0.0-other, and this is "},
        {.text = Header() + press + "\n{\"frame\":6", .message = " line 3: not JSON"},
        {.text = Header() + R"({"frame":5,"kind":"shake"})", .message = " line 2: unknown kind 'shake'"},
        {.text = Header() + press + "\n" + R"({"frame":2,"kind":"release","x":1,"y":1})",
         .message = " line 3: frame 2 comes after frame 5"},
        {.text = Header() + R"({"frame":5,"kind":"release","x":1})", .message = " line 2: no 'y'"},
        {.text = Header() + R"({"frame":5,"kind":"time","seconds":1e9})",
         .message = " line 2: 'seconds' expects"},
    };
    for (const Case& c : cases) {
        Write("bad.jsonl", c.text);
        const RunResult run = Hemline("trace.jsonl", Store("p.db") + " --replay " + Quoted("bad.jsonl"));
        EXPECT_EQ(run.status, 2) << run.output;
        // Position 0 means the output begins with this text; finding it further on would not do.
        EXPECT_EQ(run.output.find("hemline: " + (folder / "bad.jsonl").string() + c.message), 0u)
            << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // The trace and store names are the same for all cases, so a file left by one case also
        // fails the cases after it.
        EXPECT_FALSE(fs::exists(folder / "trace.jsonl")) << "nothing played: " << c.message;
        EXPECT_FALSE(fs::exists(folder / "p.db")) << c.message;
    }
}

TEST_F(ReplayRunTest, ASessionFileIsNeverOverwrittenByTheRecordingTheStoreOrTheTrace) {
    struct Case {
        std::string arguments;
        // The option that the message must name as the one already using the file.
        std::string option;
    };
    Write("kept", Header());
    // The second case spells the path with "./", so comparing the paths as plain text would miss
    // that both options name one file.
    const Case cases[] = {
        {.arguments = Store("p.db") + " --replay " + Quoted("kept") + " --record " + Quoted("kept"),
         .option = "--replay"},
        {.arguments = Store("kept") + " --record " + Quoted("./kept"), .option = "--store"},
        {.arguments = Store("p.db") + " --record " + Quoted("trace.jsonl"), .option = "--trace"},
        {.arguments = Store("kept") + " --replay " + Quoted("kept"), .option = "--store"},
        {.arguments = Store("p.db") + " --replay " + Quoted("trace.jsonl"), .option = "--trace"},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, so damage done in one does not carry over into the next.
        Write("trace.jsonl", "the last run's trace\n");
        // popen hands back only standard output, so 2>&1 is needed to catch an error message as
        // well.
        const std::string command = std::string(HEMLINE_EXE) + " --headless --trace " +
                                    Quoted("trace.jsonl") + " " + c.arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output(4096, '\0');
        // Reads until the program closes its output or 4096 bytes are in, then cuts the string to
        // the count read, so no zero bytes trail the text.
        output.resize(std::fread(output.data(), 1, output.size(), pipe));
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code. WIFEXITED comes first because
        // WEXITSTATUS means something only for a program that exited by itself, not one killed by
        // a signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << output;
        EXPECT_NE(output.find("is the file of " + c.option + ": it would be overwritten"), std::string::npos)
            << output;
        EXPECT_EQ(Read("kept"), Header()) << c.option;
        EXPECT_EQ(Read("trace.jsonl"), "the last run's trace\n") << c.option;
        EXPECT_FALSE(fs::exists(folder / "p.db")) << c.option;
    }
}

} // namespace
