// The kill test: the bot plays on one store while the program is killed (SIGKILL) at random moments and
// started again on the same store, many times. After every kill the store must open as it is (never set
// aside), hold its progress consistently, not be behind what the runs reported done, and the next run
// must go on from the stored stage.
//
// usage: hemline_kill_test --hemline PATH [--kills N] [--aimed K] [--seed S] [--folder DIR] [--policy P]
// The kill moments are drawn from S (random when not given; printed, so a failure can be tried again),
// uniformly over the time one whole order takes in the build under test, measured first. K of the N
// kills (none unless asked) are aimed: from their random moment the test waits for the next Next step
// to show in the trace and kills the run as it writes, where one action is most easily split. The bot
// plays each policy in turn unless --policy names one. Exit status 0 when every kill left a good store.
#include "kill/KillCheck.h"
#include "kill/RunTrace.h"
#include "kill/StoredProgress.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TraceTail.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using kill_test::KillCheck;
using kill_test::RunTrace;
using kill_test::StoredProgress;
using testing_support::ChildProcess;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::string hemline;
    long kills = 20;
    long aimed = 0;
    std::optional<std::uint64_t> seed;
    std::string folder;
    std::vector<std::string> policies{"perfect", "tight", "wrong", "skirt"};
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--hemline") {
            options.hemline = value;
        } else if (name == "--kills") {
            options.kills = std::stol(value);
        } else if (name == "--aimed") {
            options.aimed = std::stol(value);
        } else if (name == "--seed") {
            options.seed = std::stoull(value);
        } else if (name == "--folder") {
            options.folder = value;
        } else if (name == "--policy") {
            options.policies = {value};
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || options.hemline.empty() || options.kills <= 0 || options.aimed < 0 ||
        options.aimed > options.kills) {
        return std::nullopt;
    }
    return options;
}

std::vector<std::string> Autoplay(const Options& options, const std::string& policy, const fs::path& store,
                                  long orders) {
    return {options.hemline, "--headless",   "--autoplay", policy,
            "--store",       store.string(), "--orders",   std::to_string(orders)};
}

// The last lines of a run's output, indented.
std::string Tail(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string tail;
    for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) {
        tail += "    " + lines[i] + "\n";
    }
    return tail;
}

// The seconds one whole order takes from a fresh start, in this build on this machine.
double TimeOneOrder(const Options& options, const fs::path& folder) {
    const fs::path log = folder / "calibration.log";
    const Clock::time_point start = Clock::now();
    ChildProcess run(Autoplay(options, options.policies.front(), folder / "calibration.db", 1), log.string());
    const ChildProcess::Ending ending = run.Wait();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (ending.killed || ending.signalled || ending.status != 0) {
        throw std::runtime_error("the timing run " + ending.Describe() + ":\n" + Tail(log));
    }
    return seconds;
}

// Files the store class set a store aside as.
std::vector<std::string> SetAside(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

void RemoveStore(const fs::path& store) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(store.string() + suffix);
    }
}

// When to kill one run.
struct Moment {
    double seconds = 0.0;
    bool aimed = false;

    std::string Describe() const {
        const std::string ms = std::to_string(static_cast<int>(seconds * 1000.0)) + " ms";
        return aimed ? "at the first Next step after " + ms : "after " + ms;
    }
};

