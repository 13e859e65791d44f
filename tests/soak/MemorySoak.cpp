// The memory soak: one long autoplay run, its resident memory watched from outside. Whatever the game
// holds must be in place by the end of the first order: from then on the resident memory stays within
// a small margin of what it was then, however many orders follow.
//
// usage: hemline_memory_soak --hemline PATH [--orders N] [--policy P] [--margin PERCENT]
// Exit status 0 when the run played every order and its memory stayed within the margin.
#include "game/core/GameManager.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TraceTail.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

using testing_support::ChildProcess;

namespace {

struct Options {
    std::string hemline;
    long orders = 1000;
    std::string policy = "perfect";
    double marginPercent = 5.0;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--hemline") {
            options.hemline = value;
        } else if (name == "--orders") {
            options.orders = std::stol(value);
        } else if (name == "--policy") {
            options.policy = value;
        } else if (name == "--margin") {
            options.marginPercent = std::stod(value);
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0 || options.hemline.empty() || options.orders < 2) {
        return std::nullopt;
    }
    return options;
}

// What the watch saw.
struct Watch {
    long orders = 0;
    long afterFirstOrder = 0;   // kilobytes resident as the first order ended
    long largest = 0;           // the most resident at any look after that
    long last = 0;              // the last look before the run ended
    std::optional<long> levels; // from the run's summary line
};

// An order ends with the Next that takes the stage back to the entry.
bool EndsAnOrder(const nlohmann::json& line) {
    return line.value("kind", "") == "store" && line.value("key", "") == "SewingState" &&
           line.value("value", -1) == 0;
}

void Look(ChildProcess& run, testing_support::TraceTail& trace, Watch& watch) {
    const long resident = run.ResidentKilobytes();
    for (const std::string& text : trace.NewLines()) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (EndsAnOrder(line) && ++watch.orders == 1) {
            watch.afterFirstOrder = run.ResidentKilobytes();
        }
        if (line.value("kind", "") == "summary") {
            watch.levels = line.value("levels", 0L);
        }
    }
    if (watch.orders > 0 && resident > 0) {
        watch.largest = std::max(watch.largest, resident);
        watch.last = resident;
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: hemline_memory_soak --hemline PATH [--orders N] [--policy P] "
                             "[--margin PERCENT]\n");
        return 2;
    }
    const testing_support::TempFolder folder("hemline-memory");
    const std::string tracePath = folder / "trace.jsonl";
    ChildProcess run({options->hemline, "--headless", "--autoplay", options->policy, "--store",
                      folder / "progress.db", "--orders", std::to_string(options->orders), "--trace",
                      tracePath},
                     folder / "run.log");
    testing_support::TraceTail trace(tracePath);
    Watch watch;
    while (!run.HasEnded()) {
        Look(run, trace, watch);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Look(run, trace, watch);
    const ChildProcess::Ending ending = run.Wait();
    const long stages = static_cast<long>(GameManager::kLastStage) + 1;
    const double growth = watch.afterFirstOrder > 0
                              ? 100.0 * static_cast<double>(watch.largest - watch.afterFirstOrder) /
                                    static_cast<double>(watch.afterFirstOrder)
                              : 0.0;
    std::printf("memory soak (%s): %ld orders; resident %ld KB after the first order, at most %ld KB after "
                "it (%+.1f%%), %ld KB at the end\n",
                options->policy.c_str(), watch.orders, watch.afterFirstOrder, watch.largest, growth,
                watch.last);
    bool good = true;
    if (ending.killed || ending.signalled || ending.status != 0) {
        std::printf("  the run %s\n", ending.Describe().c_str());
        good = false;
    }
    if (watch.orders != options->orders || watch.levels != options->orders * stages) {
        std::printf("  the run did not play the %ld orders asked for\n", options->orders);
        good = false;
    }
    if (watch.afterFirstOrder == 0 || growth > options->marginPercent) {
        std::printf("  the resident memory grew by more than %.1f%% after the first order\n",
                    options->marginPercent);
        good = false;
    }
    return good ? 0 : 1;
}
