// ChildProcess: a program the benchmark runs in a fresh process of its own (posix_spawn), for what only a
// new process shows: how long it takes from exec to something done, and the most memory it held.
#pragma once

#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace bench {

struct ChildOptions {
    // "NAME=value" entries set over this process's own environment.
    std::vector<std::string> environment{};
    // Where its standard output and error go; empty for nowhere.
    std::string outputPath{};
    // A descriptor of ours the child gets as its descriptor 3; -1 for none.
    int passedDescriptor = -1;
};

class ChildProcess {
    // Lets Start build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // Starts `arguments` (the first is the program, looked up on PATH unless it is a path); null with
    // `error` set when it can not be started.
    static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& arguments,
                                               const ChildOptions& options, std::string& error);

    ChildProcess(Token token, pid_t id);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // One still running is killed: nothing outlives the benchmark.
    ~ChildProcess();

    // True once it has ended; never waits.
    bool HasEnded();
    // Waits up to `seconds` for its end, then kills it. Its exit status, or 128 + the signal that ended it.
    int Wait(double seconds);
    // Asks it to end (SIGTERM) and waits for that.
    void Stop();
    // The most resident memory it held, once it has ended, in megabytes.
    double PeakMegabytes() const { return static_cast<double>(usage_.ru_maxrss) / 1024.0; }
    // Its resident memory now that is its own (anonymous: heap, stacks, buffers), not the pages of the
    // libraries it maps, which other processes share; 0 once it has ended.
    double PrivateMegabytes() const;

private:
    pid_t id_;
    bool ended_ = false;
    int status_ = 0;
    rusage usage_{};
};

} // namespace bench