// Waits from the run's start until its moment, then for an aimed one until the trace shows a write of a
// Next step (giving up after one more order's time).
void WaitForTheKill(ChildProcess& run, const fs::path& trace, Clock::time_point start, const Moment& moment,
                    double order) {
    std::this_thread::sleep_until(start + std::chrono::duration<double>(moment.seconds));
    if (!moment.aimed) {
        return;
    }
    testing_support::TraceTail tail(trace.string());
    tail.NewLines();
    const auto giveUp = Clock::now() + std::chrono::duration<double>(order);
    while (Clock::now() < giveUp && !run.HasEnded()) {
        for (const std::string& line : tail.NewLines()) {
            if (line.find(R"("key":"SewingState")") != std::string::npos) {
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

struct Tally {
    long kills = 0;
    long regressions = 0;
    long setAside = 0;
    long resumptions = 0;
};

// One run killed at `moment`; prints what went wrong and returns false when anything did.
bool KillOnce(const Options& options, const fs::path& folder, long index, const Moment& moment, double order,
              StoredProgress& before, Tally& tally) {
    const fs::path store = folder / "progress.db";
    const fs::path trace = folder / "trace.jsonl";
    const fs::path log = folder / "run.log";
    const std::string& policy = options.policies[static_cast<std::size_t>(index) % options.policies.size()];
    std::vector<std::string> problems;
    {
        std::vector<std::string> arguments = Autoplay(options, policy, store, 1000000);
        arguments.insert(arguments.end(), {"--trace", trace.string()});
        // A run killed before it opens its trace must not be judged by the last run's.
        fs::remove(trace);
        const Clock::time_point start = Clock::now();
        ChildProcess run(arguments, log.string());
        WaitForTheKill(run, trace, start, moment, order);
        const ChildProcess::Ending ending = run.Kill();
        ++tally.kills;
        if (!ending.killed) {
            problems.push_back("the run " + ending.Describe() + " before its kill:\n" + Tail(log));
        }
    }
    const std::vector<std::string> aside = SetAside(folder);
    std::string movedAside;
    std::string error;
    const std::optional<StoredProgress> after = StoredProgress::Read(store.string(), movedAside, error);
    if (!aside.empty() || !movedAside.empty()) {
        ++tally.setAside;
        problems.push_back("the store was set aside: " + (aside.empty() ? movedAside : aside.front()));
    }
    if (!after) {
        problems.push_back("the store does not open: " + error);
    } else {
        const KillCheck check = KillCheck::Of(before, RunTrace::Read(trace.string()), *after);
        problems.insert(problems.end(), check.problems.begin(), check.problems.end());
        tally.resumptions += check.resumed && index > 0 ? 1 : 0;
    }
    if (problems.empty()) {
        before = *after;
        return true;
    }
    std::printf("kill %ld (%s, %s): the store went from %s to %s\n", index + 1, policy.c_str(),
                moment.Describe().c_str(), before.Describe().c_str(),
                after ? after->Describe().c_str() : "nothing");
    for (const std::string& problem : problems) {
        std::printf("  %s\n", problem.c_str());
    }
    // Later kills are judged on a fresh store: one bad store would fail every check after it.
    std::printf("  starting again on a fresh store\n");
    for (const std::string& file : SetAside(folder)) {
        fs::remove(file);
    }
    RemoveStore(store);
    before = StoredProgress::Fresh();
    return false;
}

// The kill moments: uniform over one order, the aimed ones among them in random places.
std::vector<Moment> Moments(const Options& options, double order, std::mt19937_64& random) {
    std::uniform_real_distribution<double> seconds(0.0, order);
    std::vector<Moment> moments;
    for (long i = 0; i < options.kills; ++i) {
        moments.push_back({.seconds = seconds(random), .aimed = i < options.aimed});
    }
    std::shuffle(moments.begin(), moments.end(), random);
    return moments;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: hemline_kill_test --hemline PATH [--kills N] [--aimed K] [--seed S] "
                             "[--folder DIR] [--policy P]\n");
        return 2;
    }
    std::optional<testing_support::TempFolder> temporary;
    fs::path folder = options->folder;
    if (folder.empty()) {
        temporary.emplace("hemline-kill");
        folder = temporary->Path();
    }
    fs::create_directories(folder);
    const std::uint64_t seed = options->seed.value_or(std::random_device{}());
    const auto seedNumber = static_cast<unsigned long long>(seed);
    try {
        const double order = TimeOneOrder(*options, folder);
        std::printf(
            "kill test: seed %llu; one order takes %.1f ms in this build; %ld kills at moments within "
            "it, %ld of them aimed at the next Next step\n",
            seedNumber, order * 1000.0, options->kills, options->aimed);
        std::fflush(stdout);
        std::mt19937_64 random(seed);
        const std::vector<Moment> moments = Moments(*options, order, random);
        StoredProgress before = StoredProgress::Fresh();
        Tally tally;
        for (long i = 0; i < options->kills; ++i) {
            if (!KillOnce(*options, folder, i, moments[static_cast<std::size_t>(i)], order, before, tally)) {
                ++tally.regressions;
            }
            std::fflush(stdout);
        }
        std::printf("kills: %ld (%ld aimed), regressions: %ld, stores set aside: %ld, resumptions: %ld (runs "
                    "that started at the stored level before their kill); reached %s (seed %llu)\n",
                    tally.kills, options->aimed, tally.regressions, tally.setAside, tally.resumptions,
                    before.Describe().c_str(), seedNumber);
        return tally.regressions == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kill test: %s (seed %llu)\n", error.what(), seedNumber);
        return 1;
    }
}
