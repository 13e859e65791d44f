// Benchmarks of the built `hemline` program, each run a fresh process over a store an earlier run made,
// in a scratch folder that also stands for the player's data, configuration and cache folders (the
// driver's shader cache is in the last: the earlier run fills it, as a player's first start does).
//
//   BM_ExecToFirstFrame      from posix_spawn to the first frame written by `--screenshot FILE --at 0`
//                            at 540 x 960 (the file closed: drawn, read back and encoded); to_exit_ms
//                            until the process has ended.
//   BM_PeakMemoryHeadless    the most resident memory of `--headless --frames 450` (five seconds at
//                            90 Hz), for comparison: no render data at all. peak_MB is the kernel's
//                            peak; peak_private_MB the most of it that was the process's own (heap,
//                            stacks, buffers) and not shared libraries' pages, looked at every 5 ms.
//   BM_PeakMemoryScreenshot  the same of a screenshot at five seconds.
//   BM_PeakMemoryWindow      the same of 450 frames in a 540 x 960 window on an X server of the
//                            benchmark's own (Xvfb).
//
// A benchmark whose option the program does not offer yet (its --help names none) says so instead.
#include "ChildProcess.h"
#include "FolderWatch.h"
#include "ScratchFolder.h"
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kRunLimitSeconds = 120.0;
const std::string kProgram = HEMLINE_EXE;
const std::string kSize = "540x960";
const std::string kFrames = "450";

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The program's --help, read once.
const std::string& Usage() {
    static const std::string text = [] {
        bench::ScratchFolder folder;
        std::string error;
        auto child = bench::ChildProcess::Start(
            {kProgram, "--help"}, bench::ChildOptions{.outputPath = folder / "usage.txt"}, error);
        if (child == nullptr || child->Wait(kRunLimitSeconds) != 0) {
            return std::string();
        }
        std::ifstream in(folder / "usage.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

bool Offers(benchmark::State& state, const std::string& option) {
    if (Usage().find(option) == std::string::npos) {
        state.SkipWithError(("the program offers no " + option + " yet").c_str());
        return false;
    }
    return true;
}

// A run of the program in `folder`: its store and the folders it would keep the player's files in.
class ProgramRun {
public:
    explicit ProgramRun(const bench::ScratchFolder& folder) : folder_(folder) {}

    std::unique_ptr<bench::ChildProcess> Start(std::vector<std::string> arguments, std::string& error,
                                               std::vector<std::string> environment = {}) const {
        arguments.insert(arguments.begin(), kProgram);
        arguments.insert(arguments.end(), {"--store", folder_ / "progress.db"});
        environment.insert(environment.end(),
                           {"XDG_DATA_HOME=" + folder_.Path(), "XDG_CONFIG_HOME=" + folder_.Path(),
                            "XDG_CACHE_HOME=" + folder_.Path()});
        return bench::ChildProcess::Start(arguments, bench::ChildOptions{.environment = environment}, error);
    }
    // Runs it to its end; false with `error` set when it did not end well.
    bool Run(std::vector<std::string> arguments, std::string& error) const {
        auto child = Start(std::move(arguments), error);
        if (child == nullptr) {
            return false;
        }
        const int status = child->Wait(kRunLimitSeconds);
        if (status != 0) {
            error = "the program ended with status " + std::to_string(status);
            return false;
        }
        return true;
    }

private:
    const bench::ScratchFolder& folder_;
};

void BM_ExecToFirstFrame(benchmark::State& state) {
    if (!Offers(state, "--screenshot")) {
        return;
    }
    bench::ScratchFolder folder;
    const ProgramRun program(folder);
    bench::FolderWatch watch(folder.Path());
    std::string error;
    // The first run makes the store and the shader cache; the measured ones find them, as a player's second
    // start does.
    if (!watch.Valid() ||
        !program.Run({"--screenshot", folder / "first.png", "--at", "0", "--size", kSize}, error)) {
        state.SkipWithError(("cannot set the runs up: " + error).c_str());
        return;
    }
    double toExit = 0.0;
    int shots = 0;
    for (auto _ : state) {
        const std::string name = "first-" + std::to_string(shots++) + ".png";
        const double start = WallSeconds();
        auto child = program.Start({"--screenshot", folder / name, "--at", "0", "--size", kSize}, error);
        if (child == nullptr) {
            state.SkipWithError(error.c_str());
            break;
        }
        const bool written = watch.WaitFor(name, kRunLimitSeconds, [&child] { return !child->HasEnded(); });
        const double shot = WallSeconds();
        const int status = child->Wait(kRunLimitSeconds);
        if (!written || status != 0) {
            state.SkipWithError(
                ("no screenshot; the program ended with status " + std::to_string(status)).c_str());
            break;
        }
        state.SetIterationTime(shot - start);
        toExit += WallSeconds() - start;
    }
    state.counters["to_exit_ms"] = benchmark::Counter(toExit * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ExecToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// One run of `arguments` over a store made before, timed: its peak memory as peak_MB, and the most of it
// that was its own (looked at every few milliseconds) as peak_private_MB.
void MeasurePeakMemory(benchmark::State& state, const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment = {}) {
    bench::ScratchFolder folder;
    const ProgramRun program(folder);
    std::string error;
    if (!program.Run({"--headless", "--frames", "1"}, error)) {
        state.SkipWithError(("cannot set the run up: " + error).c_str());
        return;
    }
    double peak = 0.0;
    double peakPrivate = 0.0;
    for (auto _ : state) {
        const double start = WallSeconds();
        auto child = program.Start(arguments, error, environment);
        if (child == nullptr) {
            state.SkipWithError(error.c_str());
            break;
        }
        while (!child->HasEnded() && WallSeconds() - start < kRunLimitSeconds) {
            peakPrivate = std::max(peakPrivate, child->PrivateMegabytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const int status = child->Wait(kRunLimitSeconds);
        state.SetIterationTime(WallSeconds() - start);
        peak = child->PeakMegabytes();
        if (status != 0) {
            state.SkipWithError(("the program ended with status " + std::to_string(status)).c_str());
            break;
        }
    }
    state.counters["peak_MB"] = peak;
    state.counters["peak_private_MB"] = peakPrivate;
}

void BM_PeakMemoryHeadless(benchmark::State& state) {
    MeasurePeakMemory(state, {"--headless", "--frames", kFrames});
}
BENCHMARK(BM_PeakMemoryHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryScreenshot(benchmark::State& state) {
    if (!Offers(state, "--screenshot")) {
        return;
    }
    bench::ScratchFolder shots;
    MeasurePeakMemory(state, {"--screenshot", shots / "shot.png", "--at", "5", "--size", kSize});
}
BENCHMARK(BM_PeakMemoryScreenshot)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryWindow(benchmark::State& state) {
    if (!Offers(state, "--size")) {
        return;
    }
    const testing_support::VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("no X server: Xvfb did not start or did not say which display it took");
        return;
    }
    MeasurePeakMemory(state, {"--frames", kFrames, "--size", kSize}, {"DISPLAY=" + display.Name()});
}
BENCHMARK(BM_PeakMemoryWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
