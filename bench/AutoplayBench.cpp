// Benchmark of the whole game played headless: the autoplay bot plays three orders (a wedding, a party
// and a conference) from a fresh store, reported as game seconds simulated per wall-clock second and the
// process's peak memory.
#include "app/CommandLine.h"
#include "app/GameRunner.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The run needs a store of its own; it is removed (with what the run wrote beside it) afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hemline-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The game time of the trace's last line (the summary, written when the run ends).
double LastTraceTime(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        last = line;
    }
    const nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
    return summary.is_object() ? summary.value("t", 0.0) : 0.0;
}

// The game's log goes to the standard output and error; during the run it would bury the table.
class QuietOutput {
public:
    QuietOutput() {
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i) {
            saved_[i] = dup(kStreams[i]);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            for (int stream : kStreams) {
                dup2(null, stream);
            }
            close(null);
        }
    }
    ~QuietOutput() {
        std::fflush(nullptr);
        for (int i = 0; i < 2; ++i) {
            if (saved_[i] >= 0) {
                dup2(saved_[i], kStreams[i]);
                close(saved_[i]);
            }
        }
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    static constexpr int kStreams[2] = {STDOUT_FILENO, STDERR_FILENO};
    int saved_[2] = {-1, -1};
};

double PeakMemoryMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kilobytes on Linux
}

void BM_AutoplayThreeOrders(benchmark::State& state) {
    double gameSeconds = 0.0;
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchFolder folder;
        std::string error;
        auto options = app::CommandLine::Parse({"--headless", "--store", folder.Path() + "/progress.db",
                                                "--trace", folder.Path() + "/trace.jsonl", "--autoplay",
                                                "perfect", "--orders", "3"},
                                               error);
        if (!options || folder.Path().empty()) {
            state.SkipWithError(("cannot set the run up: " + error).c_str());
            return;
        }
        state.ResumeTiming();
        {
            QuietOutput quiet;
            status = app::GameRunner::Run(*options);
        }
        state.PauseTiming();
        gameSeconds += LastTraceTime(folder.Path() + "/trace.jsonl");
        state.ResumeTiming();
    }
    if (status != 0) {
        state.SkipWithError(
            ("the bot did not finish three orders: exit status " + std::to_string(status)).c_str());
        return;
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_AutoplayThreeOrders)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
